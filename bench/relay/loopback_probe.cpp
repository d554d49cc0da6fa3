/*
 * Times nonblocking sends from one thread over a set of loopback connections. The connections are
 * all made first, then two drain threads start emptying the far ends, and only then does the
 * sender run for the requested time. The drains share a stop flag that is set after the sender has
 * been joined, so the receiving side is served for the whole measurement. A failed setup or a run
 * with no successful send returns a result with ok still false.
 */
#include "bench/relay/loopback_probe.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace relayload {

namespace {

constexpr int kDrainThreads = 2;

// Owns every descriptor, the listener included, so an early return partway through setup closes
// whatever was opened. In the probe it outlives the threads, which are joined before it goes out
// of scope.
struct Sockets {
    std::vector<int> fds;
    ~Sockets() {
        for (int fd : fds) ::close(fd);
    }
    int keep(int fd) {
        if (fd >= 0) fds.push_back(fd);
        return fd;
    }
};

// Connects `pairs` loopback sockets; `senders` get the accepted ends, `receivers` the others.
bool connectPairs(int pairs, Sockets& owner, std::vector<int>& senders, std::vector<int>& receivers) {
    const int listener = owner.keep(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // Port 0 lets the kernel pick a free port, and getsockname writes it back into addr for the
    // connects below.
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        ::listen(listener, 1024) != 0)
        return false;
    const int one = 1;
    for (int i = 0; i < pairs; ++i) {
        const int client = owner.keep(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (client < 0 || ::connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
            return false;
        // One thread can connect and then accept because the kernel completes the handshake
        // through the listen backlog.
        const int server = owner.keep(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC));
        if (server < 0) return false;
        // Without this, Nagle's algorithm could hold small frames back and merge them.
        setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        fcntl(client, F_SETFL, fcntl(client, F_GETFL) | O_NONBLOCK);
        senders.push_back(server);
        receivers.push_back(client);
    }
    return true;
}

}  // namespace

ProbeResult probeLoopbackSends(int cpu, int pairs, int bytes, double seconds) {
    ProbeResult result;
    Sockets owner;
    std::vector<int> senders, receivers;
    if (!connectPairs(pairs, owner, senders, receivers)) return result;

    std::atomic<bool> stop{false};
    std::vector<std::thread> drains;
    for (int t = 0; t < kDrainThreads; ++t) {
        drains.emplace_back([&, t] {
            const int epoll = epoll_create1(EPOLL_CLOEXEC);
            // Striding splits the sockets without overlap: thread 0 takes 0, 2, 4 and thread 1
            // takes 1, 3, 5.
            for (std::size_t i = static_cast<std::size_t>(t); i < receivers.size(); i += kDrainThreads) {
                epoll_event ev{};
                ev.events = EPOLLIN;
                ev.data.fd = receivers[i];
                epoll_ctl(epoll, EPOLL_CTL_ADD, receivers[i], &ev);
            }
            std::vector<char> buf(1 << 16);
            epoll_event events[256];
            // Spin like the load threads do, so no wake-up is charged to the sender.
            while (!stop.load(std::memory_order_relaxed)) {
                const int n = epoll_wait(epoll, events, 256, 0);
                for (int i = 0; i < n; ++i)
                    while (::recv(events[i].data.fd, buf.data(), buf.size(), MSG_DONTWAIT) > 0) {
                    }
            }
            ::close(epoll);
        });
    }

    std::uint64_t sent = 0;
    double elapsed = 0;
    std::thread sender([&] {
        if (cpu >= 0) {
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(cpu, &set);
            // Pid 0 means the calling thread, so the drains keep their own mask.
            sched_setaffinity(0, sizeof set, &set);
        }
        const std::string frame(static_cast<std::size_t>(bytes), 'x');
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + std::chrono::duration<double>(seconds);
        std::size_t next = 0;
        while (std::chrono::steady_clock::now() < end) {
            // The clock is read once per 256 attempts to keep its cost out of the result.
            for (int i = 0; i < 256; ++i) {
                // A full socket buffer fails at once instead of blocking, and only successful
                // sends are counted.
                if (::send(senders[next], frame.data(), frame.size(), MSG_NOSIGNAL | MSG_DONTWAIT) > 0)
                    ++sent;
                if (++next == senders.size()) next = 0;
            }
        }
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    sender.join();
    stop = true;
    for (auto& d : drains) d.join();

    if (sent == 0 || elapsed <= 0) return result;
    result.ok = true;
    result.sendsPerSecond = static_cast<double>(sent) / elapsed;
    // For example, 200000 sends in 1 s give 5 us each.
    result.microsecondsPerSend = elapsed * 1e6 / static_cast<double>(sent);
    return result;
}

}  // namespace relayload
