// kviz-relay-load: loopback load driver for kviz-relay, with the same fan-out through
// redis-server (SUBSCRIBE/PUBLISH) for comparison. Starts both servers itself, pinned to one CPU,
// and is bounded in connections and time.

#include <sched.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/relay/command_line.hpp"
#include "bench/relay/load_clients.hpp"
#include "bench/relay/load_protocol.hpp"
#include "bench/relay/loopback_probe.hpp"
#include "bench/relay/server_process.hpp"

namespace {

// Defaults for a run without flags. A sweepStep of 0 means no sweep, and a negative serverCpu
// turns off the pinning done in this program.
struct Settings {
    int connections = 10000;
    int threads = 4;
    int window = 8;
    double seconds = 4;
    double warmup = 1;
    double latencyRate = 250000;  // delivered frames per second: half the throughput target
    // --sweep FROM:TO:STEP: paced rates tried on the relay after the phases above
    double sweepFrom = 0, sweepTo = 0, sweepStep = 0;
    int repeat = 2;  // runs per swept rate; a rate holds when every run keeps p99 under 1 ms
    int payload = 48;
    int serverCpu = 0;
    bool redis = true;
    bool saturate = true;
    bool paced = true;
    bool probe = true;
    std::string relayBinary = KVIZ_RELAY_BINARY;
    std::string redisBinary = "redis-server";
};

const char* kUsage =
    "usage: kviz-relay-load [--connections N] [--threads T] [--window W] [--seconds S] [--latency-rate R]\n"
    "                       [--payload BYTES] [--server-cpu C] [--relay PATH] [--redis PATH]\n"
    "                       [--sweep FROM:TO:STEP] [--repeat N]\n"
    "                       [--no-redis] [--no-saturate] [--no-paced] [--no-probe]\n";

using relayload::readNumber;

// Reads FROM:TO:STEP and writes to the settings only once all three parts pass, so a bad value
// leaves them unchanged. For "200000:400000:50000" the colons are at 6 and 13, and the sweep has
// five rates.
bool readSweep(const char* text, Settings& s) {
    const std::string all = text;
    const auto a = all.find(':'), b = all.rfind(':');
    // Equal positions mean there is only one colon.
    if (a == std::string::npos || a == b) return false;
    double from = 0, to = 0, step = 0;
    // FROM is the lower bound for TO, and the minimum step keeps the division away from zero. The
    // limit of 50 steps bounds how long a sweep can run.
    if (!readNumber(all.substr(0, a).c_str(), 1000, 5e6, from) ||
        !readNumber(all.substr(a + 1, b - a - 1).c_str(), from, 5e6, to) ||
        !readNumber(all.substr(b + 1).c_str(), 1000, 5e6, step) || (to - from) / step > 50)
        return false;
    s.sweepFrom = from;
    s.sweepTo = to;
    s.sweepStep = step;
    return true;
}

// Returns false for an unknown flag, a missing value or a value out of range. The range checks are
// part of the conditions, so a rejected number falls through to the last else just like an unknown
// flag.
bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--no-redis" || flag == "--no-saturate" || flag == "--no-paced" || flag == "--no-probe") {
            (flag == "--no-redis"      ? s.redis
             : flag == "--no-saturate" ? s.saturate
             : flag == "--no-paced"    ? s.paced
                                       : s.probe) = false;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        double n = 0;
        if (flag == "--connections" && readNumber(v, 2, 20000, n)) {
            // Rooms hold two connections, so an odd count is rounded down: 4097 becomes 4096.
            s.connections = static_cast<int>(n) / 2 * 2;
        } else if (flag == "--threads" && readNumber(v, 1, 16, n)) {
            s.threads = static_cast<int>(n);
        } else if (flag == "--window" && readNumber(v, 1, 256, n)) {
            s.window = static_cast<int>(n);
        } else if (flag == "--seconds" && readNumber(v, 0.5, 30, n)) {
            s.seconds = n;
        } else if (flag == "--latency-rate" && readNumber(v, 1000, 5e6, n)) {
            s.latencyRate = n;
        } else if (flag == "--sweep" && readSweep(v, s)) {
        } else if (flag == "--repeat" && readNumber(v, 1, 10, n)) {
            s.repeat = static_cast<int>(n);
        } else if (flag == "--payload" && readNumber(v, 24, 4096, n)) {
            s.payload = static_cast<int>(n);
        } else if (flag == "--server-cpu" && readNumber(v, -1, 1023, n)) {
            s.serverCpu = static_cast<int>(n);
        } else if (flag == "--relay") {
            s.relayBinary = v;
        } else if (flag == "--redis") {
            s.redisBinary = v;
        } else {
            return false;
        }
    }
    return true;
}

// What one server achieved. The -1 values mean not measured, and a skipped phase leaves its result
// at zero, which main relies on when it decides what can be compared.
struct Figures {
    bool ok = false;
    double heldMb = -1;
    int held = 0;
    relayload::PhaseResult throughput, latency;
    double highestHeld = -1;  // from a sweep: 0 when no swept rate held
};

// Tries each paced rate `repeat` times; returns the highest rate at which every run kept p99
// under 1 ms and delivered what was asked.
double sweep(const Settings& s, const relayload::Protocol& protocol, relayload::LoadSet& set) {
    double highest = 0;
    // The extra 0.5 keeps rounding in the repeated addition from dropping the last rate.
    for (double rate = s.sweepFrom; rate <= s.sweepTo + 0.5; rate += s.sweepStep) {
        bool held = true;
        std::printf("%-5s sweep at %.0f frames/s: p99", protocol.name(), rate);
        for (int r = 0; r < s.repeat; ++r) {
            const auto result = set.paced(rate, s.seconds, s.warmup);
            // One bad run fails the rate, though the remaining repeats still run and print. The
            // delivery check matters because a low p99 means little if fewer frames arrived: at
            // 200000 frames/s at least 190000 must be delivered.
            held = held && result.p99us < 1000 && result.framesPerSecond >= 0.95 * rate;
            std::printf(" %.0f us", result.p99us);
            // The line has no newline yet, so it is flushed to show progress.
            std::fflush(stdout);
        }
        std::printf(" -> %s\n", held ? "held" : "not held");
        // A failed rate does not end the sweep, so a higher rate that holds later still becomes
        // the result.
        if (held) highest = rate;
    }
    return highest;
}

// Server CPU time per delivered frame, from a busy percentage over the phase.
double perFrameUs(double busyPercent, double framesPerSecond) {
    // At 80% busy and 500000 frames/s this is 0.8 / 500000 s, or 1.6 us per frame. With nothing
    // delivered it returns 0 instead of dividing by zero.
    return framesPerSecond > 0 ? busyPercent / 100.0 / framesPerSecond * 1e6 : 0;
}

// The load threads and the probe's drains stay off the servers' CPU, so the server has it alone
// as far as this program is concerned.
void keepOffCpu(int cpu) {
    cpu_set_t set;
    // The mask stays as it is when no CPU was chosen, when this process may not use that CPU
    // anyway, or when it is the only one left to run on.
    if (cpu < 0 || sched_getaffinity(0, sizeof set, &set) != 0 || !CPU_ISSET(cpu, &set) ||
        CPU_COUNT(&set) < 2)
        return;
    CPU_CLR(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

// Takes a server that has already started and runs the phases in a fixed order on one set of
// connections: open, memory reading, saturation, paced load, sweep. If opening fails, the figures
// come back with ok false.
Figures run(const Settings& s, const relayload::Protocol& protocol, relayload::ServerProcess& server,
            bool withSweep) {
    Figures f;
    relayload::LoadSet set(protocol, server.port(), s.connections, s.threads, s.payload);
    std::string error;
    if (!set.open(error)) {
        std::fprintf(stderr, "%s: %s\n", protocol.name(), error.c_str());
        return f;
    }
    f.held = set.size();
    // Read after every connection has joined but before any load phase, so buffers grown under
    // load do not count towards the memory target.
    f.heldMb = server.residentMegabytes();
    std::printf("%-5s held %d connections in %d rooms, server RSS %.1f MB\n", protocol.name(), f.held,
                f.held / 2, f.heldMb);
    std::fflush(stdout);

    double cpu = server.cpuSeconds();
    double busy = 0;
    if (s.saturate) {
        f.throughput = set.saturate(s.window, s.seconds, s.warmup);
        // The CPU reading spans the warm-up too, so the divisor includes it: 4 CPU seconds over 4
        // + 1 seconds is 80%.
        busy = (server.cpuSeconds() - cpu) / (s.seconds + s.warmup) * 100;
        std::printf(
            "%-5s saturated (window %d): %.0f frames/s delivered, p50 %.0f us, p99 %.0f us, server CPU "
            "%.0f%% (%.2f us per frame)%s\n",
            protocol.name(), s.window, f.throughput.framesPerSecond, f.throughput.p50us, f.throughput.p99us,
            busy, perFrameUs(busy, f.throughput.framesPerSecond),
            f.throughput.closedByServer ? " (connections closed by the server!)" : "");
        std::fflush(stdout);
    }
    if (s.paced) {
        // A new baseline keeps the saturation phase's CPU time out of the paced figure.
        cpu = server.cpuSeconds();
        f.latency = set.paced(s.latencyRate, s.seconds, s.warmup);
        busy = (server.cpuSeconds() - cpu) / (s.seconds + s.warmup) * 100;
        std::printf(
            "%-5s paced at %.0f frames/s: got %.0f frames/s, p50 %.0f us, p99 %.0f us, p99.9 %.0f us, server "
            "CPU %.0f%% (%.2f us per frame)\n",
            protocol.name(), s.latencyRate, f.latency.framesPerSecond, f.latency.p50us, f.latency.p99us,
            f.latency.p999us, busy, perFrameUs(busy, f.latency.framesPerSecond));
        std::fflush(stdout);
    }
    // Without a sweep highestHeld stays at -1 and the summary leaves its line out; 0 means that a
    // sweep ran and no rate held.
    if (withSweep && s.sweepStep > 0) f.highestHeld = sweep(s, protocol, set);
    f.ok = true;
    return f;
}

const char* verdict(bool met) {
    return met ? "met" : "NOT MET";
}

}  // namespace

// Exits with 2 for bad arguments and 1 when the relay cannot be started or loaded. A Redis failure
// only costs the comparison, and missed targets still exit with 0.
int main(int argc, char** argv) {
    Settings s;
    if (!parse(argc, argv, s)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::printf(
        "kviz-relay-load: %d connections in %d rooms, %d driver threads, %.1f s per phase, servers on CPU "
        "%d\n",
        s.connections, s.connections / 2, s.threads, s.seconds, s.serverCpu);

    // Must come before any thread is created, because new threads inherit this mask. The probe's
    // sender then moves itself back onto the server CPU.
    keepOffCpu(s.serverCpu);
    relayload::ProbeResult probe;
    if (s.probe) {
        // About the size of one delivered frame: the payload plus the frame markers.
        probe = relayload::probeLoopbackSends(s.serverCpu, 1000, s.payload + 14, 1.0);
        if (probe.ok)
            std::printf(
                "loopback TCP on CPU %d: one send costs %.2f us (%.0f sends/s), the ceiling for frames that "
                "each need their own send\n",
                s.serverCpu, probe.microsecondsPerSend, probe.sendsPerSecond);
        std::fflush(stdout);
    }

    std::string error;
    Figures relay, redis;
    {
        // The inner block ends this ServerProcess before the Redis one is created, as both are
        // given the same CPU.
        relayload::ServerProcess server;
        if (!server.startRelay(s.relayBinary, s.serverCpu, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        // The temporary protocol lives until run returns, which covers the LoadSet that keeps a
        // reference to it. Only the relay is swept.
        relay = run(s, *relayload::relayProtocol(), server, true);
    }
    if (s.redis) {
        relayload::ServerProcess server;
        if (!server.startRedis(s.redisBinary, s.serverCpu, s.connections + 64, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
        } else {
            redis = run(s, *relayload::redisProtocol(), server, false);
        }
    }
    // Checked after the Redis run, so a failed relay run still lets the Redis figures print, but
    // no summary follows.
    if (!relay.ok) return 1;

    std::printf("\ntargets (one server core):\n");
    // With --connections below 10000 this target reads NOT MET whatever the memory use.
    std::printf("  >= 10000 connections held in < 100 MB: %d held, %.1f MB -> %s\n", relay.held, relay.heldMb,
                verdict(relay.held >= 10000 && relay.heldMb < 100));
    if (s.saturate)
        std::printf("  >= 500000 delivered frames/s: %.0f -> %s\n", relay.throughput.framesPerSecond,
                    verdict(relay.throughput.framesPerSecond >= 500000));
    if (s.paced)
        std::printf(
            "  p99 < 1 ms at %.0f frames/s: %.0f us -> %s\n", s.latencyRate, relay.latency.p99us,
            verdict(relay.latency.p99us < 1000 && relay.latency.framesPerSecond >= 0.95 * s.latencyRate));
    if (relay.highestHeld >= 0)
        std::printf("  highest swept rate with p99 < 1 ms in all %d runs: %.0f frames/s\n", s.repeat,
                    relay.highestHeld);
    // With 200000 sends/s and a paced rate of 250000 the factor is 1.25; above 1, the rate can
    // only be reached if frames share sends.
    if (probe.ok && s.paced)
        std::printf(
            "  one send per frame tops out at %.0f frames/s on this CPU; the paced rate is %.2fx that\n",
            probe.sendsPerSecond, s.latencyRate / probe.sendsPerSecond);
    // Both rates come from the saturation phase, so --no-saturate or --no-redis leads to "not
    // measured". The checks also keep the ratio from dividing by zero.
    if (redis.ok && relay.throughput.framesPerSecond > 0 && redis.throughput.framesPerSecond > 0) {
        const double ratio = relay.throughput.framesPerSecond / redis.throughput.framesPerSecond;
        std::printf("  faster than redis-server: %.2fx (%.0f vs %.0f frames/s) -> %s\n", ratio,
                    relay.throughput.framesPerSecond, redis.throughput.framesPerSecond, verdict(ratio > 1));
    } else {
        std::printf("  faster than redis-server: not measured\n");
    }
    return 0;
}
