/*
 * Starts a program without a shell, feeds it text and reports whether it went well. runProgram()
 * finds the executable, spawns it with one end of a socket pair as its standard input, sends the
 * text and closes its end, then polls for the exit until the deadline. A child still running then
 * goes onto a shared list, guarded by a mutex, that the next runProgram() call clears of finished
 * ones.
 */
#include "platform/share/run_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

extern char** environ;

namespace platform {

namespace {

std::mutex& reapMutex() {
    static std::mutex m;
    return m;
}

std::vector<pid_t>& unreaped() {
    static std::vector<pid_t> pids;
    return pids;
}

// Each child is asked for by its own pid, so children started elsewhere are left alone. A finished
// entry is overwritten by the last one and i stays put to look at that one: with 10, 11, 12 and 10
// done, the list becomes 12, 11.
void reapFinished() {
    std::lock_guard<std::mutex> lock(reapMutex());
    auto& pids = unreaped();
    for (size_t i = 0; i < pids.size();) {
        int status = 0;
        pid_t r = ::waitpid(pids[i], &status, WNOHANG);
        if (r == pids[i] || (r < 0 && errno == ECHILD)) {
            pids[i] = pids.back();
            pids.pop_back();
        } else {
            ++i;
        }
    }
}

}  // namespace

std::string findProgram(const std::string& name) {
    if (name.empty()) return {};
    if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        // An empty entry, which a shell reads as the current directory, is skipped.
        if (!dir.empty()) {
            std::string candidate = dir;
            candidate.append("/").append(name);
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}

std::optional<std::string> runProgram(const std::vector<std::string>& argv, std::string_view input,
                                      std::chrono::milliseconds wait) {
    reapFinished();
    if (argv.empty()) return std::string("no program given");
    std::string program = findProgram(argv[0]);
    if (program.empty()) return "program not found: " + argv[0];

    // A socket pair rather than a pipe, so a helper that exits early cannot kill us with SIGPIPE.
    int sv[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
        return std::string("cannot start ") + argv[0] + ": " + std::strerror(errno);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy on descriptor 0 loses close-on-exec while both original ends keep it, so the child
    // does not hold our end open and sees end of input when we close it.
    posix_spawn_file_actions_adddup2(&actions, sv[1], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(sv[1]);
    // posix_spawn returns the error number instead of setting errno.
    if (rc != 0) {
        ::close(sv[0]);
        return std::string("cannot start ") + argv[0] + ": " + std::strerror(rc);
    }

    auto deadline = std::chrono::steady_clock::now() + wait;
    auto msLeft = [&] {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        return left.count() < 0 ? 0 : static_cast<int>(left.count());
    };
    size_t sent = 0;
    while (sent < input.size()) {
        // Not waiting here lets the poll below bound the time spent on a helper that does not
        // read.
        ssize_t n = ::send(sv[0], input.data() + sent, input.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += size_t(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{sv[0], POLLOUT, 0};
            if (::poll(&p, 1, std::max(msLeft(), 50)) <= 0) break;
        } else {
            break;
        }
    }
    ::close(sv[0]);

    while (true) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
            return argv[0] + " failed";
        }
        // Usually the child was already collected elsewhere; its result is unknown and it counts
        // as started.
        if (r < 0 && errno != EINTR) return std::nullopt;
        // Tested after waitpid, so even a wait of 0 checks the child once.
        if (msLeft() == 0) break;
        ::usleep(2000);
    }
    std::lock_guard<std::mutex> lock(reapMutex());
    unreaped().push_back(pid);
    return std::nullopt;
}

}  // namespace platform
