// Leaderboards by day, week, month and all time, with the server's clock moved across boundaries.
#include <gtest/gtest.h>

#include "tests/server/web/web_server.hpp"

using namespace webtest;

namespace {

constexpr std::int64_t kSundayLate = 1798415999;   // 2026-12-27 23:59:59 UTC, a Sunday
constexpr std::int64_t kMondayStart = 1798416000;  // 2026-12-28 00:00:00 UTC
constexpr std::int64_t kNewYear = 1798761600;      // 2027-01-01 00:00:00 UTC, a Friday

std::string social(WebServer& s, const std::string& id, const std::string& name) {
    return s.call("getDataFB", {{"ID", id}, {"ime", name}}, "H", {"ID"}).body;
}

}  // namespace

TEST(WebLeaderboard, ReplyListsBestFirstWithTheReadersOwnLine) {
    WebServer s;
    Game g(s);
    s.setClock(kMondayStart + 3600);
    for (auto [id, avatar] : {std::pair{"Ajla", "03"}, std::pair{"Bakir", "07"}, std::pair{"Cana", "01"}}) {
        g.makeUser(id);
        ASSERT_EQ(s.call("ubaciSliku", {{"ID", id}, {"s", avatar}}, "h", {"ID"}).body, "OK");
    }
    ASSERT_EQ(g.seriesEnd("Ajla", 40, true), "OK");
    ASSERT_EQ(g.seriesEnd("Bakir", 75, true), "OK");
    ASSERT_EQ(g.seriesEnd("Cana", 20, true), "OK");
    ASSERT_EQ(g.seriesEnd("Cana", 30, true), "OK");  // points add up over the period
    EXPECT_EQ(g.board("Ajla", "s", "d"),
              "Vaš rezultat: 3. mjesto, poeni: 40#3#Bakir|Bakir|75|7#Cana|Cana|50|1#Ajla|Ajla|40|3");
    // A guest (no account) sees the same board with no result of its own.
    EXPECT_EQ(g.board("gst_Gost12", "s", "d"),
              "Vaš rezultat: još nema poena#3#Bakir|Bakir|75|7#Cana|Cana|50|1#Ajla|Ajla|40|3");
    // Ties go to whoever reached the score first.
    s.setClock(kMondayStart + 7200);
    ASSERT_EQ(g.seriesEnd("Ajla", 35, true), "OK");  // 75, after Bakir
    EXPECT_EQ(g.board("Cana", "s", "d"),
              "Vaš rezultat: 3. mjesto, poeni: 50#3#Bakir|Bakir|75|7#Ajla|Ajla|75|3#Cana|Cana|50|1");
    // Series and matches keep separate boards.
    EXPECT_EQ(g.board("Cana", "m", "d"), "Vaš rezultat: još nema poena#0");
    ASSERT_EQ(g.matchEnd("Cana", 66, "pb", 116, 1), "OK");
    EXPECT_EQ(g.board("Cana", "m", "u"), "Vaš rezultat: 1. mjesto, poeni: 66#1#Cana|Cana|66|1");
    // Points that may not count stay off every board.
    ASSERT_EQ(g.seriesEnd("Cana", 500, false), "OK");
    ASSERT_EQ(g.matchEnd("Cana", 0, "iz", 16, 1), "OK");
    EXPECT_NE(g.board("Cana", "s", "u").find("Cana|Cana|50|1"), std::string::npos);
    EXPECT_NE(g.board("Cana", "m", "u").find("Cana|Cana|66|1"), std::string::npos);
    EXPECT_EQ(s.call("getPoeni", {{"ID", "Cana"}, {"T", "x"}, {"P", "d"}}, "h", {"ID", "T", "P"}).body,
              "Greska");
    EXPECT_EQ(s.call("getPoeni", {{"ID", "Cana"}, {"T", "s"}, {"P", "w"}}, "h", {"ID", "T", "P"}).body,
              "Greska");
}

TEST(WebLeaderboard, PeriodsTurnOverAtMidnightMondayAndTheFirstOfTheMonth) {
    WebServer s;
    Game g(s);
    g.makeUser("Sead");
    g.makeUser("Tena");
    s.setClock(kSundayLate);
    ASSERT_EQ(g.seriesEnd("Sead", 10, true), "OK");
    s.setClock(kMondayStart);
    ASSERT_EQ(g.seriesEnd("Tena", 20, true), "OK");
    struct Case {
        std::int64_t at;
        const char* period;
        const char* rows;
    };
    const Case cases[] = {
        {kSundayLate, "d", "#1#Sead|Sead|10|0"},
        {kMondayStart, "d", "#1#Tena|Tena|20|0"},
        {kMondayStart, "s", "#1#Tena|Tena|20|0"},
        {kMondayStart, "m", "#2#Tena|Tena|20|0#Sead|Sead|10|0"},
        {kMondayStart, "u", "#2#Tena|Tena|20|0#Sead|Sead|10|0"},
        {kSundayLate, "s", "#1#Sead|Sead|10|0"},
        {kNewYear, "d", "#0"},
        {kNewYear, "s", "#1#Tena|Tena|20|0"},
        {kNewYear, "m", "#0"},
        {kNewYear, "u", "#2#Tena|Tena|20|0#Sead|Sead|10|0"},
        {kNewYear + std::int64_t{7} * 86400, "s", "#0"},
    };
    for (const Case& c : cases) {
        s.setClock(c.at);
        std::string board = g.board("nobody", "s", c.period);
        EXPECT_EQ(board.substr(board.find('#')), c.rows) << c.at << " " << c.period;
    }
}

TEST(WebLeaderboard, BoundariesFollowTheServersTimeZone) {
    // One hour east of UTC: 23:30 UTC on Sunday is already Monday 00:30 there.
    WebServer s({}, "XYZ-1");
    Game g(s);
    g.makeUser("Vedad");
    g.makeUser("Zana");
    s.setClock(kSundayLate - 5400);  // 22:30 UTC, 23:30 local, Sunday
    ASSERT_EQ(g.seriesEnd("Vedad", 10, true), "OK");
    s.setClock(kSundayLate - 1800);  // 23:30 UTC, 00:30 local, Monday
    ASSERT_EQ(g.seriesEnd("Zana", 20, true), "OK");
    std::string day = g.board("nobody", "s", "d");
    EXPECT_EQ(day.substr(day.find('#')), "#1#Zana|Zana|20|0");
    std::string week = g.board("nobody", "s", "s");
    EXPECT_EQ(week.substr(week.find('#')), "#1#Zana|Zana|20|0");
}

TEST(WebLeaderboard, ListsTheFirstHundredAndPlacesEveryoneElse) {
    WebServer s;
    Game g(s);
    s.setClock(kMondayStart);
    // Social logins make accounts without the cost of a password hash.
    for (int i = 1; i <= 105; ++i) {
        std::string id = "1000000000000" + std::to_string(100 + i);
        ASSERT_EQ(social(s, id, "Igrac" + std::to_string(i)), "1|0");
        ASSERT_EQ(g.seriesEnd(id, 1000 - i, true), "OK");
    }
    std::string last = "1000000000000205";
    std::string board = g.board(last, "s", "u");
    EXPECT_EQ(board.rfind("Vaš rezultat: 105. mjesto, poeni: 895#100#", 0), 0u) << board.substr(0, 80);
    EXPECT_NE(board.find("#1000000000000101|Igrac1|999|0#"), std::string::npos);
    EXPECT_NE(board.find("#1000000000000200|Igrac100|900|0"), std::string::npos);
    EXPECT_EQ(board.find("Igrac101|"), std::string::npos);
    // Exactly 100 rows after the count.
    std::size_t pieces = 0;
    for (char c : board) pieces += c == '#';
    EXPECT_EQ(pieces, 101u);
}
