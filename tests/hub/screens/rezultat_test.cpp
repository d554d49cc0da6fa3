// The two result screens driven as a player meets them: the series and match state filled as the
// games leave it, the screen loaded, its texts read, its buttons clicked, its reports read off the
// requests that reached the web client.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "games/letters/Tvorka_single.hpp"
#include "hub/Main_menu.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/object.hpp"
#include "platform/settings/settings_store.hpp"
#include "tests/hub/screens/scene_fixture.hpp"
#include "tests/support/table_rows.hpp"
#include "util/AvatariHolder.hpp"
#include "util/SifrovaniBroj.hpp"

namespace {

bool contains(const std::string& s, const std::string& part) {
    return s.find(part) != std::string::npos;
}

// Puts the hub's static login state into that of a player with an account, using the id as the
// name too. Tests for guests or logged out players call this first and then change single flags.
void loginAccount(const std::string& id) {
    Main_menu::igrac_ID = id;
    Main_menu::igrac_ime = id;
    Main_menu::ulogovan = true;
    Main_menu::ulogovanBaza = true;
    Main_menu::ulogovanKaoGost = false;
}

// ---- Series result ------------------------------------------------------------------------

class RezultatSingleTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        hubServices();
        Serija::NulirajSeriju();
    }
    static void series(int t, int r, int k, int pi, int pa, int a) {
        SifrovaniBroj::Postavi(Serija::poeni_tvorka, t);
        SifrovaniBroj::Postavi(Serija::poeni_racunko, r);
        SifrovaniBroj::Postavi(Serija::poeni_kombinacije, k);
        SifrovaniBroj::Postavi(Serija::poeni_pitalo, pi);
        SifrovaniBroj::Postavi(Serija::poeni_parovi, pa);
        SifrovaniBroj::Postavi(Serija::poeni_asocijacije, a);
        SifrovaniBroj::Postavi(Serija::poeni, t + r + k + pi + pa + a);
    }
};

TEST_F(RezultatSingleTest, ShowsEveryGameAndTheTotalAndCountsTheSeries) {
    // The total includes the negative game: 23 + 10 + 15 - 3 + 12 + 0 = 57.
    series(23, 10, 15, -3, 12, 0);
    platform::settings().setInt("ocjena_ocjenio", 0);
    // Opening the screen must count the finished series once, taking 4 to 5.
    platform::settings().setInt("ocjena_brojIgara", 4);
    openScene("Rezultat_single");
    EXPECT_EQ(text("Tvorka_Text"), "23");
    EXPECT_EQ(text("Racunko_Text"), "10");
    EXPECT_EQ(text("Kombinacije_Text"), "15");
    EXPECT_EQ(text("Pitalo_Text"), "-3");
    EXPECT_EQ(text("Parovi_Text"), "12");
    EXPECT_EQ(text("Asocijacije_Text"), "0");
    EXPECT_EQ(text("Ukupno_Text"), "57");
    EXPECT_EQ(platform::settings().getInt("ocjena_brojIgara"), 5);
}

// One series and what should come of it. The flags are copied onto the static state before the
// screen opens, and an empty report means that no request may be sent at all.
struct SingleCase {
    std::string name;
    int total;
    bool reportable, loggedIn, guest, startAccepted;
    std::string shown;
    std::string report;  // "" for none, else the expected p and s parameters
};

void PrintTo(const SingleCase& c, std::ostream* os) {
    *os << c.name;
}
using SeriesReport = test_support::WithRow<RezultatSingleTest, SingleCase>;

TEST_P(SeriesReport, OnlyAnAcceptedAccountSeriesIsReportedWithItsPointsAndFlag) {
    const SingleCase& tc = GetParam();
    series(tc.total, 0, 0, 0, 0, 0);
    Serija::SaljiRezultat = tc.reportable;
    loginAccount("ana");
    Main_menu::ulogovan = tc.loggedIn;
    Main_menu::ulogovanKaoGost = tc.guest;
    Main_menu::singleStartPoslao = tc.startAccepted;
    openScene("Rezultat_single");
    driver.frames(2);
    EXPECT_EQ(text("Ukupno_Text"), tc.shown);
    if (tc.report.empty()) {
        EXPECT_EQ(http->count("addKrajSingle.php"), 0);
    } else {
        ASSERT_EQ(http->count("addKrajSingle.php"), 1);
        const std::string url = http->last("addKrajSingle.php");
        EXPECT_TRUE(contains(url, "http://127.0.0.1:9/addKrajSingle.php?ID=ana&i=ana")) << url;
        EXPECT_TRUE(contains(url, tc.report)) << url;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Series, SeriesReport,
    ::testing::Values(SingleCase{"57 that may count", 57, true, true, false, true, "57", "&p=057&s=d&"},
                      SingleCase{"positive but interrupted", 57, false, true, false, true, "57",
                                 "&p=00&s=n&"},
                      SingleCase{"zero", 0, true, true, false, true, "0", "&p=00&s=n&"},
                      SingleCase{"negative", -14, true, true, false, true, "-14", "&p=00&s=n&"},
                      SingleCase{"guest", 57, true, true, true, true, "57", ""},
                      SingleCase{"logged out", 57, true, false, false, true, "57", ""},
                      SingleCase{"start not accepted", 57, true, true, false, false, "57", ""}),
    test_support::RowName{});

TEST_F(RezultatSingleTest, BackButtonClicksAndLoadsTheHubWhileTheBackKeyDoesNothing) {
    openScene("Rezultat_single");
    driver.back();
    driver.frames(3);
    EXPECT_EQ(*hubLoads, 0);
    EXPECT_EQ(driver.scene(), "Rezultat_single");
    ASSERT_FALSE(driver.click("Button"));
    driver.frames(1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(*hubLoads, 1);
    EXPECT_EQ(driver.scene(), "Pocetni_meni");
}

TEST_F(RezultatSingleTest, KeepsTheLobbyAliveAndReconnectsAfterTheBackgroundWithoutASecondReport) {
    loginAccount("ana");
    Main_menu::singleStartPoslao = true;
    Main_menu::server = relej.nova(true);
    Main_menu::serverPovezan = Main_menu::povezanServer = true;
    // Keeps the first client readable after the screen drops it, so that its closing and its
    // silence can both be checked.
    auto prva = relej.napravljene.back();
    series(57, 0, 0, 0, 0, 0);
    openScene("Rezultat_single");
    driver.seconds(1.1);
    // The first keep-alive goes out about a second after the screen opens.
    EXPECT_EQ(prva->poslano, std::vector<std::string>{"OV"});
    driver.seconds(15.0);
    // Fifteen more seconds bring just one further message, so the repeat interval is much longer
    // than the first delay.
    EXPECT_EQ(prva->poslano.size(), 2u);

    driver.pause();
    EXPECT_TRUE(prva->zatvorena);
    // Going to the background must release the client and clear both connection flags, or the hub
    // would take the closed lobby for a live one.
    EXPECT_EQ(Main_menu::server, nullptr);
    EXPECT_FALSE(Main_menu::serverPovezan);
    EXPECT_FALSE(Main_menu::povezanServer);
    driver.seconds(20.0);  // away: nothing is sent on the closed lobby
    EXPECT_EQ(prva->poslano.size(), 2u);

    driver.resume();
    ASSERT_EQ(relej.napravljene.size(), 2u);
    auto druga = relej.napravljene.back();
    EXPECT_EQ(druga->pretplate, std::vector<std::string>{"Tvorka|ana"});
    EXPECT_TRUE(Main_menu::serverPovezan);
    EXPECT_TRUE(Main_menu::povezanServer);
    driver.seconds(1.1);
    // The keep-alive starts over on the new client with its short first delay and does not
    // continue on the old one.
    EXPECT_EQ(druga->poslano, std::vector<std::string>{"OV"});
    // The series was already reported when the screen opened; coming back from the background must
    // not send it again.
    EXPECT_EQ(http->count("addKrajSingle.php"), 1);
}

TEST_F(RezultatSingleTest, WithoutAReadyLobbyNoKeepAliveRunsAndAFailedReconnectLeavesItClosed) {
    Main_menu::ulogovanKaoGost = true;
    Main_menu::ulogovan = true;
    Main_menu::igrac_ID = "gst_ana12";
    // A client exists but is not ready, which is the difference from having no lobby: the
    // keep-alive has to test readiness, not just the pointer.
    Main_menu::server = relej.nova(false);
    auto veza = relej.napravljene.back();
    openScene("Rezultat_single");
    driver.seconds(2.0);
    EXPECT_TRUE(veza->poslano.empty());
    // From here connecting fails, so the resume below must leave both flags false and subscribe to
    // nothing.
    relej.spajanjeUspijeva = false;
    driver.pause();
    driver.resume();
    EXPECT_FALSE(Main_menu::serverPovezan);
    EXPECT_FALSE(Main_menu::povezanServer);
    EXPECT_TRUE(relej.napravljene.back()->pretplate.empty());
    // A guest reconnects under the guest ID once the relay answers again.
    relej.spajanjeUspijeva = true;
    driver.pause();
    driver.resume();
    EXPECT_EQ(relej.napravljene.back()->pretplate, std::vector<std::string>{"Tvorka|gst_ana12"});
}

// ---- Match result -------------------------------------------------------------------------

class RezultatMultiTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        hubServices();
        Igrac& i = Multiplayer::igrac;
        // The match record is static and shared by all tests, so its points are zeroed before the
        // two players are filled in.
        i.NulirajPoene();
        i.Ime = "Ana";
        i.ID = "ana";
        i.Suparnik_Ime = "Bojan";
        i.Suparnik_ID = "bojan";
        i.Level = "3";
        i.SuparnikLevel = "5";
        // True makes this device player one, who stands on the left of the screen.
        i.Strana = true;
    }
    // Sets the two totals alone. The points of the single games stay zeroed, which is enough for
    // tests of the award, since it follows from the totals.
    static void totals(int moji, int njegovi) {
        SifrovaniBroj::Postavi(Multiplayer::igrac.Poeni, moji);
        SifrovaniBroj::Postavi(Multiplayer::igrac.Suparnik_Poeni, njegovi);
    }
    // Prepares a player whose match may earn XP: an account login, a start the server accepted,
    // and a level with its XP. OdrediXP comes last, after both values are stored.
    static void account(int level, int xp) {
        loginAccount("ana");
        Main_menu::multiStartPoslao = true;
        Main_menu::igrac_Level(level);
        Main_menu::igrac_XP(xp);
        Main_menu::OdrediXP();
    }
};

// One match outcome with the award it should give. The code is the value of the c parameter in the
// report, and left means that the opponent went away.
struct AwardCase {
    std::string name;
    int own, opp;
    bool left;
    std::string code;
    int award;
    int xpBefore, xpAfter;
    std::string label;
};

void PrintTo(const AwardCase& c, std::ostream* os) {
    *os << c.name;
}
using XpAward = test_support::WithRow<RezultatMultiTest, AwardCase>;

TEST_P(XpAward, AtTheTopLevelGoesByTheOutcomeAndIsReported) {
    const AwardCase& tc = GetParam();
    account(20, tc.xpBefore);  // the top level: no level rise
    totals(tc.own, tc.opp);
    Main_menu::Napustio = tc.left;
    openScene("Rezultat_multi");
    driver.frames(1);  // the label's effect writes its text once it runs
    EXPECT_EQ(Main_menu::osvojeniXP, tc.award);
    EXPECT_EQ(Main_menu::igrac_Level(), 20);
    EXPECT_TRUE(active("osvojeniXPPoeni"));
    EXPECT_EQ(text("osvojeniXPPoeni"), tc.label);
    ASSERT_EQ(http->count("addKrajMulti.php"), 1);
    const std::string url = http->last("addKrajMulti.php");
    const std::string p = tc.own >= 1 ? std::to_string(tc.own) : "0";
    const std::string s = tc.own >= 1 ? "d" : "n";
    EXPECT_TRUE(contains(
        url, "addKrajMulti.php?ID=ana&i=ana&p=0" + p + "&c=" + tc.code + "&xp=00&lvl=20&s=" + s + "&h="))
        << url;
}

TEST_P(XpAward, BelowTheTopLevelStaysOnTheXpTotal) {
    const AwardCase& tc = GetParam();
    account(5, tc.xpBefore);
    totals(tc.own, tc.opp);
    Main_menu::Napustio = tc.left;
    openScene("Rezultat_multi");
    if (tc.xpAfter < Main_menu::PragZaNivo(5)) {
        EXPECT_EQ(Main_menu::igrac_XP(), tc.xpAfter);
        EXPECT_EQ(Main_menu::igrac_Level(), 5);
        EXPECT_TRUE(
            contains(http->last("addKrajMulti.php"), "&xp=0" + std::to_string(tc.xpAfter) + "&lvl=5&"));
        EXPECT_FALSE(active("OsvojeniLevel"));
    } else {
        EXPECT_EQ(Main_menu::igrac_Level(), 6);
        EXPECT_EQ(Main_menu::igrac_XP(), 0);
    }
}

constexpr int kMax = std::numeric_limits<int>::max();
INSTANTIATE_TEST_SUITE_P(
    Outcomes, XpAward,
    ::testing::Values(
        AwardCase{"win", 120, 90, false, "pb", 170, 500, 670, "XP +170"},
        AwardCase{"draw", 120, 120, false, "nr", 160, 500, 660, "XP +160"},
        AwardCase{"loss", 90, 120, false, "iz", 30, 500, 530, "XP +30"},
        AwardCase{"loss with a big total", 900, 1000, false, "iz", 30, 500, 530, "XP +30"},
        AwardCase{"opponent left, declined to go on", 40, 100, true, "pb", 90, 500, 590, "XP +90"},
        // A win with negative totals costs XP; only the XP total stays at 0 or above.
        AwardCase{"win with negative totals", -60, -80, false, "pb", -10, 500, 490, "XP -10"},
        AwardCase{"draw with negative totals", -60, -60, false, "nr", -20, 500, 480, "XP -20"},
        AwardCase{"a negative award larger than the XP", -60, -80, false, "pb", -10, 4, 0, "XP -10"},
        AwardCase{"win just above the loss", -45, -80, false, "pb", 5, 500, 505, "XP +5"},
        // A forged total at the int limit neither wraps nor overflows.
        AwardCase{"the largest total", kMax, 0, false, "pb", kMax, 0, kMax, "XP +" + std::to_string(kMax)}),
    test_support::RowName{});

// A player before the match, the two totals, and the level state expected afterwards. The next
// threshold is compared only for cases in which the panel opens.
struct LevelCase {
    std::string name;
    int level, xp, own, opp;
    int newLevel, newXp, nextThreshold;
    bool panel;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}
using LevelRise = test_support::WithRow<RezultatMultiTest, LevelCase>;

TEST_P(LevelRise, IsOneStepAtItsThreshold) {
    const LevelCase& tc = GetParam();
    account(tc.level, tc.xp);
    totals(tc.own, tc.opp);
    openScene("Rezultat_multi");
    EXPECT_EQ(Main_menu::igrac_Level(), tc.newLevel);
    EXPECT_EQ(Main_menu::igrac_XP(), tc.newXp);
    EXPECT_EQ(active("OsvojeniLevel"), tc.panel);
    if (tc.panel) {
        EXPECT_EQ(text("noviLevel"), std::to_string(tc.newLevel));
        EXPECT_EQ(Main_menu::igrac_XPSledeciNivo, tc.nextThreshold);
    }
    const std::string url = http->last("addKrajMulti.php");
    EXPECT_TRUE(
        contains(url, "&xp=0" + std::to_string(tc.newXp) + "&lvl=" + std::to_string(tc.newLevel) + "&"))
        << url;
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, LevelRise,
    ::testing::Values(LevelCase{"1 to 2 at 1000", 1, 950, 10, 0, 2, 0, 3000, true},
                      LevelCase{"1 stays below 1000", 1, 900, 10, 0, 1, 960, 1000, false},
                      LevelCase{"16 to 17 at 31000", 16, 30900, 50, 0, 17, 0, 35000, true},
                      LevelCase{"16 stays at 30999", 16, 30969, 0, 10, 16, 30999, 31000, false},
                      LevelCase{"19 to 20 at 46000", 19, 45970, 0, 10, 20, 0, 0, true},
                      LevelCase{"19 stays below 46000", 19, 45000, 0, 10, 19, 45030, 46000, false},
                      LevelCase{"20 holds no XP", 20, 0, 100, 0, 20, 0, 0, false},
                      LevelCase{"one step only", 2, 5990, 0, 10, 3, 0, 5000, true}),
    test_support::RowName{});

TEST_F(RezultatMultiTest, ConfirmingTheNewLevelRefreshesTheOwnLevelAndClosesThePanel) {
    // A win with 10 points gives 60 XP, and 990 + 60 = 1050 passes the 1000 of level 1.
    account(1, 990);
    totals(10, 0);
    openScene("Rezultat_multi");
    EXPECT_EQ(text("txtLevel1"), "3");  // as the record had it
    ASSERT_TRUE(active("OsvojeniLevel"));
    ASSERT_FALSE(driver.click("OKBtn"));
    driver.frames(1);
    // The record held "3" from SetUp while the account was at level 1. Confirming takes the
    // account's new level, 2, and does not add one to the record.
    EXPECT_EQ(Multiplayer::igrac.Level, "2");
    EXPECT_EQ(text("txtLevel1"), "2");
    EXPECT_EQ(text("txtLevel2"), "5");
    EXPECT_FALSE(active("OsvojeniLevel"));
    EXPECT_EQ(clicks(), 1);
    // Confirming changes only what is shown; the rise was already in the report sent when the
    // screen opened.
    EXPECT_EQ(http->count("addKrajMulti.php"), 1);
}

using ScoresOnly = test_support::WithRow<RezultatMultiTest, std::string>;

TEST_P(ScoresOnly, GuestsLoggedOutPlayersAndUnacceptedMatchesSeeOnlyTheScores) {
    const std::string& tc = GetParam();
    account(4, 700);
    if (tc == "guest") Main_menu::ulogovanKaoGost = true;
    if (tc == "logged out") Main_menu::ulogovan = false;
    if (tc == "start not accepted") Main_menu::multiStartPoslao = false;
    totals(120, 90);
    openScene("Rezultat_multi");
    driver.frames(2);
    EXPECT_EQ(text("Igrac1_Poeni"), "120");
    EXPECT_FALSE(active("osvojeniXPPoeni"));
    EXPECT_EQ(Main_menu::igrac_XP(), 700);
    EXPECT_EQ(Main_menu::igrac_Level(), 4);
    EXPECT_EQ(http->count("addKrajMulti.php"), 0);
}

INSTANTIATE_TEST_SUITE_P(Players, ScoresOnly, ::testing::Values("guest", "logged out", "start not accepted"),
                         test_support::RowName{});

TEST_F(RezultatMultiTest, PlayerOneStandsLeftOnBothDevices) {
    Igrac& i = Multiplayer::igrac;
    const char* igre[] = {"Tvorka", "Racunko", "Kombinacije", "Pitalo", "Parovi", "Asocijacije"};
    // Both pointer lists follow the order of the names in igre, so one index reaches a game's name
    // and both players' points. A new game has to go into all three at the same place.
    std::string* moja[] = {&i.poenTvorka, &i.poenRacunko, &i.poenKombinacije,
                           &i.poenPitalo, &i.poenParovi,  &i.poenAsocijacije};
    std::string* njegova[] = {&i.Suparnik_poenTvorka, &i.Suparnik_poenRacunko, &i.Suparnik_poenKombinacije,
                              &i.Suparnik_poenPitalo, &i.Suparnik_poenParovi,  &i.Suparnik_poenAsocijacije};
    for (int k = 0; k < 6; ++k) {
        // Every value is different, so points shown for the wrong game or the wrong player are
        // noticed.
        SifrovaniBroj::Postavi(*moja[k], k + 1);
        SifrovaniBroj::Postavi(*njegova[k], -(k + 10));
    }
    // The sums of the points above: 1 to 6 give 21, and -10 to -15 give -75.
    totals(21, -75);
    // An avatar of this player and a downloaded picture of the opponent; both show.
    i.Slika = Slika{AvatariHolder::ImeSprajta(3), nullptr};
    auto slika = std::make_shared<platform::Picture>();
    slika->width = slika->height = 2;
    // Two by two pixels with four bytes each make 16.
    slika->rgba.assign(16, 200);
    i.Suparnik_Slika = Slika{"", slika};
    for (bool prvi : {true, false}) {
        SCOPED_TRACE(prvi ? "player 1" : "player 2");
        // The record still describes the same two people; only the side changes, which is how the
        // other device would see the match.
        Multiplayer::igrac.Strana = prvi;
        Main_menu::ulogovanKaoGost = !prvi;  // this device plays as a guest the second time
        Main_menu::suparnikJeGost = false;
        openScene("Rezultat_multi");
        // Most names in the scene number the side of the screen, so the player on this device is
        // read under 1 as player one and under 2 as player two.
        const std::string mine = prvi ? "1" : "2";
        const std::string his = prvi ? "2" : "1";
        EXPECT_EQ(text("Igrac" + mine + "_Ime"), "Ana");
        EXPECT_EQ(text("Igrac" + his + "_Ime"), "Bojan");
        EXPECT_EQ(text("Igrac" + mine + "_Poeni"), "21");
        EXPECT_EQ(text("Igrac" + his + "_Poeni"), "-75");
        EXPECT_EQ(text("txtLevel" + mine), "3");
        EXPECT_EQ(text("txtLevel" + his), "5");
        EXPECT_EQ(engine::find("Igrac" + mine + "_Slika")->image().sprite, AvatariHolder::ImeSprajta(3));
        // An avatar is shown by its sprite name alone. A picture left set here could be drawn in
        // place of the avatar.
        EXPECT_EQ(engine::find("Igrac" + mine + "_Slika")->image().picture, nullptr);
        EXPECT_EQ(engine::find("Igrac" + his + "_Slika")->image().picture, slika);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(text("igrac" + mine + igre[k]), std::to_string(k + 1));
            EXPECT_EQ(text("igrac" + his + igre[k]), std::to_string(-(k + 10)));
        }
        // The button beside a player is offered for the opponent only, so it has to change sides
        // along with the names.
        EXPECT_FALSE(active("btnIgrac" + mine));
        EXPECT_TRUE(active("btnIgrac" + his));
        // The own badge is hidden for a guest, the opponent's shows.
        const std::string ownBadge = prvi ? "slikaLevelIgrac" : "slikaLevelSuparnik";
        const std::string hisBadge = prvi ? "slikaLevelSuparnik" : "slikaLevelIgrac";
        EXPECT_EQ(active(ownBadge), prvi);
        EXPECT_TRUE(active(hisBadge));
    }
}

TEST_F(RezultatMultiTest, ClosesTheMatchConnectionAndDropsTheAwaitedMessages) {
    Multiplayer::server2 = relej.nova(true);
    // Keeps the match client alive for the checks, since the screen is expected to drop
    // Multiplayer::server2.
    auto mec = relej.napravljene.back();
    openScene("Rezultat_multi");
    EXPECT_TRUE(mec->zatvorena);
    EXPECT_EQ(Multiplayer::server2, nullptr);
    // The messages still waiting for an answer are emptied exactly once, together with closing the
    // connection.
    EXPECT_EQ(relej.praznjenjaPoslatih, 1);
    ASSERT_FALSE(driver.click("Button"));
    driver.frames(1);
    EXPECT_EQ(*hubLoads, 1);
}

TEST_F(RezultatMultiTest, AwardAndReportHappenOnceAcrossTheBackground) {
    account(3, 100);
    // A win worth 50 + 50 = 100, which brings the XP from 100 to 200.
    totals(50, 10);
    Main_menu::server = relej.nova(true);
    Main_menu::serverPovezan = Main_menu::povezanServer = true;
    openScene("Rezultat_multi");
    driver.seconds(1.1);
    // At this moment back() is the first client; after the resume below it is the one made by the
    // reconnect.
    EXPECT_EQ(relej.napravljene.back()->poslano, std::vector<std::string>{"OV"});
    driver.pause();
    driver.resume();
    driver.seconds(2.0);
    // A second award on returning would show here as 300.
    EXPECT_EQ(Main_menu::igrac_XP(), 200);
    EXPECT_EQ(http->count("addKrajMulti.php"), 1);
    EXPECT_EQ(relej.napravljene.back()->pretplate, std::vector<std::string>{"Tvorka|ana"});
    // The new client has received one keep-alive of its own in the two seconds since the resume,
    // as the first client did after the screen opened.
    EXPECT_EQ(relej.napravljene.back()->poslano, std::vector<std::string>{"OV"});
}

}  // namespace
