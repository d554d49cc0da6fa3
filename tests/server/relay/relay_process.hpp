#pragma once
// Runs the real kviz-relay on a free loopback port for one test and keeps what it writes to
// stderr, so tests can read the listening line and the counter dumps.

#include <sys/types.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.hpp"

namespace relaytest {

class RelayProcess {
public:
    explicit RelayProcess(std::vector<std::string> extraArgs = {});
    ~RelayProcess();
    RelayProcess(const RelayProcess&) = delete;
    RelayProcess& operator=(const RelayProcess&) = delete;

    bool running() const { return port_ != 0; }
    unsigned short port() const { return port_; }
    pid_t pid() const { return process_.pid(); }

    void signal(int sig) const;

    // Waits until stderr holds `text` (after `from` characters); its position, or npos.
    std::size_t waitForOutput(const std::string& text, std::size_t from = 0,
                              std::chrono::milliseconds timeout = std::chrono::seconds(5));
    std::string output();

    // Waits for the process to end; its exit status, or -1 when it did not end in time.
    int waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Sends SIGUSR1 and returns the value of one counter from the dump ("drop_sender_mismatch").
    long counter(const std::string& name);

private:
    test_support::ChildProcess process_;
    int stderrFd_ = -1;
    unsigned short port_ = 0;
    std::thread reader_;
    std::mutex mutex_;
    std::string output_;
};

std::string relayBinary();

}  // namespace relaytest
