#pragma once
// Starts the servers the load driver measures: kviz-relay and redis-server, each on a free
// loopback port, optionally pinned to one CPU, and reads their resident memory.

#include <sys/types.h>

#include <string>
#include <vector>

namespace relayload {

class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // kviz-relay with --port 0 and `extraArgs`; the port comes from its listening line.
    bool startRelay(const std::string& binary, int cpu, std::string& error,
                    const std::vector<std::string>& extraArgs = {});
    // redis-server on a free port with persistence off.
    bool startRedis(const std::string& binary, int cpu, int maxClients, std::string& error);

    unsigned short port() const { return port_; }
    pid_t pid() const { return pid_; }
    double residentMegabytes() const;      // VmRSS, or -1
    double peakResidentMegabytes() const;  // VmHWM, or -1
    // kviz-relay only: its counter line after a SIGUSR1, or an empty text.
    std::string relayCounters();
    double cpuSeconds() const;  // user + system time so far, or -1
    void stop();

private:
    bool spawn(const std::vector<std::string>& args, int cpu, bool captureStderr, std::string& error);

    pid_t pid_ = -1;
    int stderrFd_ = -1;
    unsigned short port_ = 0;
};

unsigned short freeLoopbackPort();

}  // namespace relayload
