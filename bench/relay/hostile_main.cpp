// kviz-relay-hostile: loopback load driver for what a few misbehaving clients may cost everyone
// else. Starts its own relay (or the one named with --relay, to compare builds) and is bounded in
// connections and time.
//
//   pr-flood  a full lobby, flooders sending the online-list request "PR" in bursts of 4,000, and
//             a playing pair whose room-message latency is measured, first without the flood and
//             then with it.
//   readers   readers that stop reading (or read a trickle) and readers that read, each in a room
//             with a sender of large frames: the relay's peak memory, and whether the readers
//             that read got every frame.
//   crowd     many lobby senders, each within its publish limit, sending one player addressed
//             messages while the player reads its lobby at the game's pace: how late a friend's
//             invitations come, what the player was sent, and whether it kept its connection.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/relay/command_line.hpp"
#include "bench/relay/server_process.hpp"
#include "platform/wire/frame_parser.hpp"
#include "platform/wire/frames.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Settings {
    std::string mode;
    std::string relayBinary = KVIZ_RELAY_BINARY;
    double seconds = 5;
    // pr-flood
    int lobby = 10000;
    int idBytes = 26;
    int flooders = 10;
    int burst = 4000;
    // readers
    int stalled = 300;
    int reading = 20;
    int frameBytes = 60 * 1024;
    double framesPerSecond = 5;  // per sender
    bool trickle = false;
    // crowd
    int senders = 50;
    int addresses = 50;  // the crowd's loopback addresses, 127.0.0.10 on
    int messageBytes = 390;
    double messagesPerSecond = 10;  // per sender
    int paceMs = 50;                // the player reads one 2 kB piece this often (the hub: 50 ms)
};

const char* kUsage =
    "usage: kviz-relay-hostile pr-flood [--lobby N] [--id-bytes B] [--flooders F] [--burst K] [--seconds S]\n"
    "       kviz-relay-hostile readers [--stalled N] [--reading N] [--frame-bytes B] [--rate FRAMES/S]\n"
    "                                  [--trickle] [--seconds S]\n"
    "       kviz-relay-hostile crowd [--senders N] [--addresses N] [--message-bytes B] [--rate MESSAGES/S]\n"
    "                                [--pace MS] [--seconds S]\n"
    "       any: [--relay PATH]\n";

using relayload::readNumber;

bool parse(int argc, char** argv, Settings& s) {
    if (argc < 2) return false;
    s.mode = argv[1];
    if (s.mode != "pr-flood" && s.mode != "readers" && s.mode != "crowd") return false;
    if (s.mode == "crowd") s.seconds = 20;
    for (int i = 2; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--trickle") {
            s.trickle = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        double n = 0;
        if (flag == "--relay") {
            s.relayBinary = v;
        } else if (flag == "--seconds" && readNumber(v, 1, 60, n)) {
            s.seconds = n;
        } else if (flag == "--lobby" && readNumber(v, 0, 15000, n)) {
            s.lobby = static_cast<int>(n);
        } else if (flag == "--id-bytes" && readNumber(v, 8, 64, n)) {
            s.idBytes = static_cast<int>(n);
        } else if (flag == "--flooders" && readNumber(v, 0, 100, n)) {
            s.flooders = static_cast<int>(n);
        } else if (flag == "--burst" && readNumber(v, 1, 10000, n)) {
            s.burst = static_cast<int>(n);
        } else if (flag == "--stalled" && readNumber(v, 0, 2000, n)) {
            s.stalled = static_cast<int>(n);
        } else if (flag == "--reading" && readNumber(v, 1, 500, n)) {
            s.reading = static_cast<int>(n);
        } else if (flag == "--frame-bytes" && readNumber(v, 64, 60 * 1024, n)) {
            s.frameBytes = static_cast<int>(n);
        } else if (flag == "--rate" && readNumber(v, 0.1, 100, n)) {
            s.framesPerSecond = n;
            s.messagesPerSecond = n;
        } else if (flag == "--senders" && readNumber(v, 1, 2000, n)) {
            s.senders = static_cast<int>(n);
        } else if (flag == "--addresses" && readNumber(v, 1, 240, n)) {
            s.addresses = static_cast<int>(n);
        } else if (flag == "--message-bytes" && readNumber(v, 40, 4000, n)) {
            s.messageBytes = static_cast<int>(n);
        } else if (flag == "--pace" && readNumber(v, 1, 5000, n)) {
            s.paceMs = static_cast<int>(n);
        } else {
            return false;
        }
    }
    return true;
}

// `from`, when given, is a loopback address of the client's own (127.0.0.2 and so on).
int connectRelay(unsigned short port, int receiveBuffer = 0, const char* from = nullptr) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (receiveBuffer > 0) setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    if (from != nullptr) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &local.sin_addr);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            ::close(fd);
            return -1;
        }
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

// Loops because send() may take only part of the bytes. MSG_NOSIGNAL turns a write to a closed
// connection into an error return, where SIGPIPE would end the whole driver. On false, some of the
// bytes may already have gone out.
bool sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// paddedId("p", 7, 26) gives "p", 24 zeros and "7". When prefix and digits already fill the
// length, max() yields 0 and the ID is left uncut, so IDs stay distinct at the price of being
// longer.
std::string paddedId(const std::string& prefix, int n, int bytes) {
    std::string digits = std::to_string(n);
    return prefix +
           std::string(static_cast<std::size_t>(std::max(
                           0, bytes - static_cast<int>(prefix.size()) - static_cast<int>(digits.size()))),
                       '0') +
           digits;
}

// The limits must leave room for the largest online list: 15,001 IDs of 64 bytes with a separator
// each come to about 975 kB, well under the 4 MiB allowed for one frame.
wire::FrameParser clientParser() {
    wire::ParserLimits limits;
    limits.subscribeFrames = false;
    limits.maxFrame = 4 << 20;
    limits.maxBuffered = 64 << 20;
    return wire::FrameParser(limits);
}

// A connection read by the driver: frames counted, bodies handed to a callback.
struct Reader {
    int fd = -1;
    wire::FrameParser parser = clientParser();
    std::uint64_t frames = 0;
    bool closed = false;

    // Reads until the socket would block or the peer is gone, and never waits. Use the body only
    // inside the callback, since the frame it comes from is dropped on the next pass.
    template <class OnFrame>
    void readAvailable(OnFrame&& onFrame) {
        char buf[65536];
        for (;;) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
            // Zero means the peer closed in good order. An interrupted call is not a close; it
            // returns below, and the next poll brings the reader back. Only the flag is set here,
            // and the owner still has to close the descriptor.
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                closed = true;
                return;
            }
            if (n < 0) return;
            parser.feed(std::string_view(buf, static_cast<std::size_t>(n)));
            // One read can hold several frames or just a piece of one, so the parser is emptied
            // after each feed and keeps any unfinished rest for the next.
            while (auto f = parser.next()) {
                ++frames;
                onFrame(f->body);
            }
        }
    }
};

// Polls readers until `stop`, calling readAvailable on each ready one.
template <class OnFrame>
void pollReaders(std::vector<Reader*>& readers, const std::atomic<bool>& stop, OnFrame&& onFrame) {
    std::vector<pollfd> fds;
    while (!stop) {
        fds.clear();
        // poll() skips entries with a negative descriptor. Closed readers therefore keep their
        // slot, so fds[i] still belongs to readers[i], and they do not wake the loop again and
        // again.
        for (Reader* r : readers) fds.push_back(pollfd{r->closed ? -1 : r->fd, POLLIN, 0});
        // The 20 ms timeout bounds how long a raised stop flag goes unnoticed when no data
        // arrives.
        if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
        for (std::size_t i = 0; i < fds.size(); ++i)
            if (fds[i].revents)
                readers[i]->readAvailable([&](std::string_view body) { onFrame(*readers[i], body); });
    }
}

// Lobby count as the relay reports it, through a "BR" round trip.
int lobbyCount(int fd) {
    // The result stays -1 when the request cannot be sent, the relay closes, or five seconds pass
    // without an answer. The caller's "less than" test treats that as a lobby that is not full
    // yet.
    if (!sendAll(fd, wire::encodeMessage("BR"))) return -1;
    Reader r;
    r.fd = fd;
    int count = -1;
    const auto deadline = Clock::now() + 5s;
    while (count < 0 && Clock::now() < deadline && !r.closed) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        r.readAvailable([&](std::string_view body) {
            // An answer such as "BR|12" yields 12; other frames that arrive on the connection are
            // passed over.
            if (body.rfind("BR|", 0) == 0) count = std::atoi(std::string(body.substr(3)).c_str());
        });
    }
    return count;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// The steady clock cannot jump when the wall time is set. The stamps are compared only inside this
// process, where sender and receiver read the same clock.
std::uint64_t nowNs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
}

// ---- pr-flood -----------------------------------------------------------------------------------

struct LatencyResult {
    // One entry per message that reached the second member, so a size below sent means messages
    // are missing.
    std::vector<double> ms;
    int sent = 0;
};

// The calling thread sends a stamped message from a every 10 ms, while a second thread polls both
// connections and takes the time when the message reaches b. Both readers must be connected and
// subscribed to the same room beforehand.
LatencyResult measurePair(Reader& a, Reader& b, double seconds) {
    LatencyResult result;
    std::atomic<bool> stop{false};
    std::vector<Reader*> both = {&a, &b};
    std::thread reader([&] {
        pollReaders(both, stop, [&](Reader& r, std::string_view body) {
            // Connection a is read too, so that data sent to it does not pile up, but only
            // arrivals at b count. The prefix is six characters long, which is why the stamp
            // starts at substr(6).
            if (&r != &b || body.rfind("1m#pA#", 0) != 0) return;
            const auto sentAt = std::strtoull(std::string(body.substr(6)).c_str(), nullptr, 10);
            result.ms.push_back(static_cast<double>(nowNs() - sentAt) / 1e6);
        });
    });
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    auto next = Clock::now();
    while (Clock::now() < end) {
        sendAll(a.fd, wire::encodeMessage("1m#pA#" + std::to_string(nowNs())));
        // Counted whether or not the send worked, so a broken connection shows up as undelivered
        // messages.
        ++result.sent;
        // The schedule advances from its own last value and not from the current time. After a
        // slow send, sleep_until() returns at once and the missed messages follow, which keeps the
        // average rate.
        next += 10ms;
        std::this_thread::sleep_until(next);
    }
    // Late frames still count: the relay may hold them back for seconds.
    const auto grace = Clock::now() + 10s;
    while (static_cast<int>(result.ms.size()) < result.sent && Clock::now() < grace)
        std::this_thread::sleep_for(20ms);
    stop = true;
    // The thread writes into result and uses both readers by reference, so it has to end before
    // the function returns.
    reader.join();
    return result;
}

void printLatency(const char* phase, const LatencyResult& r) {
    std::printf("%-13s room messages: %d sent, %zu delivered, p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", phase,
                r.sent, r.ms.size(), percentile(r.ms, 0.5), percentile(r.ms, 0.99),
                r.ms.empty() ? 0.0 : *std::max_element(r.ms.begin(), r.ms.end()));
    std::fflush(stdout);
}

// Fills the lobby, measures the pair in peace, starts the flood and measures again, so the two
// latency lines differ only by the flood. Missing the target changes the printed verdict and not
// the return value; 1 is returned only when the lobby cannot be built.
int runPrFlood(const Settings& s, relayload::ServerProcess& relay) {
    const unsigned short port = relay.port();
    std::vector<int> crowd;
    for (int i = 0; i < s.lobby; ++i) {
        const int fd = connectRelay(port);
        if (fd < 0 || !sendAll(fd, wire::encodeSubscribe("Tvorka", paddedId("p", i, s.idBytes)))) {
            std::fprintf(stderr, "lobby connection %d failed\n", i);
            return 1;
        }
        crowd.push_back(fd);
    }
    const int probe = connectRelay(port);
    // The probe joins the same lobby, hence the s.lobby + 1 in the wait below. Subscriptions take
    // effect some time after they are sent, so the count is asked for until it is reached; after
    // 30 seconds the run goes on with whoever is there.
    sendAll(probe, wire::encodeSubscribe("Tvorka", "probe"));
    const auto deadline = Clock::now() + 30s;
    while (lobbyCount(probe) < s.lobby + 1 && Clock::now() < deadline) std::this_thread::sleep_for(50ms);

    Reader a, b;
    a.fd = connectRelay(port);
    b.fd = connectRelay(port);
    sendAll(a.fd, wire::encodeSubscribe("pApB", "pA"));
    sendAll(b.fd, wire::encodeSubscribe("pApB", "pB"));
    // Gives the relay time to take in both subscriptions, as a message sent before b is in the
    // room would not reach it.
    std::this_thread::sleep_for(100ms);
    // The list size is reckoned as ID plus one separator: 10,001 entries of 27 bytes make about
    // 270 kB.
    std::printf("lobby of %d IDs of %d bytes (one online list about %d kB), relay RSS %.1f MB\n", s.lobby + 1,
                s.idBytes, (s.lobby + 1) * (s.idBytes + 1) / 1000, relay.residentMegabytes());
    printLatency("no flood:", measurePair(a, b, s.seconds));

    // Flooders: bursts of "PR" as fast as the relay takes them, reconnecting when it closes one.
    std::atomic<bool> stop{false};
    std::atomic<std::uint64_t> answers{0}, reconnects{0}, requests{0};
    std::thread flood([&] {
        std::vector<Reader> flooders(static_cast<std::size_t>(s.flooders));
        auto open = [&](Reader& f, int i) {
            // A fresh Reader also means a fresh parser, so half a frame from the old connection
            // cannot corrupt the new stream. The assignment forgets the old descriptor, so it has
            // to be closed before open() is called again.
            f = Reader{};
            f.fd = connectRelay(port);
            sendAll(f.fd, wire::encodeSubscribe("Tvorka", "flood" + std::to_string(i)));
        };
        for (int i = 0; i < s.flooders; ++i) open(flooders[static_cast<std::size_t>(i)], i);
        std::string burst;
        for (int i = 0; i < s.burst; ++i) burst += wire::encodeMessage("PR");
        while (!stop) {
            for (int i = 0; i < s.flooders; ++i) {
                Reader& f = flooders[static_cast<std::size_t>(i)];
                // Taking the answers in each round makes the flooders clients that do read, and it
                // is also where a close by the relay is noticed.
                f.readAvailable([&](std::string_view body) {
                    if (body.rfind("PR|", 0) == 0) ++answers;
                });
                if (f.closed) {
                    ::close(f.fd);
                    open(f, i);
                    ++reconnects;
                }
                pollfd p{f.fd, POLLOUT, 0};
                // A timeout of 0 only asks whether there is room, so one flooder with a full
                // socket does not hold up the others.
                if (::poll(&p, 1, 0) > 0 && (p.revents & POLLOUT)) {
                    const ssize_t n = ::send(f.fd, burst.data(), burst.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                    // Worked out from the bytes the kernel accepted and rounded down to whole
                    // messages, hence the "about" in the report.
                    if (n > 0) requests += static_cast<std::uint64_t>(n) / wire::encodeMessage("PR").size();
                }
            }
            std::this_thread::sleep_for(5ms);
        }
        for (auto& f : flooders) ::close(f.fd);
    });
    // Lets the flooders connect and send their first bursts, so the second measurement does not
    // begin in calm.
    std::this_thread::sleep_for(500ms);
    const double cpuBefore = relay.cpuSeconds();
    const auto result = measurePair(a, b, s.seconds);
    const double cpu = relay.cpuSeconds() - cpuBefore;
    // The flag goes up only after measurePair() has returned, so the flood also runs through its
    // wait for late frames.
    stop = true;
    flood.join();
    printLatency("with flood:", result);
    std::printf(
        "flood: %d connections sent about %llu \"PR\", got %llu answers, reconnected %llu times; relay "
        "CPU %.0f%%, RSS %.1f MB (peak %.1f MB)\n",
        s.flooders, static_cast<unsigned long long>(requests.load()),
        static_cast<unsigned long long>(answers.load()), static_cast<unsigned long long>(reconnects.load()),
        cpu / s.seconds * 100, relay.residentMegabytes(), relay.peakResidentMegabytes());
    std::printf("%s\n", relay.relayCounters().c_str());
    const double p99 = percentile(result.ms, 0.99);
    // The percentile knows only delivered messages, and is 0 when there are none. Without this
    // test, a relay that dropped the slow messages would meet the target.
    const bool all = static_cast<int>(result.ms.size()) == result.sent;
    std::printf("target: room-message p99 < 10 ms with the flood running: %.2f ms -> %s\n", p99,
                p99 < 10 && all ? "met" : "NOT MET");
    // The crowd stays connected until the figures have been taken, so the memory reported includes
    // the full lobby.
    for (int fd : crowd) ::close(fd);
    ::close(probe);
    ::close(a.fd);
    ::close(b.fd);
    return 0;
}

// ---- readers ------------------------------------------------------------------------------------

std::string roomMember(char side, int i) {
    // Sender 3 is "s3" and its reader "r3", so their room is "s3r3". The send loop builds the
    // sender's ID again from the same index.
    std::string id(1, side);
    id += std::to_string(i);
    return id;
}

// Index i means the same room in senders, receivers and sent. Rooms below s.stalled have a reader
// that stalls, and the rest have one that reads. Three threads share the work: this one sends, one
// drains the sockets that are to be read, and one samples the relay's memory.
int runReaders(const Settings& s, relayload::ServerProcess& relay) {
    const unsigned short port = relay.port();
    const int rooms = s.stalled + s.reading;
    // Sized once and never resized, because the drain thread holds pointers to the elements.
    std::vector<Reader> senders(static_cast<std::size_t>(rooms)), receivers(static_cast<std::size_t>(rooms));
    for (int i = 0; i < rooms; ++i) {
        const bool stalled = i < s.stalled;
        const std::string a = roomMember('s', i), b = roomMember('r', i);
        Reader& sender = senders[static_cast<std::size_t>(i)];
        Reader& receiver = receivers[static_cast<std::size_t>(i)];
        sender.fd = connectRelay(port);
        // A small receive window keeps the kernel's part of a stalled reader's backlog small, so
        // what piles up is the relay's own.
        receiver.fd = connectRelay(port, stalled ? 64 * 1024 : 0);
        if (sender.fd < 0 || receiver.fd < 0) {
            std::fprintf(stderr, "connection %d failed\n", i);
            return 1;
        }
        sendAll(sender.fd, wire::encodeSubscribe(a + b, a));
        sendAll(receiver.fd, wire::encodeSubscribe(a + b, b));
    }
    std::this_thread::sleep_for(300ms);
    std::printf(
        "%d rooms: %d readers that %s, %d that read; senders send %d-byte frames at %.1f/s each, "
        "relay RSS %.1f MB\n",
        rooms, s.stalled, s.trickle ? "read a trickle (100 bytes/s)" : "stop reading", s.reading,
        s.frameBytes, s.framesPerSecond, relay.residentMegabytes());
    std::fflush(stdout);

    std::atomic<bool> stop{false};
    std::vector<Reader*> read;
    // The senders are drained in every room, or they would become stalled readers themselves as
    // soon as the relay sent them anything.
    for (auto& r : senders) read.push_back(&r);
    for (int i = s.stalled; i < rooms; ++i) read.push_back(&receivers[static_cast<std::size_t>(i)]);
    std::thread drain([&] { pollReaders(read, stop, [](Reader&, std::string_view) {}); });
    std::atomic<double> peak{0};
    std::thread monitor([&] {
        while (!stop) {
            // Samples every 50 ms can miss a short peak, so the report sets the process's own
            // high-water mark beside this value, and the target is judged by that mark.
            peak = std::max(peak.load(), relay.residentMegabytes());
            std::this_thread::sleep_for(50ms);
        }
    });

    std::vector<std::uint64_t> sent(static_cast<std::size_t>(rooms), 0);
    // The 32 bytes leave room for what goes around the payload; the text in front of it takes at
    // most 12, as in "1fill#s2499#". parse() accepts no frame size below 64, so the subtraction
    // cannot go below zero.
    const std::string payload(static_cast<std::size_t>(s.frameBytes) - 32, 'f');
    const auto end = Clock::now() + std::chrono::duration<double>(s.seconds);
    auto next = Clock::now();
    auto nextTrickle = Clock::now();
    while (Clock::now() < end) {
        for (int i = 0; i < rooms; ++i) {
            const std::string id = roomMember('s', i);
            // Only frames handed over whole are counted. The send blocks, so a relay that stops
            // taking data from one sender delays the round for all rooms.
            if (sendAll(senders[static_cast<std::size_t>(i)].fd,
                        wire::encodeMessage("1fill#" + id + "#" + payload)))
                ++sent[static_cast<std::size_t>(i)];
        }
        if (s.trickle && Clock::now() >= nextTrickle) {
            // These bytes go straight from the socket to a scrap buffer. The stalled receivers are
            // not in the drain list, so their frame counters and closed flags stay untouched and
            // no result may be read from them.
            for (int i = 0; i < s.stalled; ++i) {
                char buf[100];
                (void)::recv(receivers[static_cast<std::size_t>(i)].fd, buf, sizeof buf, MSG_DONTWAIT);
            }
            nextTrickle += 1s;
        }
        // At 5 frames per second the rounds are 200 ms apart, counted from the schedule so that a
        // slow round is caught up.
        next +=
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / s.framesPerSecond));
        std::this_thread::sleep_until(next);
    }
    // The readers that read must get every frame their sender sent.
    const auto grace = Clock::now() + 10s;
    auto missing = [&] {
        std::uint64_t m = 0;
        // Stalled rooms are left out, being behind by design. The min() keeps the unsigned
        // difference from wrapping to a huge number should a reader count more frames than were
        // sent.
        for (int i = s.stalled; i < rooms; ++i)
            m += sent[static_cast<std::size_t>(i)] -
                 std::min(sent[static_cast<std::size_t>(i)], receivers[static_cast<std::size_t>(i)].frames);
        return m;
    };
    while (missing() > 0 && Clock::now() < grace) std::this_thread::sleep_for(50ms);
    // Both helper loops end only on this flag, and they must be joined before the descriptors are
    // closed further down.
    stop = true;
    drain.join();
    monitor.join();

    // A stalled reader's close waits behind the data it never read; the relay's counters tell.
    int readingCut = 0;
    for (int i = s.stalled; i < rooms; ++i)
        readingCut += receivers[static_cast<std::size_t>(i)].closed ? 1 : 0;
    std::uint64_t readingSent = 0;
    for (int i = s.stalled; i < rooms; ++i) readingSent += sent[static_cast<std::size_t>(i)];
    std::printf(
        "relay peak RSS %.1f MB (VmHWM %.1f MB), now %.1f MB; readers that read: %d cut, %llu of %llu "
        "frames missing\n",
        peak.load(), relay.peakResidentMegabytes(), relay.residentMegabytes(), readingCut,
        static_cast<unsigned long long>(missing()), static_cast<unsigned long long>(readingSent));
    std::printf("%s\n", relay.relayCounters().c_str());
    const double hwm = relay.peakResidentMegabytes();
    std::printf("target: under 200 MB with every frame to the readers that read: %.1f MB -> %s\n", hwm,
                hwm < 200 && missing() == 0 && readingCut == 0 ? "met" : "NOT MET");
    for (auto& r : senders) ::close(r.fd);
    for (auto& r : receivers) ::close(r.fd);
    return 0;
}

// ---- crowd --------------------------------------------------------------------------------------

int runCrowd(const Settings& s, relayload::ServerProcess& relay) {
    const unsigned short port = relay.port();
    Reader victim;
    victim.fd = connectRelay(port);
    const int inviter = connectRelay(port, 0, "127.0.0.2");
    std::vector<int> crowd;
    for (int i = 0; i < s.senders; ++i) {
        const std::string from = "127.0.0." + std::to_string(10 + i % s.addresses);
        const int fd = connectRelay(port, 0, from.c_str());
        if (fd < 0 || !sendAll(fd, wire::encodeSubscribe("Tvorka", "c" + std::to_string(i)))) {
            std::fprintf(stderr, "crowd connection %d failed\n", i);
            return 1;
        }
        crowd.push_back(fd);
    }
    if (victim.fd < 0 || inviter < 0) {
        std::fprintf(stderr, "player connections failed\n");
        return 1;
    }
    sendAll(victim.fd, wire::encodeSubscribe("Tvorka", "victim"));
    sendAll(inviter, wire::encodeSubscribe("Tvorka", "friend"));
    const auto ready = Clock::now() + 30s;
    while (lobbyCount(inviter) < s.senders + 2 && Clock::now() < ready) std::this_thread::sleep_for(50ms);
    std::printf(
        "%d senders on %d addresses, each %.0f messages of %d bytes a second for %.0f s to one player, "
        "who reads one 2 kB piece every %d ms; a friend invites it every 3 s\n",
        s.senders, std::min(s.addresses, s.senders), s.messagesPerSecond, s.messageBytes, s.seconds,
        s.paceMs);
    std::fflush(stdout);

    // The player: one 2 kB read per pace, as the game's lobby poll does.
    std::atomic<bool> stop{false};
    std::atomic<std::uint64_t> bytes{0};
    std::vector<double> delays;
    std::mutex delaysMutex;
    std::thread player([&] {
        char piece[2048];
        while (!stop && !victim.closed) {
            const ssize_t n = ::recv(victim.fd, piece, sizeof piece, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                victim.closed = true;
                break;
            }
            if (n > 0) {
                bytes += static_cast<std::uint64_t>(n);
                victim.parser.feed(std::string_view(piece, static_cast<std::size_t>(n)));
                while (auto f = victim.parser.next()) {
                    if (f->body.rfind("GmZ|friend|victim|", 0) != 0) continue;
                    const auto sentAt = std::strtoull(std::string(f->body.substr(18)).c_str(), nullptr, 10);
                    std::lock_guard lock(delaysMutex);
                    delays.push_back(static_cast<double>(nowNs() - sentAt) / 1e6);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(s.paceMs));
        }
    });

    std::vector<std::string> texts;
    for (int i = 0; i < s.senders; ++i) {
        std::string text = "GmZ|c" + std::to_string(i) + "|victim|";
        text += std::string(
                    static_cast<std::size_t>(std::max(1, s.messageBytes - static_cast<int>(text.size()) - 2)),
                    'n') +
                "|1";
        texts.push_back(std::move(text));
    }
    int invitations = 0;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(s.seconds);
    auto next = start, nextInvitation = start + 1s;
    const auto invitationEvery = 3s;  // a player inviting, withdrawing, inviting again
    const auto step =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / s.messagesPerSecond));
    while (Clock::now() < end) {
        for (int i = 0; i < s.senders; ++i)
            sendAll(crowd[static_cast<std::size_t>(i)],
                    wire::encodeMessage(texts[static_cast<std::size_t>(i)]));
        if (Clock::now() >= nextInvitation) {
            sendAll(inviter, wire::encodeMessage("GmZ|friend|victim|" + std::to_string(nowNs()) + "|2"));
            ++invitations;
            nextInvitation += invitationEvery;
        }
        next += step;
        std::this_thread::sleep_until(next);
    }
    // One more once the flood is over; late invitations still count.
    sendAll(inviter, wire::encodeMessage("GmZ|friend|victim|" + std::to_string(nowNs()) + "|2"));
    ++invitations;
    const auto grace = Clock::now() + 120s;
    auto received = [&] {
        std::lock_guard lock(delaysMutex);
        return static_cast<int>(delays.size());
    };
    while (received() < invitations && !victim.closed && Clock::now() < grace)
        std::this_thread::sleep_for(50ms);
    stop = true;
    player.join();
    const std::uint64_t crowdBytes = static_cast<std::uint64_t>(s.senders) *
                                     static_cast<std::uint64_t>(s.messageBytes) *
                                     static_cast<std::uint64_t>(s.messagesPerSecond * s.seconds);
    std::lock_guard lock(delaysMutex);
    std::printf(
        "invitations: %d sent, %zu arrived, delay p50 %.0f ms, max %.0f ms; the player read %.1f kB (the "
        "crowd "
        "sent %.1f MB); player's connection %s\n",
        invitations, delays.size(), percentile(delays, 0.5),
        delays.empty() ? 0.0 : *std::max_element(delays.begin(), delays.end()),
        static_cast<double>(bytes.load()) / 1000, static_cast<double>(crowdBytes) / 1e6,
        victim.closed ? "CUT" : "kept");
    std::printf("%s\n", relay.relayCounters().c_str());
    const double worst = delays.empty() ? 1e9 : *std::max_element(delays.begin(), delays.end());
    const bool all = static_cast<int>(delays.size()) == invitations;
    std::printf("target: every invitation within 3 s, the connection kept: max %.0f ms -> %s\n", worst,
                all && worst < 3000 && !victim.closed ? "met" : "NOT MET");
    for (int fd : crowd) ::close(fd);
    ::close(inviter);
    ::close(victim.fd);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!parse(argc, argv, s)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    relayload::ServerProcess relay;
    std::string error;
    if (!relay.startRelay(s.relayBinary, -1, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (s.mode == "crowd") return runCrowd(s, relay);
    return s.mode == "pr-flood" ? runPrFlood(s, relay) : runReaders(s, relay);
}
