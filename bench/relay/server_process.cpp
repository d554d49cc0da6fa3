#include "bench/relay/server_process.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <thread>

namespace relayload {

unsigned short freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    unsigned short port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

namespace {

bool canConnect(unsigned short port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

ServerProcess::~ServerProcess() {
    stop();
}

bool ServerProcess::spawn(const std::vector<std::string>& args, int cpu, bool captureStderr,
                          std::string& error) {
    int fds[2] = {-1, -1};
    if (captureStderr && pipe2(fds, O_CLOEXEC) != 0) {
        error = "pipe failed";
        return false;
    }
    std::vector<char*> argv;
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        if (cpu >= 0) {
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(cpu, &set);
            sched_setaffinity(0, sizeof set, &set);
        }
        if (captureStderr) dup2(fds[1], 2);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (captureStderr) {
        close(fds[1]);
        stderrFd_ = fds[0];
    }
    if (pid_ < 0) {
        error = "fork failed";
        return false;
    }
    return true;
}

bool ServerProcess::startRelay(const std::string& binary, int cpu, std::string& error,
                               const std::vector<std::string>& extraArgs) {
    std::vector<std::string> args = {binary, "--port", "0", "--bind", "127.0.0.1"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    if (!spawn(args, cpu, true, error)) return false;
    std::string out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    static const std::regex listening("listening on [0-9.]+:([0-9]+)");
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{stderrFd_, POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            char buf[512];
            const ssize_t n = read(stderrFd_, buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
            std::smatch m;
            if (std::regex_search(out, m, listening)) {
                port_ = static_cast<unsigned short>(std::stoi(m[1]));
                return true;
            }
        }
    }
    error = "kviz-relay did not start: " + out;
    return false;
}

bool ServerProcess::startRedis(const std::string& binary, int cpu, int maxClients, std::string& error) {
    const unsigned short port = freeLoopbackPort();
    if (!spawn({binary, "--port", std::to_string(port), "--bind", "127.0.0.1", "--save", "", "--appendonly",
                "no", "--maxclients", std::to_string(maxClients), "--protected-mode", "yes", "--loglevel",
                "warning"},
               cpu, false, error))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        if (canConnect(port)) {
            port_ = port;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    error = "redis-server did not start on port " + std::to_string(port);
    return false;
}

namespace {

double statusMegabytes(pid_t pid, const std::string& key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) return std::strtod(line.c_str() + key.size(), nullptr) / 1024.0;
    }
    return -1;
}

}  // namespace

double ServerProcess::residentMegabytes() const {
    return statusMegabytes(pid_, "VmRSS:");
}

double ServerProcess::peakResidentMegabytes() const {
    return statusMegabytes(pid_, "VmHWM:");
}

std::string ServerProcess::relayCounters() {
    if (pid_ <= 0 || stderrFd_ < 0) return {};
    kill(pid_, SIGUSR1);
    std::string out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{stderrFd_, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[4096];
        const ssize_t n = read(stderrFd_, buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
        const auto at = out.rfind("kviz-relay counters:");
        if (at != std::string::npos && out.find('\n', at) != std::string::npos)
            return out.substr(at, out.find('\n', at) - at);
    }
    return {};
}

double ServerProcess::cpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::strtod(field.c_str(), nullptr);
        if (i == 15) system = std::strtod(field.c_str(), nullptr);
    }
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void ServerProcess::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (waitpid(pid_, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid_ = -1;
    }
    if (stderrFd_ >= 0) {
        close(stderrFd_);
        stderrFd_ = -1;
    }
}

}  // namespace relayload
