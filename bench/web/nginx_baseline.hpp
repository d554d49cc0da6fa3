#pragma once

#include <sys/types.h>

#include <filesystem>

namespace webbench {

// nginx answering one fixed page on loopback, started for a comparison run only (the game never
// uses it). Not started when nginx is not installed.
class NginxBaseline {
public:
    NginxBaseline(const std::filesystem::path& dir, int workers);
    ~NginxBaseline();

    int port() const { return port_; }  // 0 when it did not start

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace webbench
