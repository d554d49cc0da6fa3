// What misbehaving clients can cost the others, checked on the routing alone with a clock the
// test moves: online-list answers, lobby publish limits, what a crowd may send one lobby player,
// taken IDs, long IDs and room names nobody can guess.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "platform/wire/frame_parser.hpp"
#include "platform/wire/frames.hpp"
#include "server/relay/hub.hpp"

namespace relaytest {
namespace {

using namespace std::chrono_literals;
using relay::Drop;

class FakePeer : public relay::Peer {
public:
    // Each on an address of its own, as players are.
    FakePeer() {
        static int made = 0;
        const int n = ++made;
        address = "10.0." + std::to_string(n / 250) + "." + std::to_string(n % 250);
    }
    void deliver(std::string_view frame) override {
        wire::ParserLimits limits;
        limits.subscribeFrames = false;
        limits.maxFrame = 16 << 20;
        wire::FrameParser parser(limits);
        parser.feed(frame);
        while (auto f = parser.next()) got.emplace_back(f->body);
        deliveredBytes += frame.size();
    }
    std::size_t backlog() const override { return pretendBacklog; }
    bool hungUp() override { return pretendHungUp; }
    void evict(Drop reason) override { evictedFor = reason; }

    std::vector<std::string> take() { return std::exchange(got, {}); }

    std::vector<std::string> got;
    std::size_t deliveredBytes = 0;
    std::size_t pretendBacklog = 0;
    bool pretendHungUp = false;
    Drop evictedFor = Drop::Count;
};

class HubLimits : public ::testing::Test {
protected:
    using Clock = relay::Hub::Clock;

    void subscribe(FakePeer& peer, const std::string& channel, const std::string& id) {
        hub.subscribe(peer, channel + "|" + id, now);
    }
    void send(FakePeer& peer, const std::string& text) { hub.message(peer, text, now); }
    std::uint64_t dropped(Drop d) const { return counters.dropped(d); }

    // Pairs two searchers and returns the room named in the pairing.
    std::string pair(FakePeer& a, FakePeer& b) {
        subscribe(a, "MPRn", a.id.empty() ? "a" : a.id);
        subscribe(b, "MPRn", b.id.empty() ? "b" : b.id);
        send(a, "MO|" + a.id + "|3|1");
        send(b, "MO|" + b.id + "|3|1");
        const auto got = b.take();
        a.take();
        if (got.size() != 1) return {};
        return got[0].substr(got[0].rfind('|') + 1);
    }

    relay::Counters counters;
    relay::Hub hub{relay::HubConfig{}, counters};
    Clock::time_point now = Clock::now();
};

TEST_F(HubLimits, OnlineListIsAnsweredOncePerSecondAndFollowsTheLobby) {
    FakePeer asker, other;
    subscribe(asker, "Tvorka", "ana");
    for (int i = 0; i < 4000; ++i) send(asker, "PR");
    EXPECT_EQ(asker.take(), std::vector<std::string>{"PR|ana#"});
    EXPECT_EQ(dropped(Drop::OnlineListLimit), 3999u);

    subscribe(other, "Tvorka", "bo");
    now += 999ms;
    send(asker, "PR");
    EXPECT_TRUE(asker.take().empty());
    now += 1ms;
    send(asker, "PR");
    EXPECT_EQ(asker.take(), std::vector<std::string>{"PR|ana#bo#"});  // the list built anew on a change

    // A connection that has not taken what it was sent gets no list on top of it.
    other.pretendBacklog = hub.limits().answerBacklog + 1;
    send(other, "PR");
    EXPECT_TRUE(other.take().empty());
    other.pretendBacklog = 0;
    now += 1s;
    send(other, "PR");
    EXPECT_EQ(other.take(), std::vector<std::string>{"PR|ana#bo#"});
}

TEST_F(HubLimits, OneLobbySenderCannotFloodTheOthers) {
    FakePeer guest, ana, bo;
    subscribe(guest, "Tvorka", "gst_1");
    subscribe(ana, "Tvorka", "ana");
    subscribe(bo, "Tvorka", "bo");
    // 9 MB of unaddressed text in 60 kB messages, then short ones, all at one instant.
    const std::string big(60 * 1024, 'x');
    for (int i = 0; i < 150; ++i) send(guest, big);
    for (int i = 0; i < 1000; ++i) send(guest, "Zdravo|gst_1|" + std::to_string(i));
    for (int i = 0; i < 1000; ++i) send(guest, "GmZ|gst_1|ana|Gost|1");
    const auto& limits = hub.limits();
    EXPECT_LE(ana.deliveredBytes, static_cast<std::size_t>(limits.publishBytes.burst) + 64 * 1024);
    EXPECT_LE(ana.take().size(), static_cast<std::size_t>(limits.publishMessages.burst));
    EXPECT_EQ(dropped(Drop::PublishLimit), 2150u - static_cast<std::size_t>(limits.publishMessages.burst));

    // An invitation from someone else still goes through, and the flooder is heard again later.
    bo.take();
    send(bo, "GmZ|bo|ana|Bo|2");
    EXPECT_EQ(ana.take(), std::vector<std::string>{"GmZ|bo|ana|Bo|2"});
    now += 1s;
    send(guest, "Zdravo|gst_1|later");
    EXPECT_EQ(ana.take(), std::vector<std::string>{"Zdravo|gst_1|later"});
    // Requests answered to the asker alone are no publishing.
    guest.take();
    for (int i = 0; i < 100; ++i) send(guest, "BR");
    EXPECT_EQ(guest.take().size(), 100u);
}

// Fifty senders, each within its own publish limit (10 messages a second), all at one lobby
// player for 20 s: what reaches the player stays within its budget, and invitations from others
// still arrive at once, during the flood and after it.
TEST_F(HubLimits, ACrowdOfSendersCannotBuryOneLobbyPlayer) {
    struct Case {
        const char* what;
        bool oneAddress;  // the crowd on one machine, or on fifty
        std::size_t bytes;
    };
    for (const Case& c :
         {Case{"fifty addresses, 390 bytes", false, 390}, Case{"fifty addresses, 60 bytes", false, 60},
          Case{"one address, 390 bytes", true, 390}}) {
        SCOPED_TRACE(c.what);
        relay::Counters crowdCounters;
        relay::Hub crowdHub{relay::HubConfig{}, crowdCounters};
        FakePeer ana, bo, cy;
        std::vector<FakePeer> crowd(50);
        auto join = [&](FakePeer& p, const std::string& id) { crowdHub.subscribe(p, "Tvorka|" + id, now); };
        join(ana, "ana");
        join(bo, "bo");
        join(cy, "cy");
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            if (c.oneAddress) crowd[i].address = "10.9.9.9";
            join(crowd[i], "c" + std::to_string(i));
        }
        const auto start = now;
        std::size_t invitationsThrough = 0;
        for (int step = 0; step < 200; ++step) {  // 20 s in steps of 0.1 s
            for (std::size_t i = 0; i < crowd.size(); ++i) {
                std::string text = "GmZ|c" + std::to_string(i) + "|ana|";
                text += std::string(c.bytes - text.size() - 2, 'n') + "|1";
                crowdHub.message(crowd[i], text, now);
            }
            if (step == 100) {
                const auto before = ana.got.size();
                crowdHub.message(bo, "GmZ|bo|ana|Bo|2", now);
                crowdHub.message(bo, "CnGmZ|bo|ana", now);
                invitationsThrough += ana.got.size() - before;
            }
            now += 100ms;
            if (step % 10 == 9) crowdHub.tick(now);
        }
        const auto in = relay::ReceiverShare::withSlack(crowdHub.limits().lobbyAddressedIn);
        const double seconds = std::chrono::duration<double>(now - start).count();
        EXPECT_LE(ana.deliveredBytes, static_cast<std::size_t>(in.perSecond * seconds + in.burst));
        EXPECT_GT(crowdCounters.dropped(Drop::ReceiverLimit), 9000u);
        ana.take();
        crowdHub.message(cy, "GmZ|cy|ana|Cy|4", now);
        invitationsThrough += ana.take().size();
        EXPECT_EQ(invitationsThrough, 3u);
        EXPECT_TRUE(bo.take().empty());
    }
}

// Unaddressed lobby messages are read by no game client: a crowd broadcasting them reaches each
// player only within a small budget of its own, which addressed messages do not share.
TEST_F(HubLimits, LobbyBroadcastsHaveABudgetOfTheirOwnPerReceiver) {
    FakePeer ana, bo;
    std::vector<FakePeer> crowd(20);
    subscribe(ana, "Tvorka", "ana");
    subscribe(bo, "Tvorka", "bo");
    for (std::size_t i = 0; i < crowd.size(); ++i) subscribe(crowd[i], "Tvorka", "c" + std::to_string(i));
    const auto start = now;
    for (int step = 0; step < 50; ++step) {
        for (std::size_t i = 0; i < crowd.size(); ++i)
            send(crowd[i], "Zdravo|c" + std::to_string(i) + "|" + std::string(300, 'z'));
        now += 100ms;
    }
    const auto& other = hub.limits().lobbyOtherIn;
    const double seconds = std::chrono::duration<double>(now - start).count();
    EXPECT_LE(ana.deliveredBytes, static_cast<std::size_t>(other.perSecond * seconds + other.burst));
    ana.take();
    send(bo, "GmZ|bo|ana|Bo|2");
    EXPECT_EQ(ana.take(), std::vector<std::string>{"GmZ|bo|ana|Bo|2"});
}

TEST_F(HubLimits, SearchChannelIsLimitedLikeTheLobby) {
    FakePeer flooder, searcher;
    subscribe(flooder, "MPRn", "x");
    subscribe(searcher, "MPRn", "y");
    for (int i = 0; i < 1000; ++i) send(flooder, "chatter|x|" + std::to_string(i));
    EXPECT_LE(searcher.take().size(), static_cast<std::size_t>(hub.limits().publishMessages.burst));
    EXPECT_GT(dropped(Drop::PublishLimit), 900u);
}

TEST_F(HubLimits, RoomIdIsTakenWhileItsConnectionIsLive) {
    FakePeer ana, bo, intruder, reconnect;
    ana.id = "ana";
    bo.id = "bo";
    const std::string room = pair(ana, bo);
    ASSERT_FALSE(room.empty());
    subscribe(ana, room, "ana");
    subscribe(bo, room, "bo");

    // The intruder knows ana's ID from the online list and the room name would not help it, but
    // even with the name it may not take the ID of a live player.
    subscribe(intruder, room, "ana");
    EXPECT_FALSE(intruder.subscribed());
    EXPECT_EQ(dropped(Drop::IdTaken), 1u);
    send(ana, "1slova#ana#real");
    EXPECT_EQ(bo.take(), std::vector<std::string>{"1slova#ana#real"});
    EXPECT_TRUE(intruder.take().empty());

    // Heard from within the presence limit: still taken.
    now += hub.limits().presenceLimit - 1s;
    send(ana, "Tu#ana#0");
    now += hub.limits().presenceLimit - 1s;
    subscribe(reconnect, room, "ana");
    EXPECT_FALSE(reconnect.subscribed());

    // Silent for the presence limit: a reconnect takes the ID and the old connection goes.
    now += 1s;
    subscribe(reconnect, room, "ana");
    ASSERT_TRUE(reconnect.subscribed());
    EXPECT_FALSE(ana.subscribed());
    EXPECT_EQ(ana.evictedFor, Drop::Replaced);
    bo.take();
    ana.take();
    send(bo, "1a#bo#x");
    EXPECT_EQ(reconnect.take(), std::vector<std::string>{"1a#bo#x"});
    EXPECT_TRUE(ana.take().empty());
}

TEST_F(HubLimits, ClosedHolderGivesUpItsRoomIdAtOnce) {
    for (const std::string room : {"anabo", "#made"}) {
        FakePeer ana, bo, again;
        ana.id = "ana";
        bo.id = "bo";
        const std::string name = room == "anabo" ? room : pair(ana, bo);
        subscribe(ana, name, "ana");
        subscribe(bo, name, "bo");
        ana.pretendHungUp = true;  // closed by the client; the relay has not read the close yet
        subscribe(again, name, "ana");
        EXPECT_TRUE(again.subscribed()) << room;
        EXPECT_EQ(ana.evictedFor, Drop::Replaced) << room;
        hub.disconnect(ana);
        hub.disconnect(bo);
        hub.disconnect(again);
    }
}

TEST_F(HubLimits, LobbyAndSearchIdsStayWithTheirLiveConnectionHoweverSilent) {
    for (const std::string channel : {"Tvorka", "MPRn"}) {
        SCOPED_TRACE(channel);
        FakePeer ana, first, second, later;
        subscribe(ana, channel, "ana");
        // The game can be silent on the lobby for minutes (help, waiting for a friend).
        now += hub.limits().presenceLimit * 10;
        subscribe(first, channel, "ana");
        subscribe(second, channel, "ana");  // the later reconnect is the one that waits
        EXPECT_FALSE(first.subscribed());
        EXPECT_FALSE(second.subscribed());
        EXPECT_EQ(ana.evictedFor, Drop::Count);

        // The holder goes: the waiting connection has the ID without subscribing again.
        hub.disconnect(ana);
        EXPECT_TRUE(second.subscribed());
        EXPECT_EQ(second.id, "ana");
        EXPECT_FALSE(first.subscribed());

        // One that hung up gives the ID up at once; a waiter that left waits no more.
        second.pretendHungUp = true;
        subscribe(later, channel, "ana");
        EXPECT_TRUE(later.subscribed());
        EXPECT_EQ(second.evictedFor, Drop::Replaced);
        subscribe(first, channel, "ana");
        subscribe(first, "anabo", "ana");
        hub.disconnect(later);
        EXPECT_EQ(first.channel, "anabo");
        hub.disconnect(first);
        hub.disconnect(second);
    }
}

TEST_F(HubLimits, IdsAndChannelsOverSixtyFourBytesAreRefused) {
    struct Case {
        std::string channel, id;
        bool accepted;
    };
    const std::string id64(64, 'i'), id65(65, 'i');
    const std::vector<Case> cases = {
        {"Tvorka", id64, true},
        {"Tvorka", id65, false},
        {"MPRn", id65, false},
        {std::string(64, 'c'), "c", true},
        {std::string(65, 'c'), "c", false},
        {"x" + id64, id64, false},
        {std::string(60000, 'c'), std::string(60000, 'i'), false},
    };
    std::uint64_t refused = 0;
    for (const auto& c : cases) {
        FakePeer peer;
        subscribe(peer, c.channel, c.id);
        EXPECT_EQ(peer.subscribed(), c.accepted) << c.channel.size() << " / " << c.id.size();
        if (!c.accepted) ++refused;
        hub.disconnect(peer);
    }
    EXPECT_EQ(dropped(Drop::TooLong), refused);
}

TEST_F(HubLimits, MadeRoomNamesAreRandomAndNeverRepeat) {
    std::set<std::string> rooms;
    const std::regex form("#[0-9a-f]{32}");
    for (int i = 0; i < 200; ++i) {
        FakePeer a, b;
        a.id = "a" + std::to_string(i);
        b.id = "b" + std::to_string(i);
        const std::string room = pair(a, b);
        EXPECT_TRUE(std::regex_match(room, form)) << room;
        rooms.insert(room);
        hub.disconnect(a);
        hub.disconnect(b);
    }
    EXPECT_EQ(rooms.size(), 200u);
    // No room name shares its first half with another: nothing counts up.
    std::set<std::string> halves;
    for (const auto& r : rooms) halves.insert(r.substr(0, 17));
    EXPECT_EQ(halves.size(), 200u);
}

TEST_F(HubLimits, SubscribesAreLimitedPerConnection) {
    FakePeer hopper;
    const auto burst = static_cast<int>(hub.limits().subscribes.burst);
    for (int i = 0; i < burst + 50; ++i)
        subscribe(hopper, "hop" + std::to_string(i) + "x", "hop" + std::to_string(i));
    EXPECT_EQ(dropped(Drop::SubscribeLimit), 50u);
    now += 1s;
    subscribe(hopper, "Tvorka", "hop");
    EXPECT_TRUE(hopper.subscribed());
}

}  // namespace
}  // namespace relaytest
