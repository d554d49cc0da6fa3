#include "tests/server/relay/relay_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>

extern char** environ;

namespace relaytest {

std::string relayBinary() {
    return std::string(KVIZ_BIN_DIR) + "/kviz-relay";
}

RelayProcess::RelayProcess(std::vector<std::string> extraArgs) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    std::vector<std::string> args = {relayBinary(), "--port", "0", "--bind", "127.0.0.1"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        pid_ = -1;
        return;
    }
    stderrFd_ = fds[0];
    reader_ = std::thread([this] {
        char buf[4096];
        for (;;) {
            const ssize_t n = read(stderrFd_, buf, sizeof buf);
            if (n <= 0) break;
            std::lock_guard lock(mutex_);
            output_.append(buf, static_cast<std::size_t>(n));
        }
    });
    const auto at = waitForOutput("listening on ");
    if (at == std::string::npos) return;
    std::smatch m;
    const std::string text = output();
    static const std::regex listening("listening on [0-9.]+:([0-9]+)");
    if (std::regex_search(text, m, listening)) port_ = static_cast<unsigned short>(std::stoi(m[1]));
}

RelayProcess::~RelayProcess() {
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGTERM);
        if (waitForExit() == -1) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    if (reader_.joinable()) reader_.join();
    if (stderrFd_ >= 0) close(stderrFd_);
}

void RelayProcess::signal(int sig) const {
    if (pid_ > 0 && !exited_) kill(pid_, sig);
}

std::string RelayProcess::output() {
    std::lock_guard lock(mutex_);
    return output_;
}

std::size_t RelayProcess::waitForOutput(const std::string& text, std::size_t from,
                                        std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (from <= output_.size()) {
                const auto at = output_.find(text, from);
                if (at != std::string::npos) return at;
            }
        }
        if (std::chrono::steady_clock::now() > deadline) return std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

int RelayProcess::waitForExit(std::chrono::milliseconds timeout) {
    if (exited_) return exitStatus_;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            exited_ = true;
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return exitStatus_;
        }
        if (std::chrono::steady_clock::now() > deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

long RelayProcess::counter(const std::string& name) {
    const std::size_t from = output().size();
    signal(SIGUSR1);
    const auto at = waitForOutput("kviz-relay counters:", from);
    if (at == std::string::npos) return -1;
    const auto lineEnd = waitForOutput("\n", at);
    if (lineEnd == std::string::npos) return -1;
    const std::string line = output().substr(at, lineEnd - at);
    const auto key = line.find(" " + name + "=");
    if (key == std::string::npos) return -1;
    return std::strtol(line.c_str() + key + name.size() + 2, nullptr, 10);
}

}  // namespace relaytest
