/*
 * Starts small shell scripts and programs through ChildProcess and compares their output, exit
 * status and disappearance with what they were written to do. Options are built first and the
 * object starts from them; its pipes stay readable after wait has collected the status. The last
 * test goes one level deeper: a forked process starts a child and dies, and the outer test watches
 * what becomes of that child.
 */
#include "tests/support/child_process.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace {

using test_support::ChildProcess;
using namespace std::chrono_literals;

ChildProcess::Options shell(const std::string& script) {
    ChildProcess::Options o;
    o.args = {"/bin/sh", "-c", script};
    return o;
}

// Signal 0 delivers nothing and only asks whether the pid exists. A process that has ended but was
// not reaped still exists for this call, so true also means that its status was collected.
bool goneWithin(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

TEST(ChildProcess, UnusedStreamsGoToDevNullNotToTheTestRunner) {
    auto o = shell("readlink /proc/self/fd/0 /proc/self/fd/2");
    // Only stdout becomes a pipe, to carry the answer; descriptors 0 and 2 keep the Null default
    // under test.
    o.out = ChildProcess::Stream::Pipe;
    ChildProcess child(o);
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.readLine(5s), "/dev/null");
    EXPECT_EQ(child.readLine(5s), "/dev/null");
    EXPECT_EQ(child.wait(5s), 0);
}

TEST(ChildProcess, PipesCarryInputOutputAndErrorsAndTheEnvironmentIsAdded) {
    auto o = shell(
        "read line; echo \"got $line $KVIZ_CHILD_TEST $HOME\"; env | grep -c ^KVIZ_CHILD_TEST=; echo oops "
        ">&2; exit 3");
    o.in = o.out = o.err = ChildProcess::Stream::Pipe;
    o.env = {{"KVIZ_CHILD_TEST", "first"}, {"HOME", "/nowhere"}, {"KVIZ_CHILD_TEST", "here"}};
    ChildProcess child(o);
    ASSERT_TRUE(child.write("hello\n"));
    EXPECT_EQ(child.readLine(5s), "got hello here /nowhere");  // the last setting of a name wins
    EXPECT_EQ(child.readLine(5s), "1");                        // and is the only one
    EXPECT_EQ(child.wait(5s), 3);
    // Read after wait because drainErr takes only what is there now; once the script has ended,
    // its "oops" is already in the pipe.
    EXPECT_EQ(child.drainErr(), "oops\n");
    EXPECT_EQ(child.readLine(1s), std::nullopt);  // end of output
}

TEST(ChildProcess, EndingReportsHowTheProgramEnded) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool terminate;
        int expected;
    };
    const Case cases[] = {
        {"exit code", {"/bin/sh", "-c", "exit 7"}, false, 7},
        {"missing program", {"/nonexistent/kviz-nothing"}, false, 127},
        {"stops on SIGTERM", {"/bin/sleep", "30"}, true, 128 + SIGTERM},
        {"ignores SIGTERM, so it is killed",
         {"/bin/sh", "-c", "trap '' TERM; while :; do sleep 1; done"},
         true,
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChildProcess::Options o;
        o.args = c.args;
        ChildProcess child(o);
        ASSERT_TRUE(child.started());
        std::this_thread::sleep_for(50ms);  // let the shell set its trap
        // SIGTERM is 15 on Linux, so the sleep ended by it gives 143. The shell that ignores it
        // outlives the 300 ms grace, is killed and gives -1.
        const int status = c.terminate ? child.terminate(300ms) : child.wait(5s);
        EXPECT_EQ(status, c.expected);
        EXPECT_FALSE(child.running());
        EXPECT_TRUE(goneWithin(child.pid(), 1s));
    }
}

TEST(ChildProcess, StartsAgainAfterTheLastRunEnded) {
    ChildProcess child(shell("echo one"));
    EXPECT_FALSE(child.start(shell("echo busy")));  // not reaped yet, so still its run
    EXPECT_EQ(child.wait(5s), 0);
    auto o = shell("echo two");
    o.out = ChildProcess::Stream::Pipe;
    ASSERT_TRUE(child.start(o));
    EXPECT_EQ(child.readLine(5s), "two");
}

// A test binary that dies mid-test must not leave its servers behind, nor a server holding the
// runner's output pipe open (the runner would wait for its end until the time-out).
TEST(ChildProcess, AChildDiesWithTheTestThatStartedItAndReleasesItsOutput) {
    // The first pipe brings the server's pid to the outer test; the second plays the runner's
    // output pipe.
    int report[2], output[2];
    ASSERT_EQ(::pipe(report), 0);
    ASSERT_EQ(::pipe(output), 0);
    const pid_t test = ::fork();
    ASSERT_GE(test, 0);
    if (test == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        ::close(report[0]);
        ChildProcess::Options o;
        o.args = {"/bin/sleep", "30"};
        // The server gets its own copy of the pipe's write end, so the pipe reaches its end only
        // when the server is gone too.
        o.out = ChildProcess::Stream::Inherit;
        ChildProcess server(o);
        const pid_t pid = server.pid();
        if (::write(report[1], &pid, sizeof pid) != sizeof pid) ::_exit(2);
        ::_exit(0);  // no destructor: as if the test had crashed
    }
    ::close(report[1]);
    ::close(output[1]);
    pid_t server = -1;
    ASSERT_EQ(::read(report[0], &server, sizeof server), static_cast<ssize_t>(sizeof server));
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(test, &status, 0), test);
    // Left alone the sleep would last 30 s, so an end within 5 s shows that it was killed.
    EXPECT_TRUE(goneWithin(server, 5s));
    pollfd p{output[0], POLLIN, 0};
    // poll bounds the check: with a write end still open, a bare read would block instead of
    // failing. A pipe whose writers are gone counts as ready.
    ASSERT_EQ(::poll(&p, 1, 5000), 1);
    char byte;
    EXPECT_EQ(::read(output[0], &byte, 1), 0);  // end of file
    ::close(output[0]);
}

}  // namespace
