// Name search, friend requests with their daily limit, friendships and blocks.
#include <gtest/gtest.h>

#include "tests/server/web/web_server.hpp"

using namespace webtest;

namespace {

// Each test starts its own server and plays a short story on it through the Game helper, comparing
// whole reply texts, so row order and separators count as much as the names. Within a test every
// step builds on the ones before: players must exist before pictures or requests, and a request
// must be pending before it is accepted or declined. Word replies such as OK, NEMA, IMA, LIMIT and
// Greska tell the outcomes apart. The daily limit test also moves the server's clock.
constexpr std::int64_t kNoon = 1798459200;  // 2026-12-28 12:00:00 UTC

// Stores a picture given as two digits; replies show it without the leading zero, so "04" comes
// back as 4. A failed ASSERT here leaves only this helper, and the calling test runs on.
void avatar(WebServer& s, const std::string& id, const std::string& value) {
    ASSERT_EQ(s.call("ubaciSliku", {{"ID", id}, {"s", value}}, "h", {"ID"}).body, "OK");
}

}  // namespace

TEST(WebFriends, SearchFindsNamesAndLeavesOutFriendsAndRequestedPlayers) {
    WebServer s;
    Game g(s);
    for (const char* id : {"Amir", "Amira", "Kamila", "Zoran"}) g.makeUser(id);
    avatar(s, "Amira", "04");
    // No name contains the text at all, which is NEMA and not the empty reply.
    EXPECT_EQ(g.search("Zoran", "Xyz"), "NEMA");
    // Part of a name, any letter case, never the searcher.
    EXPECT_EQ(g.search("Zoran", "ami"), "Amir|Amir|0#Amira|Amira|4#Kamila|Kamila|0#");
    // Amir matches his own search but is left out, while Amira stays because her name contains
    // his.
    EXPECT_EQ(g.search("Amir", "Amir"), "Amira|Amira|4#");
    // Two different reasons to vanish from the results: Amir has a pending request from the
    // searcher, Kamila becomes a friend.
    ASSERT_EQ(g.request("Zoran", "Amir"), "OK");
    ASSERT_EQ(g.request("Kamila", "Zoran"), "OK");
    ASSERT_EQ(g.accept("Zoran", "Kamila"), "OK");
    EXPECT_EQ(g.search("Zoran", "ami"), "Amira|Amira|4#");
    ASSERT_EQ(g.request("Zoran", "Amira"), "OK");
    // Names match, but every one is a friend or has a request already: an empty reply.
    EXPECT_EQ(g.search("Zoran", "ami"), "");
    EXPECT_EQ(g.search("Zoran", ""), "Greska");
}

TEST(WebFriends, SearchTakesLikeWildcardsLiterally) {
    WebServer s;
    Game g(s);
    for (const char* id : {"ana_b", "anaxb", "ana%b", "Lovro"}) g.makeUser(id);
    struct Case {
        const char* text;
        const char* reply;
    };
    // In an unescaped LIKE, "_" stands for any one character and "%" for any run, so "a_b" would
    // also find anaxb and ana%b. The backslash and the quotes must likewise be searched for as
    // plain characters.
    for (Case c : {Case{"_", "ana_b|ana_b|0#"}, Case{"%", "ana%b|ana%b|0#"}, Case{"a%b", "ana%b|ana%b|0#"},
                   Case{"a_b", "ana_b|ana_b|0#"}, Case{"\\", "NEMA"}, Case{"'", "NEMA"},
                   Case{"' OR 1=1 --", "NEMA"}}) {
        EXPECT_EQ(g.search("Lovro", c.text), c.reply) << c.text;
    }
}

TEST(WebFriends, RequestAcceptAndDeleteLifeCycle) {
    WebServer s;
    Game g(s);
    g.makeUser("Haris");
    g.makeUser("Iva");
    avatar(s, "Haris", "06");
    avatar(s, "Iva", "02");
    EXPECT_EQ(g.incoming("Iva"), "NEMA");
    EXPECT_EQ(g.request("Haris", "Iva"), "OK");
    EXPECT_EQ(g.request("Haris", "Iva"), "IMA");
    // Asking oneself and asking an unknown player get the same NEMA.
    EXPECT_EQ(g.request("Haris", "Haris"), "NEMA");
    EXPECT_EQ(g.request("Haris", "Niko"), "NEMA");
    // Incoming list: ID, picture, then name.
    EXPECT_EQ(g.incoming("Iva"), "Haris|6|Haris#");
    EXPECT_EQ(g.incoming("Haris"), "NEMA");
    EXPECT_EQ(g.friends("Haris"), "NEMA");
    EXPECT_EQ(g.accept("Iva", "Haris"), "OK");
    EXPECT_EQ(g.incoming("Iva"), "NEMA");
    // Friends both ways: ID, name, then picture, each closed by '|'.
    EXPECT_EQ(g.friends("Iva"), "Haris#Haris#6|");
    EXPECT_EQ(g.friends("Haris"), "Iva#Iva#2|");
    // A friendship also blocks a new request from the side that received the first one.
    EXPECT_EQ(g.request("Iva", "Haris"), "IMA");
    // One side's delete ends the friendship for both.
    EXPECT_EQ(g.unfriend("Iva", "Haris"), "OK");
    EXPECT_EQ(g.friends("Iva"), "NEMA");
    EXPECT_EQ(g.friends("Haris"), "NEMA");
}

TEST(WebFriends, OnlyASentRequestCanBeAcceptedAndDeclinedOnesAreGone) {
    WebServer s;
    Game g(s);
    for (const char* id : {"Jasna", "Kenan", "Lana"}) g.makeUser(id);
    // Without a pending request nothing is accepted, and neither side gains a friend.
    EXPECT_EQ(g.accept("Jasna", "Kenan"), "NEMA");
    EXPECT_EQ(g.friends("Jasna"), "NEMA");
    EXPECT_EQ(g.friends("Kenan"), "NEMA");
    ASSERT_EQ(g.request("Kenan", "Jasna"), "OK");
    ASSERT_EQ(g.request("Lana", "Jasna"), "OK");
    EXPECT_EQ(g.incoming("Jasna"), "Kenan|0|Kenan#Lana|0|Lana#");
    EXPECT_EQ(g.decline("Jasna", "Kenan"), "OK");
    EXPECT_EQ(g.incoming("Jasna"), "Lana|0|Lana#");
    EXPECT_EQ(g.accept("Jasna", "Kenan"), "NEMA");
    EXPECT_EQ(g.friends("Jasna"), "NEMA");
    // Two requests crossing each other end in one friendship.
    ASSERT_EQ(g.request("Jasna", "Lana"), "OK");
    // Lana's earlier request is still pending here. Accepting it also clears Jasna's own request,
    // so Lana's incoming list is empty.
    EXPECT_EQ(g.accept("Jasna", "Lana"), "OK");
    EXPECT_EQ(g.incoming("Lana"), "NEMA");
    EXPECT_EQ(g.friends("Lana"), "Jasna#Jasna#0|");
}

TEST(WebFriends, FiveRequestsADayFromTheMenuAndFromMatchesTogether) {
    WebServer s;
    Game g(s);
    // A fixed noon keeps all the requests below within one day, whatever the real time is.
    s.setClock(kNoon);
    g.makeUser("Omar");
    for (int i = 1; i <= 8; ++i) g.makeUser("Cilj" + std::to_string(i));
    EXPECT_EQ(g.request("Omar", "Cilj1"), "OK");
    EXPECT_EQ(g.request("Omar", "Cilj2", true), "OK");
    EXPECT_EQ(g.request("Omar", "Cilj3"), "OK");
    EXPECT_EQ(g.request("Omar", "Cilj1"), "IMA");  // a repeat costs nothing
    EXPECT_EQ(g.decline("Cilj3", "Omar"), "OK");   // a declined request still counts
    EXPECT_EQ(g.request("Omar", "Cilj4", true), "OK");
    EXPECT_EQ(g.request("Omar", "Cilj5"), "OK");
    // Cilj1 to Cilj5 have used up the five, so the sixth new name is refused with or without the
    // flag.
    EXPECT_EQ(g.request("Omar", "Cilj6"), "LIMIT");
    EXPECT_EQ(g.request("Omar", "Cilj6", true), "LIMIT");
    // A refused request leaves nothing behind for the receiver.
    EXPECT_EQ(g.incoming("Cilj6"), "NEMA");
    // The limit belongs to the sender: others may still ask.
    EXPECT_EQ(g.request("Cilj6", "Omar"), "OK");
    // Just before midnight still the same day; from midnight on a new one.
    s.setClock(kNoon + std::int64_t{12} * 3600 - 1);
    EXPECT_EQ(g.request("Omar", "Cilj6"), "LIMIT");
    // Noon plus 43200 seconds is exactly midnight; the check above ran one second earlier, at
    // 23:59:59.
    s.setClock(kNoon + std::int64_t{12} * 3600);
    EXPECT_EQ(g.request("Omar", "Cilj6"), "OK");
    EXPECT_EQ(g.incoming("Cilj6"), "Omar|0|Omar#");
}

TEST(WebFriends, BlockListAndBlockedSendersHidden) {
    WebServer s;
    Game g(s);
    for (const char* id : {"Petar", "Rada", "Sanja"}) g.makeUser(id);
    avatar(s, "Rada", "09");
    EXPECT_EQ(g.blockList("Petar"), "NEMA");
    ASSERT_EQ(g.request("Rada", "Petar"), "OK");
    ASSERT_EQ(g.request("Sanja", "Petar"), "OK");
    EXPECT_EQ(g.block("Petar", "Rada"), "OK");
    // Blocking twice is OK both times, yet the list below holds Rada once.
    EXPECT_EQ(g.block("Petar", "Rada"), "OK");
    EXPECT_EQ(g.block("Petar", "Niko"), "NEMA");
    // Block list: ID, picture, then name.
    EXPECT_EQ(g.blockList("Petar"), "Rada|9|Rada#");
    EXPECT_EQ(g.blockList("Rada"), "NEMA");
    // Rada's request was sent before the block. It is hidden, not deleted, and shows up again
    // after the unblock.
    EXPECT_EQ(g.incoming("Petar"), "Sanja|0|Sanja#");
    EXPECT_EQ(g.unblock("Petar", "Rada"), "OK");
    EXPECT_EQ(g.blockList("Petar"), "NEMA");
    EXPECT_EQ(g.incoming("Petar"), "Rada|9|Rada#Sanja|0|Sanja#");
}
