// The last game of a series in the program itself: a headless `kviz --control` process logged in
// to a real kviz-web starts a series from the hub, finishes the letters game, goes straight on to
// the associations game, solves a column and the final, and its series result reaches kviz-web.
// The whole series is in tests/e2e/.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "games/associations/AsocijacijeBanka.hpp"
#include "tests/games/associations/asocijacije_fixture.hpp"
#include "tests/net/peer_fixture.hpp"
#include "util/Sifrovanje.hpp"

namespace {

using namespace std::chrono_literals;

class SeriesEnd : public nettest::PeerMatchTest {
protected:
    void SetUp() override {
        PeerMatchTest::SetUp();
        if (HasFatalFailure()) return;
        std::filesystem::create_directories(dir / "assets" / "banks");
        std::ofstream(dir / "assets" / "banks" / "s.txt")
            << sifrovanje::EncryptString("kosavnica\nkosa\nyyyyyyyyy\nzzzzzzzzz\n");
        std::ofstream(dir / "assets" / "banks" / "a.txt")
            << sifrovanje::EncryptString(std::string(asoctest::kRed1) + "\n");
    }
    // On the other program's associations board: the clue in A1 tells which of the bank line's
    // columns stands in A; its solution, then the final.
    void solveColumnAAndFinal() {
        ASSERT_EQ(other->command("click Button_1"), "ok");
        asoctest::RijesiKolonuIFinale(*other);
    }
};

TEST_F(SeriesEnd, TheAssociationsGameEndsTheSeriesAndItsTotalReachesKvizWeb) {
    startOther({"--assets", (dir / "assets").string(), "--scene-alias", "Racunko_single=Asocijacije_single"});
    // Logged in and connected: the series start will be reported.
    ASSERT_TRUE(otherUntilWithin([&] { return other->value("text Online").rfind("Online: ", 0) == 0; },
                                 std::chrono::seconds(30)));
    ASSERT_EQ(other->command("click 1Igrac_Button"), "ok");
    ASSERT_TRUE(otherUntil([&] { return other->value("scene") == "Tvorka_single"; }));
    otherSeriesStartIsIn("peer");
    ASSERT_EQ(other->command("frames 2"), "ok");
    ASSERT_EQ(other->command("click Zavrsi_Button"), "ok");
    ASSERT_TRUE(otherUntil([&] { return other->value("scene") == "Asocijacije_single"; }));
    ASSERT_EQ(other->command("frames 2"), "ok");
    EXPECT_EQ(other->value("text Poeni"), "0");

    solveColumnAAndFinal();
    EXPECT_EQ(other->value("text Poeni"), "35");

    // The countdown, the result screen and its report.
    ASSERT_TRUE(otherUntil([&] { return other->value("scene") == "Rezultat_single"; }, 400));
    ASSERT_EQ(other->command("frames 2"), "ok");
    EXPECT_EQ(other->value("text Asocijacije_Text"), "35");
    EXPECT_EQ(other->value("text Ukupno_Text"), "35");
    webtest::Game g(web);
    ASSERT_TRUE(
        otherUntilWithin([&] { return g.statistics("peer") == "OK|1|0|0|0|0"; }, std::chrono::seconds(30)))
        << g.statistics("peer");
    EXPECT_EQ(g.board("peer", "s", "u").rfind("Vaš rezultat: 1. mjesto, poeni: 35#", 0), 0u)
        << g.board("peer", "s", "u");
}

}  // namespace
