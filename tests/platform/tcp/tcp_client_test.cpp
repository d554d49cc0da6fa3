#include "platform/tcp/tcp_client.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using platform::TcpClient;

namespace {

// A loopback listener on a free port; the test accepts and talks on it by hand.
class Listener {
public:
    explicit Listener(int backlog = 16) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed sin_port makes bind pick any free port; getsockname below reads back which
        // one it was.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        EXPECT_EQ(::listen(fd_, backlog), 0);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    // Accepted descriptors belong to the Listener and stay open until it goes. A test that wants
    // to end a stream calls shutdown and leaves the closing to this destructor.
    ~Listener() {
        for (int c : accepted_) ::close(c);
        ::close(fd_);
    }
    int port() const { return port_; }
    int accept() {
        pollfd p{fd_, POLLIN, 0};
        // Waits at most five seconds, so a client that never connects gives -1 instead of blocking
        // the test in accept.
        if (::poll(&p, 1, 5000) <= 0) return -1;
        int c = ::accept(fd_, nullptr, nullptr);
        accepted_.push_back(c);
        return c;
    }
    void closeListening() {
        ::close(fd_);
        // Forgetting the number keeps the destructor from closing it again, when it may already
        // belong to another socket.
        fd_ = -1;
    }

private:
    int fd_ = -1;
    int port_ = 0;
    std::vector<int> accepted_;
};

std::string receive(int fd, size_t want) {
    std::string got;
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (got.size() < want && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        // Polls in 50 ms slices so that the deadline is looked at again even when nothing arrives.
        if (::poll(&p, 1, 50) <= 0) continue;
        char buf[4096];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        // End of stream and errors both end the wait early, and the bytes received so far are
        // still returned.
        if (n <= 0) break;
        got.append(buf, size_t(n));
    }
    return got;
}

// Polls the client's non-blocking reads until `want` bytes came in.
std::string readUntil(TcpClient& c, size_t want, bool text = false) {
    std::string got;
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (got.size() < want && std::chrono::steady_clock::now() < deadline) {
        auto r = text ? c.readText() : c.read();
        // Data is taken before the closed flag is looked at, because a read may bring the last
        // bytes and the close together.
        got += r.data;
        if (r.closed) break;
        if (r.data.empty()) std::this_thread::sleep_for(1ms);
    }
    return got;
}

void sendAll(int fd, const std::string& s) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE would
    // end the whole test program.
    ASSERT_EQ(::send(fd, s.data(), s.size(), MSG_NOSIGNAL), ssize_t(s.size()));
}

// The port was free a moment ago and its listener is gone again, so a connect to it is refused at
// once rather than timing out.
int closedPort() {
    Listener l;
    int port = l.port();
    l.closeListening();
    return port;
}

}  // namespace

TEST(TcpClient, ConnectsWritesAndReadsWithoutWaiting) {
    Listener server;
    TcpClient client;
    ASSERT_EQ(client.connect("127.0.0.1", server.port(), 2s), std::nullopt);
    EXPECT_TRUE(client.connected());
    EXPECT_TRUE(client.noDelay());
    int peer = server.accept();
    ASSERT_GE(peer, 0);

    // Nothing has arrived: the read comes back at once, empty, still connected.
    auto nothing = client.read();
    EXPECT_EQ(nothing.data, "");
    EXPECT_FALSE(nothing.closed);
    EXPECT_FALSE(client.dataAvailable());

    const std::string sub = "__SUB__Tvorka|igrac__ENDSUB__";
    ASSERT_EQ(client.write(sub, 2s), std::nullopt);
    EXPECT_EQ(receive(peer, sub.size()), sub);

    const std::string frames = "__J2P__OV__J3K____J2P__Tu#x#0__J3K__";
    sendAll(peer, frames);
    EXPECT_EQ(readUntil(client, frames.size()), frames);
}

TEST(TcpClient, ReadsAreCappedAtTheBufferSize) {
    Listener server;
    TcpClient client;
    ASSERT_EQ(client.connect("127.0.0.1", server.port(), 2s), std::nullopt);
    int peer = server.accept();
    // With a cap of 2048, 5000 bytes need at least three reads, for example 2048 + 2048 + 904. TCP
    // may hand them over in smaller pieces, so the loop checks only the upper bound of each read
    // and then the joined text.
    sendAll(peer, std::string(5000, 'q'));
    // A read of nothing takes nothing and leaves the connection open.
    const auto none = client.read(0);
    EXPECT_EQ(none.data, "");
    EXPECT_FALSE(none.closed);
    EXPECT_TRUE(client.connected());
    std::string all;
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (all.size() < 5000 && std::chrono::steady_clock::now() < deadline) {
        auto r = client.read(2048);
        EXPECT_LE(r.data.size(), 2048u);
        all += r.data;
    }
    EXPECT_EQ(all, std::string(5000, 'q'));
}

TEST(TcpClient, TextKeepsACharacterSplitAcrossReads) {
    Listener server;
    TcpClient client;
    ASSERT_EQ(client.connect("127.0.0.1", server.port(), 2s), std::nullopt);
    int peer = server.accept();
    const std::string text = "__J2P__Ime|1|Đuro|3|5__J3K__";
    size_t cut = text.find("Đ") + 1;  // inside the two bytes of Đ
    // Đ starts at byte 13, so cut is 14 and the peer sends 14 bytes. Only the 13 before Đ may come
    // out, with its first byte held back. The second send completes it, which is why the rest is
    // counted from cut - 1.
    sendAll(peer, text.substr(0, cut));
    EXPECT_EQ(readUntil(client, cut - 1, true), text.substr(0, cut - 1));
    sendAll(peer, text.substr(cut));
    EXPECT_EQ(readUntil(client, text.size() - (cut - 1), true), text.substr(cut - 1));
}

TEST(TcpClient, StreamEndingInsideACharacterEndsWithAReplacement) {
    Listener server;
    TcpClient client;
    ASSERT_EQ(client.connect("127.0.0.1", server.port(), 2s), std::nullopt);
    int peer = server.accept();
    // C5 opens a two-byte character whose second byte never comes.
    sendAll(peer, "ab\xC5");
    ::shutdown(peer, SHUT_RDWR);
    // Asking for 100 bytes, more than will ever arrive, makes readUntil go on until the client
    // reports the close. The held byte comes out as U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(readUntil(client, 100, true), "ab\xEF\xBF\xBD");
    EXPECT_FALSE(client.connected());
}

TEST(TcpClient, PeerCloseIsSeenAndLaterWritesFail) {
    Listener server;
    TcpClient client;
    ASSERT_EQ(client.connect("127.0.0.1", server.port(), 2s), std::nullopt);
    int peer = server.accept();
    sendAll(peer, "bye");
    ::shutdown(peer, SHUT_RDWR);
    EXPECT_EQ(readUntil(client, 100), "bye");
    EXPECT_FALSE(client.connected());
    EXPECT_NE(client.write("x", 1s), std::nullopt);
    // A read after the close reports closed again, not an empty read on an open connection.
    EXPECT_TRUE(client.read().closed);
}

TEST(TcpClient, ConnectFailuresAreErrors) {
    struct Case {
        std::string host;
        int port;
    };
    // Covers a refused connection, ports outside 1 to 65535 on both sides, an empty host, and a
    // host name that has to be resolved before it is refused.
    const Case cases[] = {
        {"127.0.0.1", closedPort()}, {"127.0.0.1", 0}, {"127.0.0.1", 70000}, {"", -1},
        {"localhost", closedPort()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host + ":" + std::to_string(c.port));
        TcpClient client;
        auto err = client.connect(c.host, c.port, 1s);
        ASSERT_TRUE(err.has_value());
        EXPECT_FALSE(err->empty());
        EXPECT_FALSE(client.connected());
        // A failed connect must leave the client in the same state as a closed one: writes give an
        // error and reads report closed.
        EXPECT_NE(client.write("x", 100ms), std::nullopt);
        EXPECT_TRUE(client.read().closed);
    }
}

// With the listener's queue full, the handshake is never answered: connect has to give up.
TEST(TcpClient, ConnectGivesUpAtItsTimeout) {
    Listener server(0);
    std::vector<std::unique_ptr<TcpClient>> clients;
    bool timedOut = false;
    // The kernel decides how many connections fit in the queue, so the loop connects until one
    // attempt times out. Earlier attempts may succeed, but an error of another kind fails the
    // test.
    for (int i = 0; i < 16 && !timedOut; ++i) {
        auto c = std::make_unique<TcpClient>();
        auto before = std::chrono::steady_clock::now();
        auto err = c->connect("127.0.0.1", server.port(), 150ms);
        // The bound is far above the 150 ms timeout to allow for a busy machine, yet far below the
        // time the kernel itself would go on retrying.
        EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
        if (err) {
            timedOut = err->find("timed out") != std::string::npos;
            EXPECT_TRUE(timedOut) << *err;
        }
        // Successful clients are kept alive so that their connections go on filling the queue.
        clients.push_back(std::move(c));
    }
    EXPECT_TRUE(timedOut);
}

TEST(TcpClient, WriteGivesUpAtItsTimeoutWhenThePeerDoesNotRead) {
    Listener server;
    TcpClient client;
    ASSERT_EQ(client.connect("127.0.0.1", server.port(), 2s), std::nullopt);
    ASSERT_GE(server.accept(), 0);  // accepted, never read
    // 64 MiB is more than the socket buffers on both sides are expected to hold, so the write
    // stalls partway and has to run into its timeout.
    const std::string big(64 * 1024 * 1024, 'z');
    auto before = std::chrono::steady_clock::now();
    auto err = client.write(big, 200ms);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 3s);
    ASSERT_TRUE(err.has_value());
    EXPECT_NE(err->find("timed out"), std::string::npos) << *err;
    // Part of it went out: the connection is closed rather than left mid-frame.
    EXPECT_FALSE(client.connected());
    EXPECT_EQ(client.write("next", 200ms), std::optional<std::string>("not connected"));
}

TEST(TcpClient, ReconnectReplacesTheConnection) {
    Listener first, second;
    TcpClient client;
    ASSERT_EQ(client.connect("127.0.0.1", first.port(), 2s), std::nullopt);
    int a = first.accept();
    ASSERT_EQ(client.connect("127.0.0.1", second.port(), 2s), std::nullopt);
    // Taking the second connection from the other listener shows that the same client object now
    // talks to a new peer; the write below must reach b and not a.
    int b = second.accept();
    ASSERT_EQ(client.write("novo", 1s), std::nullopt);
    EXPECT_EQ(receive(b, 4), "novo");
    EXPECT_EQ(receive(a, 1), "");  // the old connection was closed
    client.close();
    EXPECT_FALSE(client.connected());
    client.close();  // twice is harmless
}

// The relay writes its echoes before it reads on, and drops a connection whose write fails, with
// whatever it had not read yet. A client that closes with echoes still unread makes the kernel
// reset the connection, and the relay's next write fails before it reads the last frame.
TEST(TcpClient, TheLastFrameBeforeACloseReachesAPeerThatWritesFirst) {
    Listener server;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        TcpClient client;
        ASSERT_EQ(client.connect("127.0.0.1", server.port(), 2s), std::nullopt);
        const int peer = server.accept();
        ASSERT_GE(peer, 0);
        sendAll(peer, std::string(8192, 'e'));  // echoes the client never reads
        std::string got;
        bool echoWent = false;
        std::thread relay([&] {
            pollfd p{peer, POLLRDHUP, 0};
            ::poll(&p, 1, 5000);
            echoWent = ::send(peer, "echo", 4, MSG_NOSIGNAL) == 4;
            if (!echoWent) return;
            got = receive(peer, 1 << 20);
            ::shutdown(peer, SHUT_RDWR);
        });
        ASSERT_EQ(client.write("IZ#me#0", 1s), std::nullopt);
        client.closeAfterPeer(2s);
        relay.join();
        EXPECT_FALSE(client.connected());
        EXPECT_TRUE(echoWent);
        EXPECT_EQ(got, "IZ#me#0");
    }
}

// A peer that never closes its end holds the close only until the time-out.
TEST(TcpClient, ClosingAfterThePeerGivesUpAtItsTimeout) {
    Listener server;
    TcpClient client;
    ASSERT_EQ(client.connect("127.0.0.1", server.port(), 2s), std::nullopt);
    const int peer = server.accept();
    ASSERT_GE(peer, 0);
    client.closeAfterPeer(100ms);
    EXPECT_FALSE(client.connected());
    EXPECT_EQ(receive(peer, 1), "");  // the peer sees the end of the stream
}
