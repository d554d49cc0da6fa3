// The internet probe against a loopback web server that answers as each case needs.

#include <chrono>
#include <string>
#include <thread>

#include "hub/Main_menu.hpp"
#include "net/Slanje.hpp"
#include "platform/config/config.hpp"
#include "tests/net/fake_peer.hpp"
#include "tests/net/net_fixture.hpp"

namespace nettest {
namespace {

using namespace std::chrono_literals;

const std::string kMarker = "kviz-provjera-veze";

// The probe blocks the test thread until it has its answer, so the scripted server runs on a
// second thread and serves exactly one connection for each answerOnce call. A test joins that
// thread before the next answerOnce, because assigning to a std::thread that is still joinable
// ends the program.
class InternetProbeTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        Slanje::internetOdgovara = nullptr;  // the real probe
    }
    void TearDown() override {
        // Destroying a joinable std::thread terminates the process, hence the join for a test that
        // ends without its own.
        if (server.joinable()) server.join();
        platform::setConfig(platform::Config());
        NetTest::TearDown();
    }
    void pointAt(unsigned short port) {
        platform::Config c;
        c.set("probeUrl", "http://127.0.0.1:" + std::to_string(port) + "/provjera");
        c.set("probeMarker", kMarker);
        platform::setConfig(c);
    }
    // Answers one request with the raw response.
    void answerOnce(const std::string& response) {
        pointAt(peer.port());
        // The response is captured by value: the caller passes a temporary that may be gone before
        // the thread reads it.
        server = std::thread([this, response] {
            if (!peer.accept()) return;
            // The request is read up to the blank line that ends its headers before the answer
            // goes out.
            peer.readUntil("\r\n\r\n");
            peer.write(response);
            peer.closeConnection();
        });
    }
    FakePeer peer;
    std::thread server;
};

std::string response(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

TEST_F(InternetProbeTest, TheAnswerDecidesWhetherTheInternetCounts) {
    const std::string page = "<html>" + kMarker + "</html>";
    struct Case {
        const char* name;
        int status;
        std::string body;
        std::string expected;
        bool reachable;
    };
    // The expected text is 80 characters whenever the status is accepted. The page has 31 (6 + 18
    // + 7), so 49 zero characters fill it up. In the last case the 80 x's use up the whole length,
    // the marker is cut off and the probe says no.
    const std::vector<Case> cases = {
        {"a page with the marker", 200, page, page + std::string(80 - page.size(), '\0'), true},
        {"status 298", 298, page, page + std::string(80 - page.size(), '\0'), true},
        {"status 299", 299, page, "", false},
        {"status 500", 500, page, "", false},
        {"an empty page", 200, "", std::string(80, '\0'), false},
        {"the marker after 80 characters", 200, std::string(80, 'x') + kMarker, std::string(80, 'x'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        answerOnce(response(c.status, c.body));
        const std::string got = Main_menu::CheckInternet();
        server.join();
        EXPECT_EQ(got, c.expected);
        // The text and the verdict come from two separate probes, so the same answer is served a
        // second time.
        answerOnce(response(c.status, c.body));
        EXPECT_EQ(Slanje::InternetDostupan(), c.reachable);
        server.join();
    }
}

TEST_F(InternetProbeTest, NoServerOrOneThatNeverAnswersCountsAsNoInternet) {
    {
        FakePeer closed;
        const unsigned short port = closed.port();
        // Only the number is kept in the configuration, so it outlives the peer that held the
        // port.
        pointAt(port);
    }  // nothing listens there any more
    EXPECT_EQ(Main_menu::CheckInternet(), "");

    // A server that takes the connection and never answers holds the probe only for its time-out.
    pointAt(peer.port());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Main_menu::CheckInternet(), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 15s);
}

}  // namespace
}  // namespace nettest
