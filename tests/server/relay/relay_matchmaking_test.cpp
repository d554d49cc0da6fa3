// Random-opponent search on "MPRn": tickets, pairing by level and range, who hears the pairing,
// and when a ticket goes away.

#include <functional>
#include <set>
#include <thread>

#include "tests/server/relay/relay_fixture.hpp"

namespace relaytest {
namespace {

using RelayMatchmaking = RelayTest;

// The IDs stand in the order of the message, in which the older ticket comes first.
struct Pairing {
    std::string first, second, room;
};

// Reads "MPo|<first>|<second>|<room>"; nothing for any other text.
std::optional<Pairing> readPairing(const std::string& text) {
    // For "MPo|ana|bo|#12" the bars after the prefix are at a = 7 and b = 10, which gives "ana",
    // "bo" and "#12". The room takes all that is left, further bars included, so a test that cares
    // has to look for '|' in it.
    if (text.rfind("MPo|", 0) != 0) return std::nullopt;
    const auto a = text.find('|', 4);
    if (a == std::string::npos) return std::nullopt;
    const auto b = text.find('|', a + 1);
    if (b == std::string::npos) return std::nullopt;
    return Pairing{text.substr(4, a - 4), text.substr(a + 1, b - a - 1), text.substr(b + 1)};
}

// Builds the search request: ticket("ana", 5, 1) is "MO|ana|5|1", a player of level 5 who accepts
// levels 4 to 6.
std::string ticket(const std::string& id, int level, int range) {
    return "MO|" + id + "|" + std::to_string(level) + "|" + std::to_string(range);
}

// The distance between the levels must not exceed either range. With {5, 3, 7, 1} it is 2: A
// accepts up to 8, but B accepts only 6 to 8, so there is no pairing. {10, 7, 3, 7} sits exactly
// on the bound and pairs.
TEST_F(RelayMatchmaking, PairsWhenEachLevelIsWithinTheOthersRange) {
    struct Case {
        int levelA, rangeA, levelB, rangeB;
        bool paired;
    };
    const std::vector<Case> cases = {
        {5, 1, 6, 1, true},     {5, 1, 7, 1, false}, {5, 3, 7, 1, false}, {5, 1, 7, 3, false},
        {5, 3, 7, 3, true},     {7, 2, 5, 2, true},  {4, 0, 4, 0, true},  {1, 30, 20, 30, true},
        {1, 11, 20, 30, false}, {10, 7, 3, 7, true},
    };
    // Numbers the IDs, so that no case meets a pair already matched in an earlier one.
    int n = 0;
    for (const auto& c : cases) {
        const std::string a = "a" + std::to_string(n), b = "b" + std::to_string(n);
        ++n;
        auto ca = join("MPRn", a);
        auto cb = join("MPRn", b);
        // a has to ask first, since the check below expects the older ticket as player 1.
        ca->send(ticket(a, c.levelA, c.rangeA));
        EXPECT_EQ(ca->drain(), Messages{});
        cb->send(ticket(b, c.levelB, c.rangeB));
        const auto gotB = cb->drain();
        const auto gotA = ca->drain();
        if (c.paired) {
            ASSERT_EQ(gotA.size(), 1u) << a;
            ASSERT_EQ(gotB, gotA);
            const auto p = readPairing(gotA[0]);
            ASSERT_TRUE(p) << gotA[0];
            EXPECT_EQ(p->first, a) << "the older ticket is player 1";
            EXPECT_EQ(p->second, b);
        } else {
            EXPECT_EQ(gotA, Messages{}) << a;
            EXPECT_EQ(gotB, Messages{}) << b;
            // Withdraws both tickets, or they would wait on into the next case: the level 5 ticket
            // of the second case would pair at once with the level 5 ticket of the third.
            ca->send("Od|" + a);
            cb->send("Od|" + b);
            ca->drain();
            cb->drain();
        }
    }
}

TEST_F(RelayMatchmaking, PairingGoesOnlyToTheTwoAndRoomsAreFresh) {
    auto ana = join("MPRn", "ana");
    auto bo = join("MPRn", "bo");
    auto far = join("MPRn", "far");
    // Level 19 is 14 away from the other two, so far keeps waiting on the channel and would hear a
    // pairing sent to more than its two players.
    far->send(ticket("far", 19, 1));
    EXPECT_EQ(far->drain(), Messages{});

    std::set<std::string> rooms;
    for (int round = 0; round < 3; ++round) {
        ana->send(ticket("ana", 5, 1));
        EXPECT_EQ(ana->drain(), Messages{});
        bo->send(ticket("bo", 5, 1));
        const auto got = bo->drain();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(ana->drain(), got);
        EXPECT_EQ(far->drain(), Messages{});
        const auto p = readPairing(got[0]);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->first, "ana");
        EXPECT_EQ(p->second, "bo");
        EXPECT_EQ(p->room.find('|'), std::string::npos);
        EXPECT_FALSE(p->room.empty());
        // The room must not be one of the two names that can be put together from the players'
        // IDs.
        EXPECT_NE(p->room, "anabo");
        EXPECT_NE(p->room, "boana");
        rooms.insert(p->room);

        // Both go into the room, so the pairing counts as taken and may be repeated.
        ana->subscribe(p->room, "ana");
        bo->subscribe(p->room, "bo");
        EXPECT_EQ(ana->drain(), Messages{});
        EXPECT_EQ(bo->drain(), Messages{});
        ana->send("Tu|ana");
        EXPECT_EQ(bo->receive(), "Tu|ana");
        EXPECT_EQ(ana->receive(), "Tu|ana");
        // Back to searching for the next round; the empty drains show that the earlier pairing is
        // not sent again.
        ana->subscribe("MPRn", "ana");
        bo->subscribe("MPRn", "bo");
        EXPECT_EQ(ana->drain(), Messages{});
        EXPECT_EQ(bo->drain(), Messages{});
    }
    EXPECT_EQ(rooms.size(), 3u);
}

TEST_F(RelayMatchmaking, OldestSuitableTicketFirstAndNeverTheSameIdTwice) {
    auto low = join("MPRn", "low");
    auto high = join("MPRn", "high");
    low->send(ticket("low", 1, 5));
    high->send(ticket("high", 9, 5));
    EXPECT_EQ(low->drain(), Messages{});
    EXPECT_EQ(high->drain(), Messages{});

    // A ticket that suits both pairs with the older one and is player 2.
    auto mid = join("MPRn", "mid");
    mid->send(ticket("mid", 5, 5));
    const auto got = mid->drain();
    ASSERT_EQ(got.size(), 1u);
    const auto p = readPairing(got[0]);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->first, "low");
    EXPECT_EQ(p->second, "mid");
    EXPECT_EQ(high->drain(), Messages{});

    // A second connection of one ID is not let on while the first is live: its ticket is not
    // taken, and the ID is never paired with itself.
    auto twin1 = join("MPRn", "twin");
    auto twin2 = connect();
    twin2->subscribe("MPRn", "twin");
    twin1->send(ticket("twin", 15, 1));
    twin2->send(ticket("twin", 15, 1));
    EXPECT_EQ(twin1->drain(), Messages{});
    EXPECT_FALSE(twin2->receive(200ms));
}

TEST_F(RelayMatchmaking, NewTicketReplacesTheOldOne) {
    auto ana = join("MPRn", "ana");
    // With a range of 0 only equal levels pair, so each later ticket tells which of ana's two
    // levels the relay holds. bo's own ticket stays at level 1 and cannot take cy's place at level
    // 10.
    ana->send(ticket("ana", 1, 0));
    ana->send(ticket("ana", 10, 0));
    EXPECT_EQ(ana->drain(), Messages{});
    auto bo = join("MPRn", "bo");
    bo->send(ticket("bo", 1, 0));
    EXPECT_EQ(bo->drain(), Messages{}) << "the replaced level must be gone";
    auto cy = join("MPRn", "cy");
    cy->send(ticket("cy", 10, 0));
    const auto got = cy->drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(readPairing(got[0])->first, "ana");
}

TEST_F(RelayMatchmaking, TicketIsDroppedByWithdrawalSwitchOrDisconnect) {
    struct Case {
        const char* name;
        // Takes the pointer by reference so that the disconnect case can destroy the client
        // itself.
        std::function<void(std::unique_ptr<RelayClient>&)> leave;
    };
    const std::vector<Case> cases = {
        {"Od",
         [](auto& c) {
             c->send("Od|" + c->id());
             c->drain();
         }},
        {"IZ",
         [](auto& c) {
             c->send("IZ#" + c->id() + "#0");
             c->drain();
         }},
        {"switch to the lobby",
         [](auto& c) {
             c->subscribe("Tvorka", c->id());
             c->drain();
         }},
        {"disconnect", [](auto& c) { c.reset(); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string gone = "gone" + std::to_string(n), other = "other" + std::to_string(n);
        ++n;
        auto leaver = join("MPRn", gone);
        leaver->send(ticket(gone, 4, 2));
        EXPECT_EQ(leaver->drain(), Messages{});
        c.leave(leaver);
        // A close is read by the relay before it accepts a connection made after it.
        auto late = join("MPRn", other);
        // The same level and range as the leaver's ticket, so silence can only mean that the
        // ticket is gone.
        late->send(ticket(other, 4, 2));
        EXPECT_EQ(late->drain(), Messages{}) << c.name;
        // Otherwise this ticket would pair with the next leaver, who asks with the same level and
        // range.
        late->send("Od|" + other);
        late->drain();
    }
}

// Pairs ana and bo; returns the room.
std::string pairUp(RelayClient& ana, RelayClient& bo) {
    ana.send(ticket(ana.id(), 5, 1));
    bo.send(ticket(bo.id(), 5, 1));
    const auto got = bo.drain();
    // The checks here do not stop the caller's test; a failed pairing comes back as an empty
    // string, which callers must test before using the room.
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(ana.drain(), got);
    if (got.empty()) return {};
    const auto p = readPairing(got[0]);
    return p ? p->room : std::string();
}

TEST_F(RelayMatchmaking, PairingThatFailedIsNotOfferedAgainWithinTheBlock) {
    auto ana = join("MPRn", "ana");
    auto bo = join("MPRn", "bo");
    const std::string room = pairUp(*ana, *bo);
    ASSERT_FALSE(room.empty());
    // bo's client refused ana (blocked, or a guest): only ana went into the room.
    ana->subscribe(room, "ana");
    EXPECT_EQ(ana->drain(), Messages{});
    ana->subscribe("MPRn", "ana");
    ana->send(ticket("ana", 5, 1));
    // Both tickets suit each other, so only the block on this pair keeps them apart.
    bo->send(ticket("bo", 5, 1));
    EXPECT_EQ(bo->drain(), Messages{});
    EXPECT_EQ(ana->drain(), Messages{});

    auto cy = join("MPRn", "cy");
    // ana and bo both wait at level 5. ana's ticket is the older and wins, which also shows that
    // the block covers the pair and not the player.
    cy->send(ticket("cy", 5, 1));
    const auto got = cy->drain();
    ASSERT_EQ(got.size(), 1u);
    const auto p = readPairing(got[0]);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->first, "ana");
    EXPECT_EQ(p->second, "cy");
}

// Cuts the block on a failed pairing to one second, so that a test can wait for its end.
class RelayShortBlock : public RelayTest {
protected:
    RelayShortBlock() : RelayTest({"--repair-block", "1"}) {}
};

TEST_F(RelayShortBlock, PairingThatFailedIsOfferedAgainAfterTheBlock) {
    auto ana = join("MPRn", "ana");
    auto bo = join("MPRn", "bo");
    ASSERT_FALSE(pairUp(*ana, *bo).empty());
    const auto pairedAt = std::chrono::steady_clock::now();
    // Neither went into the room, so the pairing counts as failed. ana asks just once and bo keeps
    // asking, which leaves ana with the older ticket and the first place.
    ana->send(ticket("ana", 5, 1));
    bo->send(ticket("bo", 5, 1));
    Messages got = bo->drain();
    // The 4 s bound turns a block that never ends into a failed size check instead of a hang.
    while (got.empty() && std::chrono::steady_clock::now() - pairedAt < 4s) {
        std::this_thread::sleep_for(50ms);
        bo->send(ticket("bo", 5, 1));
        got = bo->drain();
    }
    ASSERT_EQ(got.size(), 1u);
    // Less than the full second, because pairedAt is read only after the pairing has arrived here,
    // somewhat later than the relay made it.
    EXPECT_GE(std::chrono::steady_clock::now() - pairedAt, 900ms);
    EXPECT_EQ(readPairing(got[0])->first, "ana");
}

}  // namespace
}  // namespace relaytest
