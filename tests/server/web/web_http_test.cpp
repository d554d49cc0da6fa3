// The HTTP layer against clients that misbehave: pipelining, oversized requests, slow headers,
// many connections from one address, and a second server on a taken port.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/web/web_server.hpp"

using namespace webtest;

namespace {

using Clock = std::chrono::steady_clock;

// One raw client connection to the server under test.
class Client {
public:
    explicit Client(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~Client() {
        if (fd_ >= 0) ::close(fd_);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool connected() const { return fd_ >= 0; }

    bool send(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Reads until `replies` whole replies have come, the server closes, or `waitMs` passes; the
    // bodies in order.
    std::vector<HttpReply> read(std::size_t replies, int waitMs = 5000) {
        std::vector<HttpReply> out;
        auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
        while (out.size() < replies) {
            takeWhole(out);
            if (out.size() >= replies || !fill(deadline)) break;
        }
        takeWhole(out);
        return out;
    }

    // True when the server closes the connection within `waitMs` (anything it sends is dropped).
    bool closedWithin(int waitMs) {
        auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
        while (fill(deadline)) buffer_.clear();
        return closed_;
    }

private:
    bool fill(Clock::time_point deadline) {
        if (closed_) return false;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
        char buf[16384];
        ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) {
            closed_ = true;
            return false;
        }
        buffer_.append(buf, static_cast<std::size_t>(n));
        return true;
    }

    void takeWhole(std::vector<HttpReply>& out) {
        for (;;) {
            auto end = buffer_.find("\r\n\r\n");
            if (end == std::string::npos || buffer_.rfind("HTTP/1.1 ", 0) != 0) return;
            auto at = buffer_.find("Content-Length: ");
            if (at == std::string::npos || at > end) return;
            std::size_t length = std::stoul(buffer_.substr(at + 16));
            if (buffer_.size() < end + 4 + length) return;
            HttpReply r;
            r.status = std::atoi(buffer_.c_str() + 9);
            r.body = buffer_.substr(end + 4, length);
            out.push_back(r);
            buffer_.erase(0, end + 4 + length);
        }
    }

    int fd_ = -1;
    std::string buffer_;
    bool closed_ = false;
};

std::string getRequest(const std::string& target, bool close = false) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + (close ? "Connection: close\r\n" : "") +
           "\r\n";
}

std::string statisticsTarget(const std::string& id) {
    return "/getStatistika.php?ID=" + id + "&h=" + md5Hex(id + WebServer::kKey);
}

}  // namespace

TEST(WebHttp, PipelinedRequestsAreAllAnsweredInOrder) {
    WebServer s;
    Game g(s);
    g.makeUser("Prvi");
    ASSERT_EQ(g.start("Prvi", "s"), "OK");
    g.makeUser("Drugi");
    // Ten requests in one write: reads, writes that wait on a commit, an unknown path.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {statisticsTarget("Prvi"), "OK|1|1|0|0|0"},
        {"/provjera", "kviz-provjera-veze\n"},
        {"/rijeci/nepoznate/kuca/100", "1"},
        {statisticsTarget("Drugi"), "OK|0|0|0|0|0"},
        {"/nema-ovoga", "Greska"},
        {"/rijeci/nepoznate/kuca/100", "2"},
        {statisticsTarget("Nepoznat"), "NEMA"},
        {"/rijeci/prihvacene/kuca/100", "1"},
        {statisticsTarget("Prvi"), "OK|1|1|0|0|0"},
        {"/rijeci/nepoznate/kuca/100", "3"},
    };
    std::string all;
    for (const auto& [target, body] : expected) all += getRequest(target);
    Client c(s.port());
    ASSERT_TRUE(c.send(all));
    auto replies = c.read(expected.size());
    ASSERT_EQ(replies.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(replies[i].body, expected[i].second) << i;
    // The connection stays usable after the burst.
    ASSERT_TRUE(c.send(getRequest("/provjera")));
    EXPECT_EQ(c.read(1).size(), 1u);
}

TEST(WebHttp, OversizedHeadersAre431AndOversizedBodies413) {
    WebServer s;
    std::string huge =
        "GET /provjera HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Fill: " + std::string(100 * 1024, 'a') + "\r\n\r\n";
    EXPECT_EQ(s.raw(huge).status, 431);
    std::string longTarget = "GET /provjera?" + std::string(40 * 1024, 'b') + " HTTP/1.1\r\nHost: x\r\n\r\n";
    EXPECT_EQ(s.raw(longTarget).status, 431);
    // The body limit is known from the header: refused before the body is sent.
    EXPECT_EQ(s.raw("POST /slikaSnimi.php HTTP/1.1\r\nHost: x\r\nContent-Length: 5000000\r\n\r\n").status,
              413);
    std::string chunked = "POST /slikaSnimi.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (int i = 0; i < 20; ++i) chunked += "10000\r\n" + std::string(0x10000, 'c') + "\r\n";
    EXPECT_EQ(s.raw(chunked).status, 413);
    EXPECT_EQ(s.get("/provjera").status, 200);
}

TEST(WebHttp, HeaderLimitIsExactlySixteenKibibytes) {
    WebServer s;
    // Request line and headers, the blank line included, of exactly `bytes` bytes.
    auto sized = [](std::size_t bytes) {
        const std::string head = "GET /provjera HTTP/1.1\r\nHost: x\r\nX-Fill: ";
        return head + std::string(bytes - head.size() - 4, 'a') + "\r\n\r\n";
    };
    for (const auto& [bytes, status] :
         std::vector<std::pair<std::size_t, int>>{{16384, 200}, {16385, 431}, {16417, 431}}) {
        SCOPED_TRACE(bytes);
        ASSERT_EQ(sized(bytes).size(), bytes);
        Client c(s.port());
        ASSERT_TRUE(c.send(sized(bytes)));
        const auto replies = c.read(1);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].status, status);
        if (status != 200) {
            EXPECT_TRUE(c.closedWithin(3000));
        }
    }
}

TEST(WebHttp, ABodyLengthNamedAnyWayButOneIs400AndCloses) {
    WebServer s;
    const std::string head = "GET /provjera HTTP/1.1\r\nHost: x\r\n";
    const std::string next = getRequest("/provjera");
    struct Case {
        std::string fields, body;
        int status;
    };
    const std::vector<Case> cases = {
        {"Transfer-Encoding: xchunked\r\nContent-Length: 5\r\n", "0\r\n\r\n", 400},
        {"Content-Length: 5\r\nTransfer-Encoding: chunked\r\n", "0\r\n\r\n", 400},
        {"Transfer-Encoding: gzip, chunked\r\n", "0\r\n\r\n", 400},
        {"Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n", "0\r\n\r\n", 400},
        {"Transfer-Encoding: chunked\r\n", "0\r\n\r\n", 200},
        {"Transfer-Encoding: Chunked \r\n", "0\r\n\r\n", 200},
        {"Content-Length: 5\r\n", "12345", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Client client(s.port());
        // A second request right behind: answered only when the first one's end was clear.
        ASSERT_TRUE(client.send(head + c.fields + "\r\n" + c.body + next));
        const auto replies = client.read(2, 2000);
        ASSERT_FALSE(replies.empty());
        EXPECT_EQ(replies[0].status, c.status);
        if (c.status == 400) {
            EXPECT_EQ(replies.size(), 1u);
            EXPECT_TRUE(client.closedWithin(3000));
        } else {
            EXPECT_EQ(replies.size(), 2u);
        }
    }
}

TEST(WebHttp, SlowHeadersAreCutAtTheDeadlineAndNeverHoldUpOthers) {
    // More trickling clients than the server has worker threads.
    WebServer s({"--header-deadline-ms", "400"});
    std::vector<std::unique_ptr<Client>> slow;
    for (int i = 0; i < 40; ++i) {
        slow.push_back(std::make_unique<Client>(s.port()));
        ASSERT_TRUE(slow.back()->connected());
        ASSERT_TRUE(slow.back()->send("GET /provjera HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "));
    }
    auto start = Clock::now();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.get("/provjera").status, 200);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(300));
    // A byte now and then does not move the deadline: the whole header was due.
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (auto& c : slow) c->send("a");
    }
    for (auto& c : slow) EXPECT_TRUE(c->closedWithin(2000));
    EXPECT_EQ(s.get("/provjera").status, 200);
}

TEST(WebHttp, OneAddressGetsOnlyItsShareOfConnections) {
    WebServer s({"--per-address", "4"});
    std::vector<std::unique_ptr<Client>> held;
    for (int i = 0; i < 4; ++i) held.push_back(std::make_unique<Client>(s.port()));
    Client extra(s.port());
    ASSERT_TRUE(extra.connected());  // the kernel accepts; the server then closes it
    EXPECT_TRUE(extra.closedWithin(2000));
    for (auto& c : held) {
        ASSERT_TRUE(c->send(getRequest("/provjera")));
        EXPECT_EQ(c->read(1).size(), 1u);
    }
    held.pop_back();
    // A freed place is given again (the server sees the close a moment later).
    bool served = false;
    for (int attempt = 0; attempt < 50 && !served; ++attempt) {
        Client again(s.port());
        served = again.send(getRequest("/provjera", true)) && again.read(1, 200).size() == 1;
    }
    EXPECT_TRUE(served);
}

TEST(WebHttp, ASecondServerRefusesThePortTheFirstHolds) {
    WebServer first;
    Game g(first);
    g.makeUser("Prvi");
    WebServer second({"--port", std::to_string(first.port())});
    EXPECT_FALSE(second.running());
    EXPECT_NE(second.log().find("cannot listen"), std::string::npos);
    // Every request still reaches the one database.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(g.statistics("Prvi"), "OK|0|0|0|0|0");
}
