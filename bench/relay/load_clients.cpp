/*
 * Loads a relay over loopback with pairs of connections that share a room, and measures how many
 * messages arrive and how late. The constructor only prepares the connections; open() connects
 * them and proves each subscription, and must succeed before saturate() or paced() is called. Each
 * connection sits in the epoll set of one worker thread, so the workers need no locks around it.
 * Messages carry their send time, which lets the receiving side work out the latency from the
 * text. After each phase the threads' counters are merged, then quiesce() drains the line for the
 * next phase.
 */
#include "bench/relay/load_clients.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <thread>

namespace relayload {

namespace {

using Clock = std::chrono::steady_clock;

// Stamps from the steady clock are compared only within this process, so sender and receiver share
// one time base.
std::uint64_t nowNs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
}

}  // namespace

// The epoll entries hold a raw pointer to the object, so it must not move while registered;
// LoadSet keeps it behind a unique_ptr for that reason. One worker at a time reads and writes its
// fields.
struct Connection {
    int fd = -1;
    int epoll = -1;
    std::string id, room, ownPrefix;
    std::unique_ptr<Decoder> decoder;
    std::string out;
    // Bytes of out before this position have been sent. New messages may be appended at any time,
    // as out is cleared only once everything has gone.
    std::size_t outPos = 0;
    bool writeArmed = false;
    int outstanding = 0;  // own messages sent and not yet heard back
    bool heardSelf = false;
    bool closed = false;

    // Remembers the registered state to save a system call when nothing changes. Write interest is
    // kept only while output is waiting: epoll is level-triggered here, so a writable socket with
    // nothing to send would wake the loop without pause.
    void arm(bool write) {
        if (write == writeArmed) return;
        writeArmed = write;
        epoll_event ev{};
        ev.events = EPOLLIN | (write ? EPOLLOUT : 0u);
        ev.data.ptr = this;
        epoll_ctl(epoll, EPOLL_CTL_MOD, fd, &ev);
    }

    // If send() takes 600 of 1,000 bytes and then reports a full socket, outPos stays at 600 and
    // EPOLLOUT is armed; the worker calls flush() again on that event and the last 400 go out. Any
    // other error marks the connection closed and leaves the rest unsent.
    void flush() {
        while (outPos < out.size()) {
            const ssize_t n =
                ::send(fd, out.data() + outPos, out.size() - outPos, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    arm(true);
                    return;
                }
                closed = true;
                return;
            }
            outPos += static_cast<std::size_t>(n);
        }
        out.clear();
        outPos = 0;
        arm(false);
    }
};

namespace {

// What one driver thread does with the frames it reads.
struct ThreadStats {
    std::uint64_t delivered = 0;
    std::uint64_t closed = 0;
    std::vector<std::uint32_t> latencyNs;  // capped at ~4 s
};

// Message text: "1b#<id>#<send time ns>#<padding>".
void appendMessage(const Protocol& protocol, Connection& c, int payloadBytes) {
    // Only queues the message; the caller has to flush and to keep count of outstanding. The stamp
    // is taken here, so time spent waiting in out is part of the latency.
    std::string text = c.ownPrefix;
    text += std::to_string(nowNs());
    text += '#';
    // With payloadBytes 64 and a header of 25 bytes, 39 fill characters are added; a header that
    // is already longer is sent uncut.
    if (static_cast<int>(text.size()) < payloadBytes) text.append(payloadBytes - text.size(), 'x');
    protocol.appendPublish(c.out, c.room, text);
}

// Reads everything available on the connection; calls onText for each delivered message.
template <class OnText>
void readAll(Connection& c, char* buf, std::size_t size, ThreadStats& stats, OnText&& onText) {
    for (;;) {
        const ssize_t n = ::recv(c.fd, buf, size, MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            // A closed socket stays readable and comes back from epoll repeatedly, so the flag
            // makes sure it is counted once.
            if (!c.closed) ++stats.closed;
            c.closed = true;
            break;
        }
        if (n == 0) {
            if (!c.closed) ++stats.closed;
            c.closed = true;
            break;
        }
        c.decoder->feed(std::string_view(buf, static_cast<std::size_t>(n)));
        std::string_view text;
        while (c.decoder->next(text)) onText(text);
        // A read that did not fill the buffer has most likely emptied the socket, which saves one
        // more recv(). Data that comes later is reported by the next epoll_wait().
        if (static_cast<std::size_t>(n) < size) break;
    }
}

// Parses "1b#<id>#<ns>#..."; false for anything else.
bool readStamp(std::string_view text, std::string_view& sender, std::uint64_t& ns) {
    // For "1b#a12#5000#xx" the second '#' is at 6 and the third at 11, giving sender "a12" and ns
    // 5000. The sender is a view into text and lives no longer than it does. ns has a value only
    // when the result is true.
    if (text.substr(0, 3) != "1b#") return false;
    const auto a = text.find('#', 3);
    if (a == std::string_view::npos) return false;
    sender = text.substr(3, a - 3);
    const auto b = text.find('#', a + 1);
    const char* first = text.data() + a + 1;
    const char* last = text.data() + (b == std::string_view::npos ? text.size() : b);
    return std::from_chars(first, last, ns).ec == std::errc();
}

double percentile(std::vector<std::uint32_t>& v, double q) {
    if (v.empty()) return 0;
    const std::size_t k = std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())));
    // nth_element puts just the wanted element in place, which is cheaper than a full sort. It
    // reorders v, which does not matter to later calls on the same samples. The division turns
    // nanoseconds into microseconds.
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k] / 1000.0;
}

PhaseResult summarize(std::vector<ThreadStats>& stats, double seconds) {
    PhaseResult r;
    r.seconds = seconds;
    std::vector<std::uint32_t> all;
    for (auto& s : stats) {
        r.delivered += s.delivered;
        r.closedByServer += s.closed;
        // Percentiles of single threads cannot be combined, so the raw samples are joined first.
        all.insert(all.end(), s.latencyNs.begin(), s.latencyNs.end());
    }
    r.framesPerSecond = seconds > 0 ? static_cast<double>(r.delivered) / seconds : 0;
    r.p50us = percentile(all, 0.50);
    r.p99us = percentile(all, 0.99);
    r.p999us = percentile(all, 0.999);
    return r;
}

}  // namespace

LoadSet::LoadSet(const Protocol& protocol, unsigned short port, int connections, int threads,
                 int payloadBytes)
    : protocol_(protocol), port_(port), threads_(std::max(1, threads)), payloadBytes_(payloadBytes) {
    for (int t = 0; t < threads_; ++t) epolls_.push_back(epoll_create1(EPOLL_CLOEXEC));
    for (int i = 0; i < connections; ++i) {
        auto c = std::make_unique<Connection>();
        // Connections 6 and 7 form pair 3, with IDs "a3" and "b3" and the room "a3b3".
        const int pair = i / 2;
        std::string a(1, 'a'), b(1, 'b');  // appended, not "a" + ...: GCC 12 warns wrongly on that form
        a += std::to_string(pair);
        b += std::to_string(pair);
        c->id = i % 2 == 0 ? a : b;
        c->room = a + b;  // a friend room: begins with one member's ID and ends with the other's
        c->ownPrefix = "1b#" + c->id + "#";
        c->decoder = protocol.decoder();
        // Chosen by pair, so both members belong to the same worker. The workers later find their
        // connections by comparing this descriptor.
        c->epoll = epolls_[static_cast<std::size_t>(pair % threads_)];
        connections_.push_back(std::move(c));
    }
}

LoadSet::~LoadSet() {
    for (auto& c : connections_)
        if (c->fd >= 0) ::close(c->fd);
    for (int e : epolls_) ::close(e);
}

// Connects one after another and then lets the workers probe until every connection has heard
// itself. On false, error says what failed, and the sockets opened so far stay open until the
// destructor.
bool LoadSet::open(std::string& error, double timeoutSeconds) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port_);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (auto& c : connections_) {
        c->fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (c->fd < 0 || ::connect(c->fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            error = "connect failed after " + std::to_string(&c - &connections_[0]) +
                    " connections: " + strerror(errno);
            return false;
        }
        int one = 1;
        setsockopt(c->fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        fcntl(c->fd, F_SETFL, fcntl(c->fd, F_GETFL) | O_NONBLOCK);
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.ptr = c.get();
        // Must come before flush(), which may change the registration through arm(), and a
        // modification fails for a descriptor epoll does not know yet.
        epoll_ctl(c->epoll, EPOLL_CTL_ADD, c->fd, &ev);
        c->out = protocol_.join(c->room, c->id);
        c->flush();
    }
    // Each connection sends until it hears itself: then its subscription is in place.
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    std::atomic<bool> failed{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads_; ++t) {
        workers.emplace_back([&, t] {
            std::vector<Connection*> mine;
            for (auto& c : connections_)
                if (c->epoll == epolls_[t]) mine.push_back(c.get());
            std::vector<char> buf(1 << 16);
            ThreadStats stats;
            std::size_t waiting = mine.size();
            auto lastProbe = Clock::time_point{};
            epoll_event events[256];
            while (waiting > 0 && !failed) {
                if (Clock::now() > deadline) {
                    failed = true;
                    break;
                }
                // A message sent before the relay has handled the subscription may never come
                // back, so probes are repeated every 200 ms, but only for connections still
                // silent.
                if (Clock::now() - lastProbe > std::chrono::milliseconds(200)) {
                    for (auto* c : mine) {
                        if (c->heardSelf) continue;
                        appendMessage(protocol_, *c, payloadBytes_);
                        c->flush();
                    }
                    lastProbe = Clock::now();
                }
                const int n = epoll_wait(epolls_[t], events, 256, 20);
                for (int i = 0; i < n; ++i) {
                    auto* c = static_cast<Connection*>(events[i].data.ptr);
                    if (events[i].events & EPOLLOUT) c->flush();
                    readAll(*c, buf.data(), buf.size(), stats, [&](std::string_view text) {
                        std::string_view sender;
                        std::uint64_t ns;
                        // The partner's probes arrive here too, so the sender has to match.
                        // Testing heardSelf first keeps a second echo from lowering waiting twice,
                        // which could end the loop early.
                        if (!c->heardSelf && readStamp(text, sender, ns) && sender == c->id) {
                            c->heardSelf = true;
                            --waiting;
                        }
                    });
                }
            }
        });
    }
    for (auto& w : workers) w.join();
    if (failed) {
        std::size_t silent = 0;
        for (auto& c : connections_) silent += c->heardSelf ? 0 : 1;
        error = std::to_string(silent) + " connections never heard their own message";
        return false;
    }
    // Repeated probes may still be on their way, and they were never counted in outstanding; an
    // echo arriving during saturate() would push the counter too low.
    quiesce();
    return true;
}

void LoadSet::quiesce() {
    // Read without sending until everything in flight has arrived and the line is quiet.
    std::vector<std::thread> workers;
    for (int t = 0; t < threads_; ++t) {
        workers.emplace_back([&, t] {
            std::vector<char> buf(1 << 16);
            ThreadStats stats;
            epoll_event events[256];
            auto quietSince = Clock::now();
            const auto deadline = Clock::now() + std::chrono::seconds(5);
            // A worker stops after 150 ms without events, and any event starts that span anew. The
            // five-second limit ends the loop when a closed connection keeps reporting itself
            // readable.
            while (Clock::now() - quietSince < std::chrono::milliseconds(150) && Clock::now() < deadline) {
                const int n = epoll_wait(epolls_[t], events, 256, 10);
                if (n > 0) quietSince = Clock::now();
                for (int i = 0; i < n; ++i) {
                    auto* c = static_cast<Connection*>(events[i].data.ptr);
                    if (events[i].events & EPOLLOUT) c->flush();
                    readAll(*c, buf.data(), buf.size(), stats, [](std::string_view) {});
                }
            }
        });
    }
    for (auto& w : workers) w.join();
    // Messages that never came back would otherwise hold places in the window of the next
    // saturate().
    for (auto& c : connections_) c->outstanding = 0;
}

// Keeps up to window of its own messages under way on each connection, so the relay's speed sets
// the pace. With a window of 8, three echoes bring outstanding down to 5 and three new messages
// are queued. Nothing is counted during the warm-up, but the exchange already runs.
PhaseResult LoadSet::saturate(int window, double seconds, double warmupSeconds) {
    const auto start = Clock::now();
    const auto measureFrom = start + std::chrono::duration<double>(warmupSeconds);
    const auto end = measureFrom + std::chrono::duration<double>(seconds);
    std::vector<ThreadStats> stats(static_cast<std::size_t>(threads_));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads_; ++t) {
        workers.emplace_back([&, t] {
            ThreadStats& s = stats[static_cast<std::size_t>(t)];
            std::vector<char> buf(1 << 16);
            for (auto& c : connections_) {
                if (c->epoll != epolls_[t]) continue;
                for (; c->outstanding < window; ++c->outstanding) appendMessage(protocol_, *c, payloadBytes_);
                c->flush();
            }
            epoll_event events[512];
            std::uint64_t sample = 0;
            while (Clock::now() < end) {
                const int n = epoll_wait(epolls_[t], events, 512, 5);
                const auto now = Clock::now();
                const bool measuring = now >= measureFrom && now < end;
                const std::uint64_t ns = nowNs();
                for (int i = 0; i < n; ++i) {
                    auto* c = static_cast<Connection*>(events[i].data.ptr);
                    if (events[i].events & EPOLLOUT) c->flush();
                    readAll(*c, buf.data(), buf.size(), s, [&](std::string_view text) {
                        std::string_view sender;
                        std::uint64_t sent;
                        if (!readStamp(text, sender, sent)) return;
                        if (measuring) {
                            ++s.delivered;
                            // Every sixteenth counted message gives a latency sample, which keeps
                            // the list small at high rates.
                            if ((++sample & 15) == 0)
                                s.latencyNs.push_back(static_cast<std::uint32_t>(
                                    std::min<std::uint64_t>(ns - sent, 4000000000u)));
                        }
                        // Both members receive each message, but only the sender's own copy frees
                        // a place. This also runs outside the measured span, or the window would
                        // never empty and sending would stop.
                        if (sender == c->id) --c->outstanding;
                    });
                    if (c->closed) continue;
                    // Noted before the loop below, which fills the window and so erases the
                    // difference.
                    const bool refill = c->outstanding < window;
                    for (; c->outstanding < window; ++c->outstanding)
                        appendMessage(protocol_, *c, payloadBytes_);
                    // With write interest armed the socket was full, and its EPOLLOUT event will
                    // send the queue.
                    if (refill && !c->writeArmed) c->flush();
                }
            }
        });
    }
    for (auto& w : workers) w.join();
    auto result = summarize(stats, seconds);
    quiesce();
    return result;
}

// Sends by the clock whether or not answers return, so latency is seen at a chosen load. For
// 100,000 deliveries per second and 4 threads, each thread sends 12,500 messages per second. The
// window counter is not used.
PhaseResult LoadSet::paced(double deliveredPerSecond, double seconds, double warmupSeconds) {
    // Every message reaches both members of its room.
    const double sendsPerThread = deliveredPerSecond / 2.0 / threads_;
    const auto start = Clock::now();
    const auto measureFrom = start + std::chrono::duration<double>(warmupSeconds);
    const auto end = measureFrom + std::chrono::duration<double>(seconds);
    std::vector<ThreadStats> stats(static_cast<std::size_t>(threads_));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads_; ++t) {
        workers.emplace_back([&, t] {
            ThreadStats& s = stats[static_cast<std::size_t>(t)];
            std::vector<Connection*> mine;
            for (auto& c : connections_)
                if (c->epoll == epolls_[t]) mine.push_back(c.get());
            std::vector<char> buf(1 << 16);
            epoll_event events[512];
            std::uint64_t sent = 0;
            std::size_t next = 0;
            while (Clock::now() < end) {
                const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
                // Reckoned from the whole elapsed time, so a late pass catches up: 2 ms at 12,500
                // per second makes 25 messages due.
                const auto due = static_cast<std::uint64_t>(elapsed * sendsPerThread);
                for (; sent < due; ++sent) {
                    Connection* c = mine[next++ % mine.size()];
                    // The turn still counts as sent, so the load of a closed connection is not
                    // shifted to the others.
                    if (c->closed) continue;
                    appendMessage(protocol_, *c, payloadBytes_);
                    if (!c->writeArmed) c->flush();
                }
                // A timeout of 0 never sleeps, which keeps sends close to schedule at the cost of
                // a busy core per thread.
                const int n = epoll_wait(epolls_[t], events, 512, 0);
                const auto now = Clock::now();
                const bool measuring = now >= measureFrom && now < end;
                const std::uint64_t ns = nowNs();
                for (int i = 0; i < n; ++i) {
                    auto* c = static_cast<Connection*>(events[i].data.ptr);
                    if (events[i].events & EPOLLOUT) c->flush();
                    readAll(*c, buf.data(), buf.size(), s, [&](std::string_view text) {
                        std::string_view sender;
                        std::uint64_t sentAt;
                        // Arrivals outside the measured span are read and dropped. Here, unlike in
                        // saturate(), each counted message also gives a latency sample.
                        if (!measuring || !readStamp(text, sender, sentAt)) return;
                        ++s.delivered;
                        s.latencyNs.push_back(
                            static_cast<std::uint32_t>(std::min<std::uint64_t>(ns - sentAt, 4000000000u)));
                    });
                }
            }
        });
    }
    for (auto& w : workers) w.join();
    auto result = summarize(stats, seconds);
    quiesce();
    return result;
}

}  // namespace relayload
