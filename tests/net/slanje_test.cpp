// The send queue over a loopback peer: stamping and filing of room messages, the 2 s resend rule
// on game time, acknowledgements, and what a failed write does to the queue.

#include "net/Slanje.hpp"

#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include "hub/Main_menu.hpp"
#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "platform/engine/clock.hpp"
#include "tests/net/fake_peer.hpp"
#include "tests/net/net_fixture.hpp"

namespace nettest {
namespace {

using namespace std::chrono_literals;

// The message bodies in a stretch of the stream.
std::vector<std::string> bodies(const std::string& stream) {
    std::vector<std::string> out;
    static const std::regex f("__J2P__(.*?)__J3K__");
    for (std::sregex_iterator it(stream.begin(), stream.end(), f), end; it != end; ++it)
        out.push_back((*it)[1]);
    return out;
}

class SlanjeTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        Main_menu::igrac_ID = "me";
        Multiplayer::sobaMultiplayer = "soba";
        makeSlanje();
        room = std::make_shared<NoobHub>("127.0.0.1", peer.port());
        ASSERT_TRUE(room->setupSocket());
        ASSERT_TRUE(peer.accept());
        room->subscribe("soba|me");
        ASSERT_EQ(peer.readUntil("__ENDSUB__"), "__SUB__soba|me__ENDSUB__");
    }
    // Runs frames for a stretch of game time and returns the bodies written meanwhile.
    std::vector<std::string> run(double seconds) {
        driver.seconds(seconds);
        return bodies(peer.readFor(20ms));
    }
    FakePeer peer;
    std::shared_ptr<NoobHub> room;
};

TEST_F(SlanjeTest, WhatIsStampedAndFiled) {
    struct Case {
        const char* text;
        bool stamped;
        bool filed;
    };
    const std::vector<Case> cases = {
        {"1slova#me#abc", true, true},      {"Tu#me#0", false, false}, {"IZ#me#0", false, false},
        {"JPr#1a#opp#x#V-3", false, false}, {"Tu|me", false, false},   {"Ime|me|Ana|3|4", false, false},
        {"1a#me#x#V-7.5", false, true},  // already stamped: written as it is, and filed
    };
    static const std::regex stamp("#V-[0-9]+(\\.[0-9]+)?(e[-+]?[0-9]+)?$");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        Slanje::poslatePoruke.clear();
        room->sendData(c.text);
        const auto out = run(0.1);
        ASSERT_EQ(out.size(), 1u);
        const std::string text = c.text;
        if (c.stamped) {
            EXPECT_EQ(out[0].substr(0, text.size()), text);
            EXPECT_TRUE(std::regex_search(out[0].substr(text.size()), stamp)) << out[0];
        } else {
            EXPECT_EQ(out[0], text);
        }
        ASSERT_EQ(Slanje::poslatePoruke.size(), c.filed ? 1u : 0u);
        if (c.filed) {
            EXPECT_EQ(Slanje::poslatePoruke[0].poruka, out[0]);
        }
        EXPECT_TRUE(Slanje::poruke.empty());
    }
    // Off the room connection nothing is stamped or filed.
    Multiplayer::sobaMultiplayer = "druga";
    Slanje::poslatePoruke.clear();
    room->sendData("1slova#me#abc");
    EXPECT_EQ(run(0.1), std::vector<std::string>{"1slova#me#abc"});
    EXPECT_TRUE(Slanje::poslatePoruke.empty());
}

TEST_F(SlanjeTest, AnUnacknowledgedMessageGoesOutEveryTwoSecondsUntilItsAcknowledgement) {
    room->sendData("1slova#me#abc");
    const auto first = run(0.1);
    ASSERT_EQ(first.size(), 1u);
    const std::string stamped = first[0];
    EXPECT_TRUE(run(1.8).empty());
    EXPECT_EQ(run(0.2), std::vector<std::string>{stamped});
    EXPECT_TRUE(run(1.9).empty());
    EXPECT_EQ(run(0.2), std::vector<std::string>{stamped});

    // A re-send that is acknowledged by an older stamp stays; the exact text removes it.
    peer.write("__J2P__JPr#1slova#me#abc#V-0__J3K__");
    usleep(3000);
    room->receiveData();
    EXPECT_EQ(Slanje::poslatePoruke.size(), 1u);
    peer.write("__J2P__JPr#" + stamped + "__J3K__");
    usleep(3000);
    room->receiveData();
    EXPECT_TRUE(Slanje::poslatePoruke.empty());
    EXPECT_TRUE(run(4.5).empty());
}

TEST_F(SlanjeTest, EveryNewlyFiledMessagePostponesAllResends) {
    room->sendData("1a#me#x");
    ASSERT_EQ(run(1.0).size(), 1u);
    room->sendData("1b#me#y");
    ASSERT_EQ(run(0.1).size(), 1u);
    EXPECT_TRUE(run(1.8).empty());  // 2.9 s after the first, 1.9 s after the second
    const auto again = run(0.2);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].substr(0, 7), "1a#me#x");
    EXPECT_EQ(again[1].substr(0, 7), "1b#me#y");
}

TEST_F(SlanjeTest, AtTimeScaleZeroNothingIsResentButStampsUseRealTime) {
    room->sendData("1a#me#x");
    ASSERT_EQ(run(0.1).size(), 1u);
    engine::setTimeScale(0);
    EXPECT_TRUE(run(10).empty());
    room->sendData("1b#me#y");
    const auto b = run(0.1);
    ASSERT_EQ(b.size(), 1u);
    // Real time moved on while game time stood still: the stamps differ.
    EXPECT_NE(b[0].substr(7), Slanje::poslatePoruke[0].poruka.substr(7));
    engine::setTimeScale(1);
    EXPECT_EQ(run(2.2).size(), 2u);
}

TEST_F(SlanjeTest, AMessageForAClosedConnectionIsLostButATrackedOneIsStillFiled) {
    auto closed = std::make_shared<NoobHub>("127.0.0.1", peer.port());
    closed->kanal2 = "soba";
    closed->sendData("1a#me#x");
    closed->sendData("OV");
    room->sendData("after");
    EXPECT_EQ(run(0.1), std::vector<std::string>{"after"});
    EXPECT_TRUE(Slanje::poruke.empty());
    ASSERT_EQ(Slanje::poslatePoruke.size(), 1u);
    EXPECT_EQ(Slanje::poslatePoruke[0].server, closed);
}

TEST_F(SlanjeTest, AFailedWriteWithTheInternetUpReconnectsResubscribesAndRetries) {
    auto lobby = std::make_shared<NoobHub>("127.0.0.1", peer.port());
    // The lobby gets its own peer connection.
    FakePeer lobbyPeer;
    lobby->port = lobbyPeer.port();
    ASSERT_TRUE(lobby->setupSocket());
    ASSERT_TRUE(lobbyPeer.accept());
    lobby->subscribe("Tvorka|me");
    lobbyPeer.readUntil("__ENDSUB__");

    lobbyPeer.resetConnection();
    usleep(5000);
    lobby->sendData("BR");
    room->sendData("Tu|me");
    frames(2);  // the failed write and the probe, then the reconnect
    ASSERT_TRUE(lobbyPeer.accept());
    frames(3);
    const std::string lobbyStream = lobbyPeer.readUntil("__J2P__V__J3K__");
    EXPECT_EQ(lobbyStream, "__SUB__Tvorka|me__ENDSUB____J2P__BR__J3K____J2P__V__J3K__");
    // The room message waited behind the failing one and then went out.
    EXPECT_EQ(bodies(peer.readFor(20ms)), std::vector<std::string>{"Tu|me"});
}

TEST_F(SlanjeTest, WithoutInternetOrRelayTheFailingMessageIsRetriedOnceASecondAndOthersWaitBehindIt) {
    internet = false;
    room->port = 9;  // nothing listens there: the relay is gone too
    peer.resetConnection();
    usleep(5000);
    room->sendData("Tu|me");
    auto other = std::make_shared<NoobHub>("127.0.0.1", 9);
    other->sendData("OV");
    driver.seconds(3.0);
    EXPECT_EQ(Slanje::poruke.size(), 2u);
    // The relay comes back while the probe still finds no internet: the queue reconnects anyway
    // and the same message goes out on the new connection.
    room->port = peer.port();
    driver.seconds(1.1);
    ASSERT_TRUE(peer.accept());
    frames(2);
    EXPECT_EQ(peer.readUntil("Tu|me__J3K__"), "__SUB__soba|me__ENDSUB____J2P__Tu|me__J3K__");
    EXPECT_TRUE(Slanje::poruke.empty());
}

}  // namespace
}  // namespace nettest
