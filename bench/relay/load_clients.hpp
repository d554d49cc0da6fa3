#pragma once
// N loopback connections in N/2 two-player rooms, split over driver threads with one epoll each.
// Two ways to load them: saturation (every connection keeps a window of its own messages in
// flight) and a paced send rate for latency.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/relay/load_protocol.hpp"

namespace relayload {

struct PhaseResult {
    double seconds = 0;           // measured part of the phase
    std::uint64_t delivered = 0;  // message frames received by all connections in it
    double framesPerSecond = 0;
    double p50us = 0, p99us = 0, p999us = 0;  // send to delivery
    std::uint64_t closedByServer = 0;
};

struct Connection;

class LoadSet {
public:
    LoadSet(const Protocol& protocol, unsigned short port, int connections, int threads, int payloadBytes);
    ~LoadSet();

    // Connects and joins every connection, and waits until each hears its own message back.
    bool open(std::string& error, double timeoutSeconds = 30);

    PhaseResult saturate(int window, double seconds, double warmupSeconds);
    PhaseResult paced(double deliveredPerSecond, double seconds, double warmupSeconds);

    int size() const { return static_cast<int>(connections_.size()); }

private:
    void quiesce();

    const Protocol& protocol_;
    unsigned short port_;
    int threads_;
    int payloadBytes_;
    std::vector<std::unique_ptr<Connection>> connections_;
    std::vector<int> epolls_;
};

}  // namespace relayload
