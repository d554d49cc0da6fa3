#include "bench/web/nginx_baseline.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace webbench {

namespace {

int freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

bool answers(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

NginxBaseline::NginxBaseline(const std::filesystem::path& dir, int workers) {
    const char* binary = "/usr/sbin/nginx";
    if (::access(binary, X_OK) != 0) return;
    int port = freePort();
    std::filesystem::create_directories(dir);
    auto conf = dir / "nginx.conf";
    std::ofstream(conf)
        << "daemon off;\nworker_processes " << workers << ";\npid " << (dir / "nginx.pid").string()
        << ";\nerror_log " << (dir / "error.log").string()
        << ";\nevents { worker_connections 4096; }\n"
           "http {\n  access_log off;\n  client_body_temp_path "
        << (dir / "body").string() << ";\n  server {\n    listen 127.0.0.1:" << port
        << ";\n    location / { default_type text/plain; return 200 \"OK|5|0|6|3|1\"; }\n  }\n}\n";
    pid_ = fork();
    if (pid_ == 0) {
        execl(binary, binary, "-p", dir.c_str(), "-c", conf.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 100 && pid_ > 0; ++i) {
        if (answers(port)) {
            port_ = port;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

NginxBaseline::~NginxBaseline() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGQUIT);
    ::waitpid(pid_, nullptr, 0);
}

}  // namespace webbench
