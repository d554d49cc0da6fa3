/*
 * Runs another program as a child process and talks to it through pipes for its standard streams.
 * start prepares everything before the fork, and the child then sets up its streams and folder and
 * becomes the program. The parent keeps one end of each pipe for writing, for reading lines and
 * for draining the error output. wait, terminate and kill share the process ID and the exited
 * flag: once one of them has collected the child, its status is remembered and no more signals are
 * sent. The destructor kills a child that has not been collected, so none outlives its object.
 */
#include "tests/support/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace test_support {

namespace {

using Clock = std::chrono::steady_clock;

// Gives one number for both endings, as a shell does: exit code 3 stays 3, and death by SIGKILL,
// signal 9, becomes 137.
int decode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Resets the descriptor to -1, so closing twice does nothing and cannot hit a descriptor that has
// since been given the same number.
void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Everything the child needs, built before fork: after it only async-signal-safe calls run.
struct Plan {
    std::vector<std::string> args;
    std::vector<std::string> env;
    // These point into the strings of args and env. Those must not change afterwards, and a Plan
    // may be moved but not copied, as a copy would still point into the original.
    std::vector<char*> argv;
    std::vector<char*> envp;
};

Plan makePlan(const ChildProcess::Options& o) {
    Plan p;
    p.args = o.args;
    for (char** e = environ; e && *e; ++e) p.env.emplace_back(*e);
    // As setenv in order would: a later setting of the same name replaces the earlier one.
    for (const auto& [name, value] : o.env) {
        // The = is part of the comparison, so setting PATH does not also remove a variable such as
        // PATH_EXTRA.
        const std::string prefix = name + "=";
        std::erase_if(p.env,
                      [&](const std::string& entry) { return entry.compare(0, prefix.size(), prefix) == 0; });
        p.env.push_back(prefix + value);
    }
    // Pointers are taken only once both lists are complete, since a later push_back could move the
    // strings.
    for (auto& a : p.args) p.argv.push_back(a.data());
    p.argv.push_back(nullptr);
    for (auto& e : p.env) p.envp.push_back(e.data());
    p.envp.push_back(nullptr);
    return p;
}

// The fd the child gets for one standard stream, opened in the child; -1 leaves it as it is.
int openInChild(ChildProcess::Stream mode, int pipeEnd, const char* file, int flags) {
    switch (mode) {
        case ChildProcess::Stream::Pipe:
            return pipeEnd;
        case ChildProcess::Stream::File:
            // Appending keeps what the file already holds and lets output and errors share one
            // file without overwriting each other.
            return ::open(file, flags | O_CREAT | O_APPEND, 0644);
        case ChildProcess::Stream::Inherit:
            return -1;
        case ChildProcess::Stream::Null:
            break;
    }
    return ::open("/dev/null", flags);
}

}  // namespace

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !exited_) kill();
    closeAll();
}

bool ChildProcess::start(Options o) {
    // A child that has ended but was not yet collected by wait still counts as running here.
    if ((pid_ > 0 && !exited_) || o.args.empty()) return false;
    closeAll();
    pid_ = -1;
    exited_ = false;
    status_ = -1;
    outBuffer_.clear();
    Plan plan = makePlan(o);
    const std::string outFile = o.outFile.string(), errFile = o.errFile.string(), dir = o.workDir.string();
    int inPipe[2] = {-1, -1}, outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
    auto closePipes = [&] {
        for (int* p : {inPipe, outPipe, errPipe})
            for (int i = 0; i < 2; ++i) closeFd(p[i]);
    };
    // Close-on-exec keeps the pipe ends themselves out of the new program; the copies made by dup2
    // do not inherit the flag. Otherwise the child would hold the write end of its own input and
    // never see it end.
    if ((o.in == Stream::Pipe && ::pipe2(inPipe, O_CLOEXEC) != 0) ||
        (o.out == Stream::Pipe && ::pipe2(outPipe, O_CLOEXEC) != 0) ||
        (o.err == Stream::Pipe && ::pipe2(errPipe, O_CLOEXEC) != 0)) {
        closePipes();
        return false;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        closePipes();
        return false;
    }
    if (pid == 0) {
        // Dies with the test, even when the test aborts; and if the test died before this line
        // ran, nobody is left to receive the signal, so check by hand.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(126);
        const int in = openInChild(o.in, inPipe[0], "", O_RDONLY);
        const int out = openInChild(o.out, outPipe[1], outFile.c_str(), O_WRONLY);
        const int err = openInChild(o.err, errPipe[1], errFile.c_str(), O_WRONLY);
        if ((o.in != Stream::Inherit && (in < 0 || ::dup2(in, STDIN_FILENO) < 0)) ||
            (o.out != Stream::Inherit && (out < 0 || ::dup2(out, STDOUT_FILENO) < 0)) ||
            (o.err != Stream::Inherit && (err < 0 || ::dup2(err, STDERR_FILENO) < 0)))
            ::_exit(126);
        // Comes after the log files are opened, so their relative paths start from the caller's
        // folder, while a relative program path starts from the new one.
        if (!dir.empty() && ::chdir(dir.c_str()) != 0) ::_exit(126);
        ::execve(plan.argv[0], plan.argv.data(), plan.envp.data());
        ::_exit(127);
    }
    // True means only that the fork worked. A failed setup shows later as exit code 126 from wait,
    // and a program that could not be run as 127.
    pid_ = pid;
    // The parent must give up the child's ends: while it held the write end of the output, reading
    // would never reach the end of the stream.
    closeFd(inPipe[0]);
    closeFd(outPipe[1]);
    closeFd(errPipe[1]);
    in_ = inPipe[1];
    out_ = outPipe[0];
    err_ = errPipe[0];
    return true;
}

// Sends the whole text, going on after partial writes, and blocks while the pipe is full. A false
// return may come after part of the text was already sent.
bool ChildProcess::write(const std::string& text) {
    std::size_t sent = 0;
    while (in_ >= 0 && sent < text.size()) {
        // MSG_NOSIGNAL does not apply to pipes: a closed reader shows as EPIPE only with SIGPIPE
        // ignored, which the test binaries do not do, so check the reader first.
        pollfd p{in_, POLLOUT, 0};
        if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLERR | POLLHUP))) return false;
        const ssize_t n = ::write(in_, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return in_ >= 0;
}

void ChildProcess::closeIn() {
    closeFd(in_);
}
void ChildProcess::closeOut() {
    closeFd(out_);
}
void ChildProcess::closeErr() {
    closeFd(err_);
}

// The caller now owns the descriptor and has to close it; drainErr returns nothing from here on.
int ChildProcess::releaseErr() {
    const int fd = err_;
    err_ = -1;
    return fd;
}

// Returns one line without its newline and keeps the rest: after reading "a\nb" it returns a, and
// b waits for its own newline. With a wait of zero only lines already buffered are found.
std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds wait) {
    const auto deadline = Clock::now() + wait;
    for (;;) {
        if (auto nl = outBuffer_.find('\n'); nl != std::string::npos) {
            std::string line = outBuffer_.substr(0, nl);
            outBuffer_.erase(0, nl + 1);
            return line;
        }
        // Checked after the buffer, so complete lines read earlier are still handed out once the
        // pipe is closed.
        if (out_ < 0) return std::nullopt;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{out_, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
        if (ready <= 0) continue;
        char chunk[4096];
        const ssize_t n = ::read(out_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // At the end of the stream a last piece without a newline stays in the buffer and is not
        // returned.
        if (n <= 0) return std::nullopt;
        outBuffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

std::string ChildProcess::drainErr() {
    std::string all;
    char chunk[4096];
    while (err_ >= 0) {
        pollfd p{err_, POLLIN, 0};
        // A zero timeout takes only what is there now, so a running child that writes nothing does
        // not hold up the caller.
        if (::poll(&p, 1, 0) <= 0) break;
        const ssize_t n = ::read(err_, chunk, sizeof chunk);
        if (n <= 0) break;
        all.append(chunk, static_cast<std::size_t>(n));
    }
    return all;
}

void ChildProcess::signal(int sig) const {
    // Until the child is collected the system cannot reuse its process ID, so the signal cannot
    // reach a stranger.
    if (pid_ > 0 && !exited_) ::kill(pid_, sig);
}

// Returns -1 when the child is still running at the limit or was never started. The state is
// checked before the time, so a limit of zero still looks once.
int ChildProcess::wait(std::chrono::milliseconds limit) {
    if (exited_) return status_;
    if (pid_ <= 0) return -1;
    const auto deadline = Clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            exited_ = true;
            status_ = decode(status);
            return status_;
        }
        if (r < 0 && errno != EINTR) return -1;
        if (Clock::now() >= deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

int ChildProcess::terminate(std::chrono::milliseconds grace) {
    if (exited_) return status_;
    if (pid_ <= 0) return -1;
    signal(SIGTERM);
    const int status = wait(grace);
    if (status != -1) return status;
    kill();
    // Tells the caller that SIGTERM was not enough. The child is collected all the same, and a
    // later wait returns its real status.
    return -1;
}

void ChildProcess::kill() {
    if (pid_ <= 0 || exited_) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    // SIGKILL cannot be caught, so this wait has no limit; it is repeated only when a signal
    // interrupts it.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    exited_ = true;
    status_ = decode(status);
}

void ChildProcess::closeAll() {
    closeFd(in_);
    closeFd(out_);
    closeFd(err_);
}

}  // namespace test_support
