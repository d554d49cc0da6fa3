#pragma once
// One program started from a test: fork + exec with no shell between, its own stdin/stdout/stderr
// (never the test runner's unless asked), killed by the kernel when the test process dies.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

class ChildProcess {
public:
    enum class Stream {
        Null,     // /dev/null
        Pipe,     // a pipe this object reads (or writes, for stdin)
        File,     // appended to a file
        Inherit,  // the test's own; only when asked
    };

    struct Options {
        std::vector<std::string> args;                         // args[0] is the program's path
        std::vector<std::pair<std::string, std::string>> env;  // set on top of the test's environment
        std::filesystem::path workDir;
        Stream in = Stream::Null;
        Stream out = Stream::Null;
        Stream err = Stream::Null;
        std::filesystem::path outFile;
        std::filesystem::path errFile;
    };

    ChildProcess() = default;
    explicit ChildProcess(Options options) { start(std::move(options)); }
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts again once the last run has ended. The kernel ties the child's life to the calling
    // thread, so start children from the test's own thread, not from one that ends first.
    // False when the program could not be started (the child's exec failure shows as exit 127).
    bool start(Options options);

    bool started() const { return pid_ > 0; }
    bool running() const { return pid_ > 0 && !exited_; }
    bool exited() const { return exited_; }
    pid_t pid() const { return pid_; }
    int inFd() const { return in_; }
    int outFd() const { return out_; }
    int errFd() const { return err_; }

    // Writes all of `text` to stdin; false when the pipe is closed.
    bool write(const std::string& text);
    void closeIn();
    void closeOut();
    void closeErr();
    // Hands the stderr pipe over to the caller, who closes it.
    int releaseErr();

    // The next line of stdout without its newline; nullopt at the end of output or the deadline.
    std::optional<std::string> readLine(std::chrono::milliseconds wait);
    // What a nonblocking read of stderr gives right now.
    std::string drainErr();

    void signal(int sig) const;
    // The exit status (128 + signal when killed), or -1 when it did not end in time.
    int wait(std::chrono::milliseconds limit);
    // SIGTERM, then SIGKILL after `grace`; the exit status, or -1 when it had to be killed.
    int terminate(std::chrono::milliseconds grace = std::chrono::seconds(5));
    void kill();

private:
    void closeAll();

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    bool exited_ = false;
    int status_ = -1;
    std::string outBuffer_;
};

}  // namespace test_support
