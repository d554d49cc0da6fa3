// Who may join a room: the two IDs paired for a made room, or a friend room's first ID and the
// rest of its name; one live connection per ID. A refused connection hears nothing and says
// nothing to the room.

#include "tests/server/relay/relay_fixture.hpp"

namespace relaytest {
namespace {

using RelayRooms = RelayTest;

std::string pairedRoom(RelayClient& a, RelayClient& b) {
    a.send("MO|" + a.id() + "|3|1");
    b.send("MO|" + b.id() + "|3|1");
    const auto got = b.drain();
    EXPECT_EQ(a.drain(), got);
    if (got.size() != 1) return {};
    return got[0].substr(got[0].rfind('|') + 1);
}

class RoomAdmission : public RelayTest {
protected:
    // Subscribes a fresh connection and reports whether the relay let it in. The connection then
    // moves to the lobby, whose answer proves the relay has read the subscribe before us.
    bool admitted(const std::string& room, const std::string& id) {
        auto c = connect();
        const long refusedBefore = relay_.counter("drop_room_refused") + relay_.counter("drop_bad_subscribe");
        c->subscribe(room, id);
        c->subscribe("Tvorka", "probe");
        c->drain();
        return relay_.counter("drop_room_refused") + relay_.counter("drop_bad_subscribe") == refusedBefore;
    }
};

// The first ID to join a friend room must be one its name begins or ends with; after it, only
// the rest of the name. Each probe leaves the room again, so every "true" after the first two is
// a rejoin.
TEST_F(RoomAdmission, FriendRoomAdmitsItsFirstIdAndThenOnlyTheRestOfTheName) {
    struct Step {
        std::string id;
        bool admitted;
    };
    struct Case {
        std::string room;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"anabo",
         {{"ana", true},
          {"nab", false},
          {"anabo", false},
          {"boana", false},
          {"an", false},  // begins the name, but the name is taken by ana and bo
          {"", false},
          {"bo", true},
          {"ana", true},
          {"bo", true}}},
        // The outsider that the name begins with, the fault seen in a run.
        {"XaXb", {{"Xa", true}, {"X", false}, {"Xb", true}, {"X", false}, {"Xa", true}}},
        {"boana2", {{"ana2", true}, {"bo", true}, {"boana", false}}},  // the invitee first
        {"gst_x12gst_y34", {{"gst_y34", true}, {"gst_x", false}, {"gst_x12", true}}},
        // Begins and ends with the first ID: either reading of the rest, until one joins.
        {"aXa", {{"a", true}, {"aX", true}, {"Xa", false}, {"a", true}}},
        {"#abc-1", {{"ana", false}}},
        {"ana#bo", {{"ana", false}}},
        {"anabo3", {{"ana#", false}, {"ana", true}}},
    };
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(admitted(c.room, c.steps[i].id), c.steps[i].admitted)
                << c.room << " step " << i << ": " << c.steps[i].id;
    }
}

TEST_F(RoomAdmission, MadeRoomAdmitsOnlyThePairedIds) {
    auto ana = join("MPRn", "ana");
    auto bo = join("MPRn", "bo");
    const std::string room = pairedRoom(*ana, *bo);
    ASSERT_FALSE(room.empty());
    EXPECT_NE(room.find('#'), std::string::npos);
    EXPECT_FALSE(admitted(room, "cy"));
    // A name that begins with a paired ID does not make the room a friend room.
    EXPECT_FALSE(admitted(room, room.substr(0, 2)));
    EXPECT_TRUE(admitted(room, "ana"));
    EXPECT_TRUE(admitted(room, "bo"));
}

TEST_F(RelayRooms, RefusedConnectionNeitherHearsNorSpeaks) {
    auto ana = join("MPRn", "ana");
    auto bo = join("MPRn", "bo");
    const std::string room = pairedRoom(*ana, *bo);
    ASSERT_FALSE(room.empty());
    ana->subscribe(room, "ana");
    bo->subscribe(room, "bo");
    EXPECT_EQ(ana->drain(), Messages{});
    EXPECT_EQ(bo->drain(), Messages{});

    auto spy = connect();
    spy->subscribe(room, "cy");
    spy->send("Tu|cy");
    spy->send("1slova#cy#X");
    ana->send("1slova#ana#secret");
    EXPECT_EQ(ana->drain(), Messages{"1slova#ana#secret"});
    EXPECT_EQ(bo->drain(), Messages{"1slova#ana#secret"});
    spy->subscribe("cyx", "cy");  // a room of its own, to make a round trip
    EXPECT_EQ(spy->drain(), Messages{});
    EXPECT_GE(relay_.counter("drop_not_subscribed"), 2);
}

TEST_F(RelayRooms, IntruderWithALivePlayersIdIsRefused) {
    for (const bool made : {true, false}) {
        auto ana = join("MPRn", "ana");
        auto bo = join("MPRn", "bo");
        const std::string room = made ? pairedRoom(*ana, *bo) : "anabo";
        ASSERT_FALSE(room.empty());
        ana->subscribe(room, "ana");
        bo->subscribe(room, "bo");
        EXPECT_EQ(ana->drain(), Messages{});
        EXPECT_EQ(bo->drain(), Messages{});

        // Every ID is public through the online list; the subscribe names it without proof.
        auto intruder = connect();
        intruder->subscribe(room, "ana");
        intruder->send("1slova#ana#forged");
        ana->send("1slova#ana#real");
        EXPECT_EQ(bo->drain(), Messages{"1slova#ana#real"}) << room;
        EXPECT_EQ(ana->drain(), Messages{"1slova#ana#real"}) << room;
        intruder->subscribe("intruderx", "intruder");
        EXPECT_EQ(intruder->drain(), Messages{}) << room;
        EXPECT_EQ(relay_.counter("drop_id_taken"), made ? 1 : 2);
    }
}

TEST_F(RelayRooms, PairedPlayerMayReconnectToItsRoom) {
    auto ana = join("MPRn", "ana");
    auto bo = join("MPRn", "bo");
    const std::string room = pairedRoom(*ana, *bo);
    ASSERT_FALSE(room.empty());
    ana->subscribe(room, "ana");
    bo->subscribe(room, "bo");
    ana->drain();
    bo->drain();
    ana.reset();
    auto again = join(room, "ana");
    again->send("Tu#ana#0");
    EXPECT_EQ(bo->receive(), "Tu#ana#0");
    EXPECT_EQ(again->receive(), "Tu#ana#0");
}

}  // namespace
}  // namespace relaytest
