#pragma once
// What one loopback TCP send costs on the server's CPU, measured with no server at all: the
// ceiling for traffic whose frames each need a send of their own (messages spread evenly over
// many connections leave nothing to batch). On loopback the sender's CPU also runs the receiving
// socket's side of TCP, so this is more than the same send would cost towards a real network.

namespace relayload {

struct ProbeResult {
    bool ok = false;
    double sendsPerSecond = 0;
    double microsecondsPerSend = 0;
};

// `pairs` connected sockets; one thread pinned to `cpu` sends `bytes` to each in turn for
// `seconds` while other threads drain the far ends.
ProbeResult probeLoopbackSends(int cpu, int pairs, int bytes, double seconds);

}  // namespace relayload
