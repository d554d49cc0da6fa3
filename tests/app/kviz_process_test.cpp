// The real program, driven through --control over pipes, as another program would.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/temp_dir.hpp"
#include "tests/support/child_process.hpp"

namespace {

namespace fs = std::filesystem;

// One running copy of the program with its three standard streams on pipes. Commands go in as
// lines and replies are read back in step, one per command.
class Kviz {
public:
    explicit Kviz(std::vector<std::string> args,
                  const std::vector<std::pair<std::string, std::string>>& env = {}) {
        test_support::ChildProcess::Options o;
        o.args = {std::string(KVIZ_BIN_DIR) + "/kviz"};
        o.args.insert(o.args.end(), args.begin(), args.end());
        o.env = env;
        // Standard error gets its own pipe, so diagnostics cannot mix with the replies and a test
        // can search them.
        o.in = o.out = o.err = test_support::ChildProcess::Stream::Pipe;
        process_.start(std::move(o));
    }
    // A failed ASSERT leaves a test early, and this keeps the child from staying behind. It also
    // covers tests that already closed the input or waited for the end.
    ~Kviz() {
        process_.closeIn();
        process_.kill();
    }

    bool started() const { return process_.started() && process_.inFd() >= 0; }

    // ASSERT needs a function returning void, and it leaves just this one. After a failed write
    // ask() therefore goes on and waits for a reply.
    void send(const std::string& line) { ASSERT_TRUE(process_.write(line + "\n")); }
    void signal(int sig) { process_.signal(sig); }
    void closeInput() { process_.closeIn(); }

    // The next line of stdout, or nullopt at the end of the output or after the deadline.
    std::optional<std::string> line(std::chrono::milliseconds wait = std::chrono::seconds(20)) {
        return process_.readLine(wait);
    }

    // Takes exactly one line per command, so an extra line on stdout would shift the later replies
    // by one. After the end of output or 20 seconds of silence it returns a marker that matches no
    // expected reply.
    std::string ask(const std::string& command) {
        send(command);
        auto l = line();
        return l ? *l : "<no reply>";
    }

    // Exit code once the program ends, or -1 after the deadline.
    int wait(std::chrono::milliseconds limit = std::chrono::seconds(20)) { return process_.wait(limit); }

    std::string stderrText() { return process_.drainErr(); }

private:
    test_support::ChildProcess process_;
};

class KvizProcessTest : public ::testing::Test {
protected:
    // The positions matter: startWindow() removes the first entry, and the test with two programs
    // replaces the fourth, the value of --data. Put new flags at the end.
    std::vector<std::string> sampleArgs() {
        return {"--headless", "--control",          "--data",         (dir_ / "data").string(),
                "--assets",   KVIZ_TEST_ASSETS_DIR, "--sample-scene", "--start-scene",
                "Proba"};
    }
    // The sample session in a window. SDL's offscreen video driver gives a window without a
    // display. The leak check stays on, with the system libraries' own keepings suppressed as for
    // any window run.
    std::unique_ptr<Kviz> startWindow() {
        std::vector<std::string> args = sampleArgs();
        args.erase(args.begin());  // no --headless
        // The audio driver is a dummy too, so no sound device is needed.
        return std::make_unique<Kviz>(
            args, std::vector<std::pair<std::string, std::string>>{
                      {"SDL_VIDEODRIVER", "offscreen"},
                      {"SDL_AUDIODRIVER", "dummy"},
                      {"LSAN_OPTIONS", "suppressions=" KVIZ_SOURCE_DIR "/platform/sdl/lsan.supp"}});
    }
    test_support::TempDir dir_{"kviz-proc"};
};

// One program plays the whole script, so each row builds on those before it. Status changes after
// 29 + 1 frames, which is one second at 30 frames per second. Later frames show the quit panel and
// the next scene.
TEST_F(KvizProcessTest, AHeadlessSessionPlaysTheSampleSceneLineByLine) {
    Kviz k(sampleArgs());
    ASSERT_TRUE(k.started());
    const std::string shot = (dir_ / "shot.png").string();
#ifdef KVIZ_TEST_HAS_RENDERER
    // Both kinds of build run the same script; what differs is the reply to screenshot and the
    // look at the file afterwards.
    const std::string shotReply = "ok";
#else
    const std::string shotReply = "error no renderer";
#endif
    const std::pair<std::string, std::string> script[] = {
        {"scene", "ok Proba"},
        {"click Dugme", "ok"},
        {"text Brojac", "ok 1"},
        {"click Ugaseno", "error Ugaseno is not an interactable button"},
        {"state Sakriveno", "ok active=0 interactable=1"},
        {"text Viseredno", "ok Prvi red\\nDrugi red \\\\ kraj"},
        {"text Status", "ok ceka"},
        {"frames 29", "ok"},
        {"text Status", "ok ceka"},
        {"frames 1", "ok"},
        {"text Status", "ok gotovo"},
        {"back", "ok"},
        {"frames 1", "ok"},
        {"state Izlazak", "ok active=1 interactable=0"},
        {"pause", "ok"},
        {"text Pauza", "ok da"},
        {"seconds 20", "ok"},
        {"resume", "ok"},
        {"text Pauza", "ok ne"},
        {"screenshot " + shot, shotReply},
        {"click Dalje", "ok"},
        {"click Ispis", "ok"},  // prints to stdout, which must not reach the replies
        {"frames 1", "ok"},
        {"scene", "ok Proba2"},
        {"nonsense", "error unknown command nonsense"},
    };
    for (const auto& [cmd, expected] : script) {
        SCOPED_TRACE(cmd);
        EXPECT_EQ(k.ask(cmd), expected);
    }
#ifdef KVIZ_TEST_HAS_RENDERER
    std::ifstream png(shot, std::ios::binary);
    // Zeroed first, so a screenshot that was never written fails the comparison below instead of
    // comparing leftover bytes.
    char magic[8] = {};
    png.read(magic, 8);
    // A PNG file begins with a byte that is not a letter, followed by P, N and G, so the
    // comparison starts at the second byte.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
#endif
    EXPECT_EQ(k.ask("quit"), "ok");
    // The reader gives nullopt both at the end of output and at the deadline; the exit code
    // checked next tells that the program really ended.
    EXPECT_EQ(k.line(std::chrono::seconds(5)), std::nullopt);  // nothing after the last reply
    EXPECT_EQ(k.wait(), 0);
}

#ifdef KVIZ_TEST_HAS_RENDERER
// Here frames pass by themselves, and frames 5 is answered once the loop has run them. The script
// therefore asks about states that hold after at least that many frames, not about the exact frame
// of a change.
TEST_F(KvizProcessTest, WithAWindowTheSameCommandsActOnTheLiveLoop) {
    auto window = startWindow();
    Kviz& k = *window;
    ASSERT_TRUE(k.started());
    const std::string shot = (dir_ / "window.png").string();
    EXPECT_EQ(k.ask("scene"), "ok Proba");
    // A machine may offer no offscreen window, and the program then carries on headless. The scene
    // reply comes first, so the program is known to be up before its diagnostics are searched.
    if (k.stderrText().find("running headless") != std::string::npos) GTEST_SKIP() << "no offscreen window";
    const std::pair<std::string, std::string> script[] = {
        {"click Dugme", "ok"},        {"frames 5", "ok"},
        {"text Brojac", "ok 1"},      {"seconds 1", "ok"},
        {"text Status", "ok gotovo"}, {"back", "ok"},
        {"frames 2", "ok"},           {"state Izlazak", "ok active=1 interactable=0"},
        {"screenshot " + shot, "ok"},
    };
    for (const auto& [cmd, expected] : script) {
        SCOPED_TRACE(cmd);
        EXPECT_EQ(k.ask(cmd), expected);
    }
    // A size above 1000 bytes rules out an empty or barely started file; the picture itself is not
    // examined.
    EXPECT_TRUE(fs::file_size(shot) > 1000);
    EXPECT_EQ(k.ask("quit"), "ok");
    EXPECT_EQ(k.wait(), 0);
}

// quit and thousands of further lines arrive together, so the reader still has input waiting when
// the shutdown starts. The program must answer the first line and leave with code 0.
TEST_F(KvizProcessTest, WithAWindowLinesAfterQuitAreLeftUnreadAndTheProgramEndsCleanly) {
    auto window = startWindow();
    Kviz& k = *window;
    ASSERT_TRUE(k.started());
    EXPECT_EQ(k.ask("scene"), "ok Proba");
    if (k.stderrText().find("running headless") != std::string::npos) GTEST_SKIP() << "no offscreen window";
    // Input keeps arriving while the program shuts down: its reader must not outlive what it fills.
    std::string rest = "quit";  // one write, well inside a pipe's buffer
    // Each round adds 6 bytes: 4 + 3000 * 6 = 18004, and send() adds a newline. A Linux pipe holds
    // 64 KiB by default, so the write does not block on a program that has stopped reading.
    for (int i = 0; i < 3000; ++i) rest += "\nscene";
    k.send(rest);
    EXPECT_EQ(k.line(), "ok");
    EXPECT_EQ(k.wait(), 0) << k.stderrText();
}
#endif

TEST_F(KvizProcessTest, FlagsAndEnvironmentReachTheConfigurationTheScenesRead) {
    struct Case {
        const char* what;
        std::vector<std::string> extraArgs;
        std::vector<std::pair<std::string, std::string>> env;
        const char* expected;
    };
    const std::string file = (dir_ / "cfg.json").string();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a program opens it.
    std::ofstream(file) << R"({"webBase": "http://file/", "relayPort": 7500})";
    const Case cases[] = {
        {"defaults", {}, {}, "ok http://127.0.0.1:7480/|127.0.0.1:7411"},
        {"config file", {"--config", file}, {}, "ok http://file/|127.0.0.1:7500"},
        {"environment over the file",
         {"--config", file},
         {{"KVIZ_WEB", "http://env/"}, {"KVIZ_RELAY", "10.1.1.1:7001"}},
         "ok http://env/|10.1.1.1:7001"},
        {"flags over the environment",
         {"--web", "http://flag", "--relay", "127.0.0.2:7002"},
         {{"KVIZ_WEB", "http://env/"}, {"KVIZ_RELAY", "10.1.1.1:7001"}},
         "ok http://flag/|127.0.0.2:7002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = sampleArgs();
        args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
        // Empty counts as unset, so the runner's own environment stays out of the way.
        std::vector<std::pair<std::string, std::string>> env{
            {"KVIZ_WEB", ""}, {"KVIZ_RELAY", ""}, {"KVIZ_CONFIG", ""}};
        // A case's own pairs follow the blanks, so KVIZ_WEB can be listed twice; the expected
        // replies need the later one to win.
        env.insert(env.end(), c.env.begin(), c.env.end());
        Kviz k(args, env);
        ASSERT_TRUE(k.started());
        EXPECT_EQ(k.ask("text Adresa"), c.expected);
        EXPECT_EQ(k.ask("quit"), "ok");
        EXPECT_EQ(k.wait(), 0);
    }
}

// A controlling program that goes away closes the pipe, and that must end the session as cleanly
// as quit does. The question before it proves the program was running and not still starting.
TEST_F(KvizProcessTest, TheEndOfInputEndsTheProgram) {
    Kviz k(sampleArgs());
    ASSERT_TRUE(k.started());
    EXPECT_EQ(k.ask("scene"), "ok Proba");
    k.closeInput();
    EXPECT_EQ(k.wait(), 0);
}

TEST_F(KvizProcessTest, AStopSignalEndsTheProgramWhileItWaitsForInput) {
    // The first signal ends its program, so each one gets a new process.
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        Kviz k(sampleArgs());
        ASSERT_TRUE(k.started());
        EXPECT_EQ(k.ask("scene"), "ok Proba");
        k.signal(sig);  // input stays open: the program is blocked reading it
        // Code 0 means the program caught the signal and left in the normal way; the default
        // action of either signal would end it without an exit code of its own.
        EXPECT_EQ(k.wait(std::chrono::seconds(10)), 0);
    }
}

TEST_F(KvizProcessTest, TwoProgramsRunSideBySideWithTheirOwnState) {
    Kviz a(sampleArgs());
    std::vector<std::string> argsB = sampleArgs();
    // Entry 3 is the value after --data, so the second program keeps its files in another folder.
    argsB[3] = (dir_ / "data-b").string();
    Kviz b(argsB);
    ASSERT_TRUE(a.started() && b.started());
    EXPECT_EQ(a.ask("click Dugme"), "ok");
    EXPECT_EQ(a.ask("click Dugme"), "ok");
    EXPECT_EQ(b.ask("click Dugme"), "ok");
    // Two clicks went to one program and one to the other; a shared counter would show 3 in both.
    EXPECT_EQ(a.ask("text Brojac"), "ok 2");
    EXPECT_EQ(b.ask("text Brojac"), "ok 1");
    EXPECT_EQ(a.ask("quit"), "ok");
    EXPECT_EQ(b.ask("quit"), "ok");
    EXPECT_EQ(a.wait(), 0);
    EXPECT_EQ(b.wait(), 0);
    // The test itself does not create this folder, so its presence shows that the second program
    // used the path it was given.
    EXPECT_TRUE(fs::exists(dir_ / "data-b"));
}

// These runs get nothing but the flag in question: information ends with code 0, a mistake in the
// arguments with code 2 and a message on stderr.
TEST_F(KvizProcessTest, FlagsAreCheckedBeforeAnythingRuns) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* stdoutHas;
        const char* stderrHas;
    };
    const Case cases[] = {
        {{"--version"}, 0, "kviz ", ""},
        {{"--help"}, 0, "--headless", ""},
        {{"--relay", "broken"}, 2, "", "HOST:PORT"},
        {{"--nope"}, 2, "", "unknown option --nope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        Kviz k(c.args);
        ASSERT_TRUE(k.started());
        // Standard output is read to its end before the exit code is asked for, so the comparison
        // has the full text, with the line breaks put back.
        std::string out;
        while (auto l = k.line(std::chrono::seconds(10))) out += *l + "\n";
        EXPECT_EQ(k.wait(), c.code);
        // An empty expectation is found at position 0 of any text, so those columns claim nothing
        // about that stream.
        EXPECT_NE(out.find(c.stdoutHas), std::string::npos) << out;
        EXPECT_NE(k.stderrText().find(c.stderrHas), std::string::npos);
    }
}

}  // namespace
