// Series and match start and end reports, and the statistics built from them.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/web/web_server.hpp"

using namespace webtest;

TEST(WebReports, StatisticsCountSeriesAndMatchesAsReported) {
    WebServer s;
    Game g(s);
    g.makeUser("Lejla");
    EXPECT_EQ(g.statistics("Lejla"), "OK|0|0|0|0|0");
    // Three series started, two finished (one of them not counting), one abandoned.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(g.start("Lejla", "s"), "OK");
    ASSERT_EQ(g.seriesEnd("Lejla", 57, true), "OK");
    ASSERT_EQ(g.seriesEnd("Lejla", 40, false), "OK");
    // Five matches started: won, won, drawn, left, and one never ended.
    for (int i = 0; i < 5; ++i) ASSERT_EQ(g.start("Lejla", "m"), "OK");
    ASSERT_EQ(g.matchEnd("Lejla", 90, "pb", 140, 1), "OK");
    ASSERT_EQ(g.matchEnd("Lejla", 70, "pb", 260, 1), "OK");
    ASSERT_EQ(g.matchEnd("Lejla", 60, "nr", 360, 1), "OK");
    ASSERT_EQ(g.matchEnd("Lejla", -5, "iz", 260, 1), "OK");
    EXPECT_EQ(g.statistics("Lejla"), "OK|3|1|5|2|1");
    // The match report's XP and level are kept for the next login.
    EXPECT_EQ(g.login("Lejla", "lozinka-Lejla"), "1|260|0");
    ASSERT_EQ(g.matchEnd("Lejla", 10, "iz", 0, 2), "OK");
    EXPECT_EQ(g.login("Lejla", "lozinka-Lejla"), "2|0|0");
}

TEST(WebReports, AnEndWithoutAStartStillCountsAsPlayed) {
    WebServer s;
    Game g(s);
    g.makeUser("Dino");
    ASSERT_EQ(g.seriesEnd("Dino", 10, true), "OK");
    ASSERT_EQ(g.matchEnd("Dino", 10, "nr", 50, 1), "OK");
    // Never a negative abandoned count, and the match is in the played total.
    EXPECT_EQ(g.statistics("Dino"), "OK|1|0|1|0|1");
}

TEST(WebReports, ValuesAfterTheLiteralZeroPrefixes) {
    WebServer s;
    Game g(s);
    g.makeUser("Ena");
    auto single = [&](const std::string& p, const std::string& flag) {
        return s.call("addKrajSingle", {{"ID", "Ena"}, {"i", "Ena"}, {"p", p}, {"s", flag}}, "h", {"ID", "s"})
            .body;
    };
    struct Case {
        const char* p;
        const char* s;
        const char* reply;
    };
    for (Case c :
         {Case{"057", "d", "OK"}, Case{"00", "n", "OK"}, Case{"0-5", "n", "OK"}, Case{"57", "d", "Greska"},
          Case{"0", "n", "Greska"}, Case{"0abc", "d", "Greska"}, Case{"05 7", "d", "Greska"},
          Case{"01234567890", "d", "Greska"}, Case{"057", "x", "Greska"}, Case{"057", "", "Greska"}}) {
        EXPECT_EQ(single(c.p, c.s), c.reply) << c.p << " " << c.s;
    }
    // Only the counted 57 reached the board.
    EXPECT_EQ(g.board("Ena", "s", "u"), "Vaš rezultat: 1. mjesto, poeni: 57#1#Ena|Ena|57|0");
    auto multi = [&](const std::string& c, const std::string& xp, const std::string& lvl) {
        return s
            .call("addKrajMulti",
                  {{"ID", "Ena"}, {"i", "Ena"}, {"p", "040"}, {"c", c}, {"xp", xp}, {"lvl", lvl}, {"s", "d"}},
                  "h", {"ID", "c", "s"})
            .body;
    };
    EXPECT_EQ(multi("iz", "01234", "3"), "OK");
    EXPECT_EQ(g.login("Ena", "lozinka-Ena"), "3|1234|0");
    for (auto [c, xp, lvl] :
         {std::tuple{"xx", "00", "1"}, std::tuple{"pb", "1234", "1"}, std::tuple{"pb", "00", "21"},
          std::tuple{"pb", "00", "01x"}, std::tuple{"pb", "00", ""}}) {
        EXPECT_EQ(multi(c, xp, lvl), "Greska") << c << " " << xp << " " << lvl;
    }
    EXPECT_EQ(g.login("Ena", "lozinka-Ena"), "3|1234|0");
    EXPECT_EQ(g.statistics("Ena"), "OK|3|0|1|0|0");
}

TEST(WebReports, UnknownPlayersAndBadKindsChangeNothing) {
    WebServer s;
    Game g(s);
    g.makeUser("Alma");
    EXPECT_EQ(g.start("Niko", "s"), "NEMA");
    EXPECT_EQ(g.seriesEnd("Niko", 50, true), "NEMA");
    EXPECT_EQ(g.matchEnd("Niko", 50, "pb", 0, 1), "NEMA");
    EXPECT_EQ(g.statistics("Niko"), "NEMA");
    EXPECT_EQ(g.start("Alma", "x"), "Greska");
    EXPECT_EQ(g.start("Alma", "sm"), "Greska");
    EXPECT_EQ(g.statistics("Alma"), "OK|0|0|0|0|0");
    EXPECT_EQ(g.board("Alma", "s", "u"), "Vaš rezultat: još nema poena#0");
}

TEST(WebReports, StatisticsReadBesideReportsNeverStayBehind) {
    WebServer s;
    Game g(s);
    constexpr int kPlayers = 4;
    constexpr int kReports = 25;
    std::vector<std::string> ids;
    for (int i = 0; i < kPlayers; ++i) {
        ids.push_back("Citac" + std::to_string(i));
        g.makeUser(ids.back());
    }
    std::atomic<bool> writing{true};
    std::vector<std::thread> threads;
    // Readers keep asking while the counts change under them, so a read that saw an older count
    // races every write.
    for (int r = 0; r < kPlayers; ++r)
        threads.emplace_back([&, r] {
            while (writing) g.statistics(ids[static_cast<std::size_t>(r)]);
        });
    std::vector<std::thread> writers;
    for (int w = 0; w < kPlayers; ++w)
        writers.emplace_back([&, w] {
            for (int i = 0; i < kReports; ++i) {
                g.seriesEnd(ids[static_cast<std::size_t>(w)], 5, true);
                // Each acknowledged report shows at once to its own player.
                EXPECT_EQ(g.statistics(ids[static_cast<std::size_t>(w)]),
                          "OK|" + std::to_string(i + 1) + "|0|0|0|0");
            }
        });
    for (auto& t : writers) t.join();
    writing = false;
    for (auto& t : threads) t.join();
    for (const auto& id : ids) EXPECT_EQ(g.statistics(id), "OK|" + std::to_string(kReports) + "|0|0|0|0");
}
