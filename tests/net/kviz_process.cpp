/*
 * Runs the kviz binary as a child process whose standard input and output are pipes, and talks to
 * it one line at a time. The constructor starts the child, each command then writes a line and
 * waits for the reply line, and the destructor asks the child to quit before it resorts to a kill.
 * Bytes read beyond one reply stay in a buffer for the next command.
 */
#include "tests/net/kviz_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace nettest {

std::string kvizBinary() {
    return std::string(KVIZ_BIN_DIR) + "/kviz";
}

KvizProcess::KvizProcess(const std::vector<std::string>& args) {
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0) return;
    if (pipe2(fromChild, O_CLOEXEC) != 0) return;
    std::vector<std::string> all = {kvizBinary()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, which must stay unchanged until the spawn is
    // done.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made at 0 and 1 lose the close-on-exec flag, while the original pipe ends keep
    // it. The child thus holds no spare copy of the parent's ends.
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
    // posix_spawn reports failure by its return value, and running() goes by pid_ alone.
    if (rc != 0) pid_ = -1;
}

KvizProcess::~KvizProcess() {
    if (pid_ > 0) {
        command("quit");
        // The three seconds start after the quit command has returned. Both ways out of the loop
        // reap the child, so no zombie remains.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            usleep(2000);
        }
    }
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
}

std::string KvizProcess::command(const std::string& line) {
    const std::string text = line + "\n";
    if (write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return "<no reply>";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        // One read can bring several lines: from "ok 1\nok 2\n" this call returns "ok 1" and
        // leaves "ok 2\n" for the next.
        const auto nl = buffered_.find('\n');
        if (nl != std::string::npos) {
            std::string reply = buffered_.substr(0, nl);
            buffered_.erase(0, nl + 1);
            return reply;
        }
        if (std::chrono::steady_clock::now() > deadline) return "<no reply>";
        pollfd p{out_, POLLIN, 0};
        // The short poll brings the loop back to the deadline check even when the child stays
        // silent.
        if (poll(&p, 1, 20) <= 0) continue;
        char buf[4096];
        const ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) return "<no reply>";
        buffered_.append(buf, static_cast<std::size_t>(n));
    }
}

std::string KvizProcess::value(const std::string& line) {
    const std::string r = command(line);
    // "ok 12" gives "12"; "error x" and a bare "ok" both give the empty string.
    return r.rfind("ok ", 0) == 0 ? r.substr(3) : std::string();
}

}  // namespace nettest
