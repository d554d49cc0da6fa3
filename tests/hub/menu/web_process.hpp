#pragma once
// A real kviz-web on a free loopback port, with its own database in a fresh temporary folder,
// for the tests that check requests end to end. running() is false when the binary is not built.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.hpp"

namespace hub_test {

class WebProcess {
public:
    WebProcess();
    ~WebProcess();
    WebProcess(const WebProcess&) = delete;
    WebProcess& operator=(const WebProcess&) = delete;

    static std::filesystem::path binary();
    static std::string keyFile();
    // The key the server signs with (the key file's first line).
    static std::string key();

    // A kviz-relay instead, announcing that version (its listening line is on stderr).
    struct Relay {
        int versionAnnounce;
    };
    explicit WebProcess(Relay relay);

    bool running() const { return process_.running() && port_ > 0; }
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    const std::string& failure() const { return failure_; }

private:
    void spawn(std::vector<std::string> args, bool listensOnStderr);

    test_support::ChildProcess process_;
    int port_ = 0;
    std::filesystem::path dir_;
    std::string failure_;
};

}  // namespace hub_test
