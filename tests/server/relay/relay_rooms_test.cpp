// Who may join a room: the two IDs paired for a made room, or an ID that a friend room's name
// begins or ends with. A refused connection hears nothing and says nothing to the room.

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

TEST_F(RoomAdmission, FriendRoomAdmitsTheIdsItsNameBeginsOrEndsWith) {
    struct Case {
        std::string room, id;
        bool admitted;
    };
    const std::vector<Case> cases = {
        {"anabo", "ana", true},
        {"anabo", "bo", true},
        {"anabo", "nab", false},
        {"anabo", "anabo", false},
        {"anabo", "boana", false},
        {"anabo", "an", true},
        {"anabo", "", false},
        {"#abc-1", "ana", false},
        {"ana#bo", "ana", false},
        {"anabo", "ana#", false},
        {"gst_x12gst_y34", "gst_y34", true},
    };
    for (const auto& c : cases) EXPECT_EQ(admitted(c.room, c.id), c.admitted) << c.room << " / " << c.id;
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
