// The relay client against a loopback peer that writes exact bytes: how the receive step cuts
// frames, which bodies it acknowledges, and what send and subscribe do in each state.

#include "net/NoobHub.hpp"

#include <unistd.h>

#include <string>
#include <vector>

#include "hub/Main_menu.hpp"
#include "net/Multiplayer.hpp"
#include "net/Slanje.hpp"
#include "tests/net/fake_peer.hpp"
#include "tests/net/net_fixture.hpp"

namespace nettest {
namespace {

// Wraps a body in the start and end markers, so frame("a") gives "__J2P__a__J3K__". Cases that cut
// inside a body or a marker spell the bytes out by hand instead.
std::string frame(const std::string& body) {
    return "__J2P__" + body + "__J3K__";
}

// Copies just the texts, in queue order, so one comparison checks content, order and count. The
// connection stored with each entry has to be checked separately.
std::vector<std::string> queuedTexts() {
    std::vector<std::string> out;
    for (const auto& s : Slanje::poruke) out.push_back(s.poruka);
    return out;
}

class NoobHubTest : public NetTest {
protected:
    // The base set-up resets program state, so the player id is set after it. On this one thread
    // the connect can finish before accept() is called, because a listening TCP socket holds
    // finished connections in its backlog.
    void SetUp() override {
        NetTest::SetUp();
        Main_menu::igrac_ID = "me";
        hub = std::make_shared<NoobHub>("127.0.0.1", peer.port());
        ASSERT_TRUE(hub->setupSocket());
        ASSERT_TRUE(peer.accept());
    }
    // Writes the pieces one receive step each and returns the inbox after every step.
    std::vector<std::vector<std::string>> feed(const std::vector<std::string>& pieces) {
        std::vector<std::vector<std::string>> after;
        for (const auto& piece : pieces) {
            // An empty piece skips the write and the wait but still runs a receive step, which
            // shows what the client does with text it already holds.
            if (!piece.empty()) {
                peer.write(piece);
                waitReadable();
            }
            hub->receiveData();
            after.push_back(hub->poruke);
            // Clearing the inbox makes each entry of the result hold what that step alone added.
            // Unfinished text stays in receiveMsg, so a frame can complete on a later piece.
            hub->poruke.clear();
        }
        return after;
    }
    void waitReadable() {
        // Loopback hands the bytes over at once; a moment covers the scheduler.
        usleep(3000);
    }
    FakePeer peer;
    std::shared_ptr<NoobHub> hub;
};

// The two vectors run in parallel: expected needs one inbox per piece, even an empty one.
// "__J2P__hal" then "f__J3K__" expects {} and then {"half"}.
struct CutCase {
    const char* name;
    std::vector<std::string> pieces;  // one receive step per piece ("" writes nothing)
    std::vector<std::vector<std::string>> expected;
};

TEST_F(NoobHubTest, TheReceiveStepCutsFramesAsTheyArrive) {
    std::string thirtyOne;
    std::vector<std::string> firstThirty;
    // Builds m1 to m31 as one write but expects just m1 to m30 from the first step. The empty
    // second piece then brings out m31 with no new bytes arriving.
    for (int i = 1; i <= 31; ++i) {
        thirtyOne += frame("m" + std::to_string(i));
        if (i <= 30) firstThirty.push_back("m" + std::to_string(i));
    }
    // In the last row C4 8D is one two-byte UTF-8 character cut in half, so the pending text must
    // be kept as raw bytes. The escape \x8D ends at the underscore, which is not a hex digit.
    const std::vector<CutCase> cases = {
        {"two frames in one read", {frame("a") + frame("b")}, {{"a", "b"}}},
        {"a frame split over two reads", {"__J2P__hal", "f__J3K__"}, {{}, {"half"}}},
        {"a marker split over two reads", {"__J2P__x__J3", "K__"}, {{}, {"x"}}},
        {"stray text before a frame", {"garbage" + frame("c")}, {{"c"}}},
        {"an end marker before a frame", {"__J3K__" + frame("d")}, {{"d"}}},
        {"thirty frames a step, the rest on the next", {thirtyOne, ""}, {firstThirty, {"m31"}}},
        {"a reconnect notice never reaches the inbox", {frame("V") + frame("V#x") + frame("e")}, {{"e"}}},
        {"an empty body is a frame", {frame("")}, {{""}}},
        {"multi-byte characters split between reads", {"__J2P__\xC4", "\x8D__J3K__"}, {{}, {"\xC4\x8D"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        // All rows share one client, so text left pending by a failed row would otherwise run into
        // the next one.
        hub->receiveMsg.clear();
        EXPECT_EQ(feed(c.pieces), c.expected);
    }
}

TEST_F(NoobHubTest, OnlyTheOpponentsRoomMessagesAreAcknowledged) {
    struct Case {
        const char* body;
        bool room;  // the client's channel is the current room
        bool acknowledged;
    };
    // The first row is the only one acknowledged. The second changes just the sender to the
    // player's own id, and the seventh repeats the first with no current room.
    const std::vector<Case> cases = {
        {"1slova#opp#abc#V-12.5", true, true},
        {"1slova#me#abc#V-12.5", true, false},
        {"Tu#opp#0", true, false},
        {"IZ#opp#0", true, false},
        {"IZ#opp", true, false},
        {"Ime|opp|Ana|3|4", true, false},
        {"1slova#opp#abc#V-12.5", false, false},
        {"GmZ|opp|me|Ana|4", false, false},
    };
    // Subscribing sets the client's channel to the part before the bar, "sobaX", which the rows
    // with room set then name as the current room. Reading up to the end marker takes the
    // subscription off the peer's stream.
    hub->subscribe("sobaX|me");
    peer.readUntil("__ENDSUB__");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.body));
        Multiplayer::sobaMultiplayer = c.room ? std::optional<std::string>("sobaX") : std::nullopt;
        Slanje::poruke.clear();
        // The body must reach the inbox unchanged in every row, so acknowledging a message does
        // not consume it.
        EXPECT_EQ(feed({frame(c.body)}), std::vector<std::vector<std::string>>{{c.body}});
        const std::vector<std::string> expected = c.acknowledged
                                                      ? std::vector<std::string>{std::string("JPr#") + c.body}
                                                      : std::vector<std::string>{};
        EXPECT_EQ(queuedTexts(), expected);
        // The acknowledgement has to be queued for the connection the message came in on.
        if (c.acknowledged) {
            EXPECT_EQ(Slanje::poruke[0].server, hub);
        }
    }
}

TEST_F(NoobHubTest, AnAcknowledgementRemovesEveryAwaitingCopyOfExactlyThatText) {
    auto other = std::make_shared<NoobHub>("127.0.0.1", 9);
    // The first two entries differ only in their connection and both go, so matching is by text
    // alone. "V-2" and the shorter "1a#me#x" stay, which rules out prefix matching. "JPr" and
    // "JPr#" name no text and remove nothing, and no acknowledgement reaches the inbox.
    Slanje::poslatePoruke = {
        {other, "1a#me#x#V-1"}, {hub, "1a#me#x#V-1"}, {hub, "1a#me#x#V-2"}, {hub, "1a#me#x"}};
    EXPECT_EQ(feed({frame("JPr#1a#me#x#V-1") + frame("JPr") + frame("JPr#")}),
              (std::vector<std::vector<std::string>>{{}}));
    ASSERT_EQ(Slanje::poslatePoruke.size(), 2u);
    EXPECT_EQ(Slanje::poslatePoruke[0].poruka, "1a#me#x#V-2");
    EXPECT_EQ(Slanje::poslatePoruke[1].poruka, "1a#me#x");
}

// The three states run in order on one connection, and the closed part relies on the channel names
// set while it was open.
TEST_F(NoobHubTest, SendAndSubscribeInEachState) {
    // Open: the frame is written as is.
    EXPECT_TRUE(hub->send("Tu|me"));
    EXPECT_EQ(peer.readUntil("__J3K__"), frame("Tu|me"));
    hub->subscribe("MPRn|me");
    EXPECT_EQ(hub->kanal, "MPRn|me");
    EXPECT_EQ(hub->kanal2, "MPRn");
    EXPECT_EQ(peer.readUntil("__ENDSUB__"), "__SUB__MPRn|me__ENDSUB__");

    // Stand-alone: success, nothing written, nothing queued, nothing read.
    hub->samostalnaIgra = true;
    EXPECT_TRUE(hub->send("x"));
    hub->sendData("y");
    EXPECT_TRUE(Slanje::poruke.empty());
    peer.write(frame("z"));
    hub->receiveData();
    EXPECT_TRUE(hub->poruke.empty());
    hub->samostalnaIgra = false;
    // Checked after stand-alone mode is switched off, so it also shows that "x" and "y" were
    // dropped rather than held back for later.
    EXPECT_EQ(peer.readFor(std::chrono::milliseconds(50)), "");

    // Closed: send reports success and writes nothing; subscribe changes nothing; sendData queues.
    hub->closeSocket();
    EXPECT_FALSE(hub->socket_ready);
    // A true result here does not mean the text was delivered. Text that must outlast a closed
    // connection has to go through sendData, which queues it.
    EXPECT_TRUE(hub->send("lost"));
    hub->subscribe("Tvorka|me");
    EXPECT_EQ(hub->kanal, "MPRn|me");
    EXPECT_EQ(hub->kanal2, "MPRn");
    hub->sendData("queued");
    EXPECT_EQ(queuedTexts(), std::vector<std::string>{"queued"});
    hub->receiveData();
    EXPECT_TRUE(hub->poruke.empty());
}

TEST_F(NoobHubTest, AConnectThatFailsKeepsTheEarlierConnection) {
    // Changing the port on a live client makes the next connect fail while the first connection is
    // still open. The old socket may be given up only once a new one has connected.
    hub->port = 9;  // nothing listens there
    EXPECT_FALSE(hub->setupSocket());
    EXPECT_TRUE(hub->socket_ready);
    EXPECT_TRUE(hub->send("still"));
    EXPECT_EQ(peer.readUntil("__J3K__"), frame("still"));
}

TEST_F(NoobHubTest, AFrameThatNeverEndsDoesNotGrowThePendingTextWithoutBound) {
    std::string big(NoobHub::kMaxPending + 4096, 'x');
    peer.write("__J2P__" + big);
    // One receive step need not take in everything that was written, so this steps until the
    // pending text reaches the cap or 400 tries are used up.
    for (int i = 0; i < 400 && hub->receiveMsg.size() < NoobHub::kMaxPending; ++i) {
        usleep(500);
        hub->receiveData();
    }
    // Further steps take in what is left of the oversized write, which would push the pending text
    // past the cap if nothing trimmed it.
    for (int i = 0; i < 400; ++i) hub->receiveData();
    EXPECT_LE(hub->receiveMsg.size(), NoobHub::kMaxPending);
    // The stream goes on working after the garbage.
    peer.write(frame("after"));
    usleep(2000);
    // Polls because the bytes may arrive after the first step; it stops at the first message, so
    // the inbox can be compared whole.
    for (int i = 0; i < 10 && hub->poruke.empty(); ++i) {
        hub->receiveData();
        usleep(500);
    }
    EXPECT_EQ(hub->poruke, std::vector<std::string>{"after"});
}

}  // namespace
}  // namespace nettest
