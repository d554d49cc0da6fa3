#include "tests/hub/menu/web_process.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace hub_test {

std::filesystem::path WebProcess::binary() {
    return std::filesystem::path(KVIZ_BIN_DIR) / "kviz-web";
}

std::string WebProcess::keyFile() {
    return std::string(KVIZ_SOURCE_DIR) + "/assets/config/web-hash.key";
}

std::string WebProcess::key() {
    std::ifstream in(keyFile());
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

WebProcess::WebProcess() {
    if (!std::filesystem::exists(binary())) {
        failure_ = "no kviz-web at " + binary().string();
        return;
    }
    char pattern[] = "/tmp/kviz-hub-web-XXXXXX";
    if (!mkdtemp(pattern)) {
        failure_ = "no temporary folder";
        return;
    }
    dir_ = pattern;
    std::filesystem::create_directories(dir_ / "slike");
    spawn({binary().string(), "--port", "0", "--bind", "127.0.0.1", "--db", (dir_ / "web.sqlite").string(),
           "--key-file", keyFile(), "--pictures", (dir_ / "slike").string()},
          STDOUT_FILENO);
}

WebProcess::WebProcess(Relay relay) {
    const auto bin = std::filesystem::path(KVIZ_BIN_DIR) / "kviz-relay";
    if (!std::filesystem::exists(bin)) {
        failure_ = "no kviz-relay at " + bin.string();
        return;
    }
    spawn({bin.string(), "--port", "0", "--bind", "127.0.0.1", "--version-announce",
           std::to_string(relay.versionAnnounce)},
          STDERR_FILENO);
}

void WebProcess::spawn(const std::vector<std::string>& args, int readFd) {
    int out[2];
    if (pipe(out) != 0) {
        failure_ = "no pipe";
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], readFd);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    // Each server prints a line with "127.0.0.1:<port>" once it listens.
    std::string seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline && seen.find('\n') == std::string::npos) {
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buf[256];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<std::size_t>(n));
    }
    // Kept open (and unread) until the end, so a later log line never meets a closed pipe.
    fd_ = out[0];
    const auto at = seen.find("127.0.0.1:");
    if (at != std::string::npos) port_ = std::atoi(seen.c_str() + at + 10);
    if (port_ <= 0) failure_ = "the server did not start: " + seen;
}

WebProcess::~WebProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            usleep(10'000);
        }
    }
    if (fd_ >= 0) close(fd_);
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

}  // namespace hub_test
