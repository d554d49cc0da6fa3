// Restarts, a hard kill, concurrent clients and the schema version.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "server/web/sqlite_schema.hpp"
#include "tests/server/web/web_server.hpp"

using namespace webtest;

namespace {
constexpr std::int64_t kMondayNoon = 1798459200;  // 2026-12-28 12:00:00 UTC
}  // namespace

// Makes one write of each kind, kills the server and reads them all back. It relies on a write
// being on disk before its OK is sent, since a killed process gets no chance to save anything.
TEST(WebDurability, NothingAnsweredOkIsLostWhenTheServerIsKilled) {
    WebServer s;
    Game g(s);
    ASSERT_EQ(g.createAccount("Faruk", "lozinka", "dev-f"), "OK");
    g.makeUser("Goran");
    ASSERT_EQ(g.start("Faruk", "s"), "OK");
    ASSERT_EQ(g.seriesEnd("Faruk", 77, true), "OK");
    ASSERT_EQ(g.request("Goran", "Faruk"), "OK");
    ASSERT_EQ(g.accept("Faruk", "Goran"), "OK");
    ASSERT_EQ(g.block("Goran", "Faruk"), "OK");
    // Asking is itself a write: the reply is the number of times this word has been reported,
    // including now. After the restart the answer must be 2; a 1 would mean that this report was
    // lost.
    ASSERT_EQ(s.get("/rijeci/nepoznate/kuca/100").body, "1");
    // The last write right before the kill.
    ASSERT_EQ(g.matchEnd("Faruk", 55, "pb", 105, 1), "OK");
    s.kill();
    ASSERT_TRUE(s.start());
    // The 105 comes from the match reported just before the kill.
    EXPECT_EQ(g.login("Faruk", "lozinka"), "1|105|0");
    EXPECT_EQ(g.statistics("Faruk"), "OK|1|0|1|1|0");
    // Goran's block of Faruk does not take him off Faruk's friend list, so the friendship and the
    // block can both be checked.
    EXPECT_EQ(g.friends("Faruk"), "Goran#Goran#0|");
    EXPECT_EQ(g.blockList("Goran"), "Faruk|0|Faruk#");
    // The reply is the asker's own place and score, then the number of rows, then the rows, all
    // parted by "#".
    EXPECT_EQ(g.board("Faruk", "s", "u"), "Vaš rezultat: 1. mjesto, poeni: 77#1#Faruk|Faruk|77|0");
    EXPECT_EQ(g.deviceCheck("dev-f"), "IMA");
    EXPECT_EQ(s.get("/rijeci/nepoznate/kuca/100").body, "2");
}

TEST(WebDurability, TerminateExitsCleanlyAndTheSchemaIsKept) {
    WebServer s;
    Game g(s);
    g.makeUser("Hana");
    EXPECT_EQ(s.terminate(), 0);
    EXPECT_NE(s.log().find("stopped"), std::string::npos);
    ASSERT_TRUE(s.start());
    EXPECT_EQ(g.login("Hana", "lozinka-Hana"), "1|0|0");
    EXPECT_EQ(s.terminate(), 0);
    // The migrations ran on the first start only, up to the latest version.
    std::string log = s.log();
    // The log covers both runs, so the second search, starting one character further on, would
    // find a migration repeated by the second start.
    std::size_t first = log.find("schema now at version 3");
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("schema now at version", first + 1), std::string::npos);
}

TEST(WebDurability, TerminateRightAfterStartStillStops) {
    // The signal can arrive before the server loop runs.
    WebServer s;
    // Whether the signal beats the server loop depends on timing, so it is tried 20 times. Each
    // round ends with a fresh start, which the next round stops at once.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(s.running());
        EXPECT_EQ(s.terminate(), 0) << i;
        ASSERT_TRUE(s.start());
    }
}

TEST(WebDurability, ADatabaseFromANewerVersionIsNotTouched) {
    WebServer s;
    // The server is stopped first, so the test alone has the database open while it changes the
    // version.
    ASSERT_EQ(s.terminate(), 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(s.dbPath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE schema_version SET version = 99", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // The start must fail, not carry on with a schema the program does not know; 99 is far above
    // its latest version, 3.
    EXPECT_FALSE(s.start());
    EXPECT_NE(s.log().find("newer than this program"), std::string::npos);
}

TEST(WebDurability, BoardsFromAVersionTwoDatabaseCarryOver) {
    WebServer s;
    ASSERT_EQ(s.terminate(), 0);
    // The first start already made a database at version 3. It is removed so that an older one can
    // be built from nothing.
    std::filesystem::remove(s.dbPath());
    {
        web::sql::Connection db;
        ASSERT_FALSE(db.open(s.dbPath().string(), true).has_value());
        // Migrates only as far as version 2, so the next server start has a real step to run. The
        // rows below give board, period kind, period start, user, score and time. The kinds are d
        // for day, s for week (dated by its Monday), m for month and u for all time. Ana's 10 and
        // 30 add up to 40 for the month, against 50 for Bo.
        ASSERT_TRUE(web::sql::migrate(db, 2));
        // Ana scored on Sunday and Monday; Bo last scored on Sunday, the week before.
        ASSERT_TRUE(db.exec(
            "INSERT INTO users(id, player_id, name, created_at) VALUES (1, 'Ana', 'Ana', 0), (2, 'Bo', 'Bo', "
            "0);"
            "INSERT INTO boards VALUES ('s', 'd', '2026-12-27', 1, 10, 100), ('s', 'd', '2026-12-28', 1, 30, "
            "200),"
            " ('s', 's', '2026-12-21', 1, 10, 100), ('s', 's', '2026-12-28', 1, 30, 200),"
            " ('s', 'm', '2026-12', 1, 40, 200), ('s', 'u', '', 1, 40, 200),"
            " ('s', 'd', '2026-12-27', 2, 50, 150), ('s', 's', '2026-12-21', 2, 50, 150),"
            " ('s', 'm', '2026-12', 2, 50, 150), ('s', 'u', '', 2, 50, 150), ('m', 'u', '', 2, 7, 150);"));
    }
    ASSERT_TRUE(s.start());
    EXPECT_NE(s.log().find("schema now at version 3"), std::string::npos);
    Game g(s);
    // A Monday noon starts a new day and a new week but stays in December, so the carried-over
    // rows count differently for each period.
    s.setClock(kMondayNoon);
    // Bo's 50 points belong to Sunday and the week before, so he has none today or this week, and
    // only Ana's 30 from Monday is listed.
    EXPECT_EQ(g.board("Bo", "s", "d"), "Vaš rezultat: još nema poena#1#Ana|Ana|30|0");
    EXPECT_EQ(g.board("Bo", "s", "s"), "Vaš rezultat: još nema poena#1#Ana|Ana|30|0");
    // The month takes in both days, so Bo leads with 50 to 40.
    EXPECT_EQ(g.board("Ana", "s", "m"), "Vaš rezultat: 2. mjesto, poeni: 40#2#Bo|Bo|50|0#Ana|Ana|40|0");
    EXPECT_EQ(g.board("Ana", "s", "u"), "Vaš rezultat: 2. mjesto, poeni: 40#2#Bo|Bo|50|0#Ana|Ana|40|0");
    EXPECT_EQ(g.board("Ana", "m", "u"), "Vaš rezultat: još nema poena#1#Bo|Bo|7|0");
    // Reports go on adding to what was carried over, and start a new period afresh.
    s.setClock(kMondayNoon + 60);  // past the boards' cache
    // Ana goes from 30 to 45 for the day and from 40 to 55 in all. Bo starts the day with 5 and
    // reaches 50 + 5 = 55 in all, which makes the tie checked below.
    ASSERT_EQ(g.seriesEnd("Ana", 15, true), "OK");
    ASSERT_EQ(g.seriesEnd("Bo", 5, true), "OK");
    EXPECT_EQ(g.board("Bo", "s", "d"), "Vaš rezultat: 2. mjesto, poeni: 5#2#Ana|Ana|45|0#Bo|Bo|5|0");
    // A tie goes to whoever reached the score first: here the same second, so the older account.
    EXPECT_EQ(g.board("Bo", "s", "u"), "Vaš rezultat: 2. mjesto, poeni: 55#2#Ana|Ana|55|0#Bo|Bo|55|0");
    ASSERT_EQ(s.terminate(), 0);
    // The old rows are kept as they were.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(s.dbPath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM boards_before_v3", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // Eleven rows were inserted, six for Ana and five for Bo; the reports made since then have not
    // added to this table.
    EXPECT_EQ(sqlite3_column_int(st, 0), 11);
    // The statement must be finalized before the close, because sqlite3_close refuses with
    // SQLITE_BUSY while one is still open.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(WebDurability, ConcurrentClientsKeepEveryCountExact) {
    WebServer s;
    Game g(s);
    constexpr int kClients = 8;
    constexpr int kRounds = 20;
    for (int c = 0; c < kClients; ++c) {
        std::string id = "1015000000000" + std::to_string(1000 + c);
        ASSERT_EQ(s.call("getDataFB", {{"ID", id}, {"ime", "Igrac"}}, "H", {"ID"}).body, "1|0");
    }
    // Threads only count their failures here, and the total is checked once after they have all
    // joined.
    std::atomic<int> failures{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        // The number c is captured by value, since the loop changes it while the threads are
        // running.
        clients.emplace_back([&, c] {
            std::string id = "1015000000000" + std::to_string(1000 + c);
            for (int r = 0; r < kRounds; ++r) {
                if (g.start(id, "s") != "OK") ++failures;
                if (g.seriesEnd(id, 1, true) != "OK") ++failures;
                if (g.board(id, "s", "u").rfind("Vaš rezultat:", 0) != 0) ++failures;
                if (s.get("/rijeci/nepoznate/zajednicka/100").status != 200) ++failures;
            }
        });
    }
    for (auto& t : clients) t.join();
    EXPECT_EQ(failures.load(), 0);
    for (int c = 0; c < kClients; ++c) {
        std::string id = "1015000000000" + std::to_string(1000 + c);
        // Each of the 20 rounds reports one series worth 1 point, so both the series count and the
        // board score must be exactly 20. A lost update would leave them lower.
        EXPECT_EQ(g.statistics(id), "OK|" + std::to_string(kRounds) + "|0|0|0|0");
        EXPECT_NE(g.board(id, "s", "u").find(id + "|Igrac|" + std::to_string(kRounds) + "|0"),
                  std::string::npos);
    }
    // The clients reported the shared word 8 * 20 = 160 times, and this request counts itself as
    // well, giving 161.
    EXPECT_EQ(s.get("/rijeci/nepoznate/zajednicka/100").body, std::to_string(kClients * kRounds + 1));
}

TEST(WebDurability, RacingClientsGetOneAccountPerNameAndDeviceAndFiveRequestsADay) {
    WebServer s;
    Game g(s);
    constexpr int kRacers = 8;
    // Each thread writes only to its own index and the vectors keep their size, so no lock is
    // needed; they are read after the joins.
    std::vector<std::string> sameName(kRacers), sameDevice(kRacers);
    {
        std::vector<std::thread> racers;
        for (int i = 0; i < kRacers; ++i)
            racers.emplace_back([&, i] {
                // The first call races for one name from different devices, the second for one
                // device under different names. In each race exactly one may win, whichever it is,
                // so the replies are counted and not compared in order.
                sameName[i] = g.createAccount("Isti", "lozinka", "uredjaj-" + std::to_string(i));
                sameDevice[i] = g.createAccount("Ime" + std::to_string(i), "lozinka", "zajednicki-uredjaj");
            });
        for (auto& t : racers) t.join();
    }
    auto count = [](const std::vector<std::string>& replies, const std::string& text) {
        return std::count(replies.begin(), replies.end(), text);
    };
    EXPECT_EQ(count(sameName, "OK"), 1);
    EXPECT_EQ(count(sameName, "ZAUZETO"), kRacers - 1);
    EXPECT_EQ(count(sameDevice, "OK"), 1);
    EXPECT_EQ(count(sameDevice, "IMA"), kRacers - 1);

    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(s.call("getDataFB", {{"ID", "1015000000000" + std::to_string(2000 + i)}, {"ime", "Cilj"}},
                         "H", {"ID"})
                      .body,
                  "1|0");
    std::vector<std::string> requests(10);
    {
        std::vector<std::thread> racers;
        for (int i = 0; i < 10; ++i)
            racers.emplace_back([&, i] {
                // The last argument alternates, five of each value. Both kinds must share one
                // limit: with separate limits of five, all ten requests would be accepted.
                requests[i] = g.request("Isti", "1015000000000" + std::to_string(2000 + i), i % 2 == 0);
            });
        for (auto& t : racers) t.join();
    }
    EXPECT_EQ(count(requests, "OK"), 5);
    EXPECT_EQ(count(requests, "LIMIT"), 5);
}

TEST(WebDurability, EveryAcknowledgedConcurrentWriteSurvivesAKill) {
    WebServer s;
    Game g(s);
    constexpr int kClients = 8;
    std::vector<std::string> ids;
    for (int c = 0; c < kClients; ++c) {
        ids.push_back("1015000000000" + std::to_string(2000 + c));
        ASSERT_EQ(s.call("getDataFB", {{"ID", ids.back()}, {"ime", "Igrac"}}, "H", {"ID"}).body, "1|0");
    }
    // Clients write at once, so their reports share commits; the server dies while they write.
    std::vector<int> acknowledged(kClients, 0), sent(kClients, 0);
    std::atomic<int> total{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            for (;;) {
                // Counted before the call, while the acknowledged count rises only after an OK. A
                // write cut off by the kill may or may not be stored, so the two counts are the
                // upper and lower bounds for what is found later.
                ++sent[static_cast<std::size_t>(c)];
                // After the kill the call no longer returns OK, and this is the only way the
                // endless loop ends.
                if (g.seriesEnd(ids[static_cast<std::size_t>(c)], 3, true) != "OK") return;
                ++acknowledged[static_cast<std::size_t>(c)];
                ++total;
            }
        });
    }
    while (total.load() < 200) std::this_thread::yield();
    // At least 200 writes have been acknowledged by now and the clients are still sending, so the
    // kill lands among writes in progress.
    s.kill();
    // All clients must have stopped before the restart; one still looping could go on writing to
    // the new server and never finish.
    for (auto& t : clients) t.join();
    ASSERT_TRUE(s.start());
    for (int c = 0; c < kClients; ++c) {
        std::string stats = g.statistics(ids[static_cast<std::size_t>(c)]);
        ASSERT_EQ(stats.rfind("OK|", 0), 0u) << stats;
        // Skips the three characters of "OK|", whose presence was just checked; atoi then stops at
        // the next "|", so "OK|27|0" gives 27.
        int stored = std::atoi(stats.c_str() + 3);
        // Fewer stored than acknowledged would mean that an answered write was lost; more stored
        // than sent would mean that one was counted twice.
        EXPECT_GE(stored, acknowledged[static_cast<std::size_t>(c)]) << ids[static_cast<std::size_t>(c)];
        EXPECT_LE(stored, sent[static_cast<std::size_t>(c)]) << ids[static_cast<std::size_t>(c)];
    }
}
