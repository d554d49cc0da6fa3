// The real program, driven through --control over pipes, as another program would.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

class Kviz {
public:
    explicit Kviz(std::vector<std::string> args,
                  const std::vector<std::pair<std::string, std::string>>& env = {}) {
        int in[2], out[2], err[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
            for (auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
            std::string bin = std::string(KVIZ_BIN_DIR) + "/kviz";
            std::vector<char*> argv{bin.data()};
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(bin.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
        errors_ = err[0];
        ::fcntl(errors_, F_SETFL, O_NONBLOCK);
    }
    ~Kviz() {
        if (toChild_ >= 0) ::close(toChild_);
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (fromChild_ >= 0) ::close(fromChild_);
        if (errors_ >= 0) ::close(errors_);
    }

    bool started() const { return pid_ > 0 && toChild_ >= 0; }

    void send(const std::string& line) {
        std::string l = line + "\n";
        ASSERT_EQ(::write(toChild_, l.data(), l.size()), static_cast<ssize_t>(l.size()));
    }
    void signal(int sig) { ::kill(pid_, sig); }
    void closeInput() {
        ::close(toChild_);
        toChild_ = -1;
    }

    // The next line of stdout, or nullopt at the end of the output or after the deadline.
    std::optional<std::string> line(std::chrono::milliseconds wait = std::chrono::seconds(20)) {
        auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string l = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return l;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd p{fromChild_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[4096];
            ssize_t n = ::read(fromChild_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    std::string ask(const std::string& command) {
        send(command);
        auto l = line();
        return l ? *l : "<no reply>";
    }

    // Exit code once the program ends, or -1 after the deadline.
    int wait(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            pid_t r = ::waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            ::usleep(10000);
        }
        return -1;
    }

    std::string stderrText() {
        std::string all;
        char chunk[4096];
        ssize_t n;
        while ((n = ::read(errors_, chunk, sizeof chunk)) > 0) all.append(chunk, static_cast<std::size_t>(n));
        return all;
    }

private:
    pid_t pid_ = -1;
    int toChild_ = -1, fromChild_ = -1, errors_ = -1;
    bool exited_ = false;
    std::string buffer_;
};

class KvizProcessTest : public ::testing::Test {
protected:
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
        return std::make_unique<Kviz>(
            args, std::vector<std::pair<std::string, std::string>>{
                      {"SDL_VIDEODRIVER", "offscreen"},
                      {"SDL_AUDIODRIVER", "dummy"},
                      {"LSAN_OPTIONS", "suppressions=" KVIZ_SOURCE_DIR "/platform/sdl/lsan.supp"}});
    }
    test_support::TempDir dir_{"kviz-proc"};
};

TEST_F(KvizProcessTest, AHeadlessSessionPlaysTheSampleSceneLineByLine) {
    Kviz k(sampleArgs());
    ASSERT_TRUE(k.started());
    const std::string shot = (dir_ / "shot.png").string();
#ifdef KVIZ_TEST_HAS_RENDERER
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
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
#endif
    EXPECT_EQ(k.ask("quit"), "ok");
    EXPECT_EQ(k.line(std::chrono::seconds(5)), std::nullopt);  // nothing after the last reply
    EXPECT_EQ(k.wait(), 0);
}

#ifdef KVIZ_TEST_HAS_RENDERER
TEST_F(KvizProcessTest, WithAWindowTheSameCommandsActOnTheLiveLoop) {
    auto window = startWindow();
    Kviz& k = *window;
    ASSERT_TRUE(k.started());
    const std::string shot = (dir_ / "window.png").string();
    EXPECT_EQ(k.ask("scene"), "ok Proba");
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
    EXPECT_TRUE(fs::file_size(shot) > 1000);
    EXPECT_EQ(k.ask("quit"), "ok");
    EXPECT_EQ(k.wait(), 0);
}

TEST_F(KvizProcessTest, WithAWindowLinesAfterQuitAreLeftUnreadAndTheProgramEndsCleanly) {
    auto window = startWindow();
    Kviz& k = *window;
    ASSERT_TRUE(k.started());
    EXPECT_EQ(k.ask("scene"), "ok Proba");
    if (k.stderrText().find("running headless") != std::string::npos) GTEST_SKIP() << "no offscreen window";
    // Input keeps arriving while the program shuts down: its reader must not outlive what it fills.
    std::string rest = "quit";  // one write, well inside a pipe's buffer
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
        env.insert(env.end(), c.env.begin(), c.env.end());
        Kviz k(args, env);
        ASSERT_TRUE(k.started());
        EXPECT_EQ(k.ask("text Adresa"), c.expected);
        EXPECT_EQ(k.ask("quit"), "ok");
        EXPECT_EQ(k.wait(), 0);
    }
}

TEST_F(KvizProcessTest, TheEndOfInputEndsTheProgram) {
    Kviz k(sampleArgs());
    ASSERT_TRUE(k.started());
    EXPECT_EQ(k.ask("scene"), "ok Proba");
    k.closeInput();
    EXPECT_EQ(k.wait(), 0);
}

TEST_F(KvizProcessTest, AStopSignalEndsTheProgramWhileItWaitsForInput) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        Kviz k(sampleArgs());
        ASSERT_TRUE(k.started());
        EXPECT_EQ(k.ask("scene"), "ok Proba");
        k.signal(sig);  // input stays open: the program is blocked reading it
        EXPECT_EQ(k.wait(std::chrono::seconds(10)), 0);
    }
}

TEST_F(KvizProcessTest, TwoProgramsRunSideBySideWithTheirOwnState) {
    Kviz a(sampleArgs());
    std::vector<std::string> argsB = sampleArgs();
    argsB[3] = (dir_ / "data-b").string();
    Kviz b(argsB);
    ASSERT_TRUE(a.started() && b.started());
    EXPECT_EQ(a.ask("click Dugme"), "ok");
    EXPECT_EQ(a.ask("click Dugme"), "ok");
    EXPECT_EQ(b.ask("click Dugme"), "ok");
    EXPECT_EQ(a.ask("text Brojac"), "ok 2");
    EXPECT_EQ(b.ask("text Brojac"), "ok 1");
    EXPECT_EQ(a.ask("quit"), "ok");
    EXPECT_EQ(b.ask("quit"), "ok");
    EXPECT_EQ(a.wait(), 0);
    EXPECT_EQ(b.wait(), 0);
    EXPECT_TRUE(fs::exists(dir_ / "data-b"));
}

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
        std::string out;
        while (auto l = k.line(std::chrono::seconds(10))) out += *l + "\n";
        EXPECT_EQ(k.wait(), c.code);
        EXPECT_NE(out.find(c.stdoutHas), std::string::npos) << out;
        EXPECT_NE(k.stderrText().find(c.stderrHas), std::string::npos);
    }
}

}  // namespace
