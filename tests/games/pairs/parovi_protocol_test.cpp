// The pairs match against a scripted opponent over a real kviz-relay: the board transfer in both
// roles, the turn reports and acknowledgements, the two-miss rule, what malformed, out-of-range
// or inflated reports do, and a player going on alone through both rounds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/pairs/ParoviBanka.hpp"
#include "games/pairs/ParoviScene.hpp"
#include "games/pairs/Parovi_multi.hpp"
#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/scene.hpp"
#include "platform/settings/settings_store.hpp"
#include "state/Main_menu.hpp"
#include "tests/games/pairs/pairs_fixture.hpp"
#include "tests/net/match_fixture.hpp"
#include "util/SifrovaniBroj.hpp"
#include "util/Sifrovanje.hpp"

namespace {

using namespace std::chrono_literals;

const engine::Color kZuta{255, 235, 4, 255};
const engine::Color kBijela{255, 255, 255, 255};
const engine::Color kCrvena{255, 0, 0, 255};
const engine::Color kPlava{0, 0, 255, 255};
const engine::Color kMojaPlava{0, 58, 242, 255};

std::string n(int k) {
    return std::to_string(k);
}

class ScriptedPairs : public nettest::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        if (HasFatalFailure()) return;
        // One set: row "L<k>a" pairs with "R<k>a".
        engine::setAssetOverride(parovi::kAsset, sifrovanje::EncryptString(pairstest::Linija("a")));
        RegistrujParove();
        recordScene("Asocijacije_multi");
    }
    void TearDown() override {
        engine::setAssetOverride(parovi::kAsset, std::nullopt);
        MatchTest::TearDown();
    }
    void begin(bool first) {
        opp = &startGame("Parovi_multi", first, 30, 20);
        ASSERT_NE(game(), nullptr);
    }
    void say(const std::string& header, const std::string& payload) { opp->say(header, payload); }
    // Sends and waits until the room poll has put it in the inbox.
    void sayAll(const std::vector<std::pair<std::string, std::string>>& messages) {
        const std::size_t before = Multiplayer::poruke.size();
        for (const auto& [h, p] : messages) say(h, p);
        ASSERT_TRUE(until([&] { return Multiplayer::poruke.size() >= before + messages.size(); }));
        frames(3);
    }
    static Parovi_multi* game() { return controller<Parovi_multi>(); }
    engine::Color color(const std::string& name) const {
        return driver.color(name).value_or(engine::Color{});
    }
    // Every message the opponent got with that prefix, stamps cut off.
    std::vector<std::string> gotAll(const std::string& prefix) {
        opp->pump();
        std::vector<std::string> out;
        for (const auto& g : opp->got) {
            if (g.rfind(prefix, 0) != 0) continue;
            const auto stampAt = g.rfind("#V-");
            out.push_back(stampAt == std::string::npos ? g : g.substr(0, stampAt));
        }
        return out;
    }
    std::string got(const std::string& prefix) {
        const auto all = gotAll(prefix);
        return all.empty() ? "" : all.front();
    }
    bool waitFor(const std::string& message) {
        return until([&] {
            const auto all = gotAll(message);
            return std::find(all.begin(), all.end(), message) != all.end();
        });
    }
    int pravo(int r) const { return pairstest::PravoDugme(1, r); }
    int krivo(int r) const { return pairstest::PogresnoDugme(1, r); }
    // A pick as a player makes it: a tap on the item once no cover lies over the board.
    void pick(int a) {
        const std::string item = "Button2-" + n(a);
        ASSERT_TRUE(until([&] { return !driver.click(item); })) << driver.click(item).value_or("");
    }
    // Waits out the start countdown until the first turn.
    void untilTurns() {
        ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }, 10s));
    }
    int own() const { return SifrovaniBroj::Procitaj(Multiplayer::igrac.Poeni); }
    int theirs() const { return SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_Poeni); }
    int theirPairs() const { return SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_poenParovi); }

    nettest::Opponent* opp = nullptr;
};

TEST_F(ScriptedPairs, PlayerOneSendsTheBoardAndPlaysTurnsWithReportsAndTheTwoMissRule) {
    begin(true);
    ASSERT_TRUE(waitFor("5sinh#me#0"));
    Parovi_multi* g = game();
    // The board in four parts, the set number first, in board order.
    EXPECT_EQ(got("5p1#"), "5p1#me#1|" + g->par_prvi[1] + "|" + g->par_prvi[2] + "|" + g->par_prvi[3] + "|" +
                               g->par_prvi[4]);
    EXPECT_EQ(got("5p4#"), "5p4#me#" + g->par_drugi[5] + "|" + g->par_drugi[6] + "|" + g->par_drugi[7] + "|" +
                               g->par_drugi[8]);
    EXPECT_EQ(Main_menu::ukupno_parova, 1);
    EXPECT_EQ(platform::settings().getString(parovi::kMemorija), "0|0|1");
    EXPECT_TRUE(active("Pozadina"));
    say("5sinh", "0");
    ASSERT_TRUE(until([&] { return !active("Pozadina"); }));
    EXPECT_TRUE(active("BlokirajEkran"));
    EXPECT_EQ(text("Pitanje"), "Naslov a");
    untilTurns();
    EXPECT_FALSE(active("Cekam"));
    EXPECT_TRUE(active("Igrac1_Akt"));
    EXPECT_FALSE(active("Igrac2_Akt"));
    EXPECT_EQ(text("Igrac1_Poeni"), "30");

    // Row 1 matched: reported with the new totals; the row moves on only with the acknowledgement.
    const int a1 = pravo(1);
    pick(a1);
    EXPECT_TRUE(active("Iskljuci"));
    // While the pick waits for its acknowledgement the board shows itself held: a dimmed cover, not
    // an invisible one under which the next item still looks ready for a tap that goes nowhere.
    EXPECT_GT(engine::find("Iskljuci")->image().opacity, 0.2f);
    ASSERT_TRUE(waitFor("5pog1#me#32|1|" + n(a1) + "|2"));
    frames(10);
    EXPECT_EQ(g->red_pitanja, 1);
    say("5prPog1", "0");
    ASSERT_TRUE(until([&] { return g->red_pitanja == 2; }));
    EXPECT_FALSE(active("Iskljuci"));
    EXPECT_EQ(text("Igrac1_Poeni"), "32");
    EXPECT_EQ(color("Polje1-1"), kCrvena);
    EXPECT_EQ(color("Polje2-" + n(a1)), kCrvena);

    // Row 2 missed: reported, acknowledged, 1 s of yellow, then the opponent's turn.
    const int b2 = krivo(2);
    pick(b2);
    ASSERT_TRUE(waitFor("5pro2#me#2|" + n(b2)));
    EXPECT_EQ(color("Polje2-" + n(b2)), kZuta);
    say("5prPro2", "0");
    ASSERT_TRUE(until([&] { return g->naRedu == 2; }));
    EXPECT_EQ(color("Polje2-" + n(b2)), kBijela);
    EXPECT_EQ(g->red_pitanja, 2);
    EXPECT_EQ(g->brPromasaja, 1);
    EXPECT_TRUE(active("Cekam"));
    // The opponent's turn dims the board, as the associations match does: its items take no tap now.
    EXPECT_GT(engine::find("Cekam")->image().opacity, 0.2f);
    EXPECT_TRUE(active("Igrac2_Akt"));
    EXPECT_FALSE(active("Igrac1_Akt"));
    EXPECT_LT(color("Vrijeme").a, 128);
    // While the opponent is on turn the waiting cover takes a tap on the board.
    EXPECT_NE(driver.click("Button2-" + n(pravo(2))), std::nullopt);
    EXPECT_FALSE(active("Iskljuci"));

    // Reports this board cannot give are dropped before any index is used; nothing moves and
    // nothing is acknowledged.
    const int a2 = pravo(2);
    sayAll({{"5pog2", "22|2|9|2"},
            {"5pog2", "22|2|0|2"},
            {"5pog2", "22|2|-1|2"},
            {"5pog2", "22|3|" + n(a2) + "|2"},
            {"5pog2", "22|2|" + n(a2)},
            {"5pog2", "x|2|" + n(a2) + "|2"},
            {"5pog2", "22|2|" + n(krivo(2)) + "|2"},
            {"5pog2", "22|2|" + n(a1) + "|2"},
            {"5pro2", "2|9"},
            {"5pro2", "3|1"},
            {"5pro2", "2"},
            {"5pro2", "2|x"},
            {"5pog99", "22|99|1|2"},
            {"5p1", "1|a|b|c|d"}});
    EXPECT_EQ(g->red_pitanja, 2);
    EXPECT_EQ(g->naRedu, 2);
    EXPECT_EQ(theirs(), 20);
    EXPECT_TRUE(gotAll("5prPog2#me#").empty());
    EXPECT_TRUE(gotAll("5prPro2#me#").empty());

    // An inflated claim: the match counts, the totals are this phone's own count.
    say("5pog2", "100|2|" + n(a2) + "|50");
    ASSERT_TRUE(waitFor("5prPog2#me#0"));
    EXPECT_EQ(g->red_pitanja, 3);
    EXPECT_EQ(theirs(), 22);
    EXPECT_EQ(theirPairs(), 2);
    EXPECT_EQ(text("Igrac2_Poeni"), "22");
    EXPECT_EQ(color("Polje2-" + n(a2)), kPlava);
    EXPECT_EQ(color("Polje1-2"), kPlava);
    EXPECT_EQ(g->naRedu, 2);
    EXPECT_TRUE(active("Cekam"));

    // The opponent misses row 3 first; this phone misses it too: the row is lost and row 4 goes
    // to the opponent, who missed first.
    const int b3 = krivo(3);
    say("5pro3", "3|" + n(b3));
    ASSERT_TRUE(waitFor("5prPro3#me#0"));
    EXPECT_EQ(color("Polje2-" + n(b3)), kZuta);
    ASSERT_TRUE(until([&] { return g->naRedu == 1 && g->vrijeme_akt && !active("Cekam"); }));
    EXPECT_EQ(color("Polje2-" + n(b3)), kBijela);
    EXPECT_EQ(g->red_pitanja, 3);
    pick(krivo(3));
    ASSERT_TRUE(waitFor("5pro3#me#3|" + n(krivo(3))));
    say("5prPro3", "0");
    ASSERT_TRUE(until([&] { return g->naRedu == 2; }));
    EXPECT_EQ(g->red_pitanja, 4);
    EXPECT_EQ(g->brPromasaja, 0);
    EXPECT_EQ(color("Polje1-4"), kZuta);
    EXPECT_EQ(own(), 32);
    EXPECT_EQ(theirs(), 22);

    // The opponent's time-out: no yellow item, the turn comes back on the same row.
    say("5pro4", "4|0");
    ASSERT_TRUE(waitFor("5prPro4#me#0"));
    for (int a = 1; a <= 8; ++a)
        EXPECT_EQ(color("Polje2-" + n(a)), a == a1 || a == a2 ? color("Polje2-" + n(a)) : kBijela);
    ASSERT_TRUE(until([&] { return g->naRedu == 1; }));
    EXPECT_EQ(g->red_pitanja, 4);
}

TEST_F(ScriptedPairs, PlayerTwoTakesTheBoardJudgesByItsOwnBankAndDropsBoardsOutsideIt) {
    begin(false);
    sayAll({{"5p1", "0|L1a|L2a|L3a|L4a"},
            {"5p1", "2|L1a|L2a|L3a|L4a"},
            {"5p1", "x|L1a|L2a|L3a|L4a"},
            {"5p1", "1|L1a|L2a|L3a"},
            {"5p1", "-5|L1a|L2a|L3a|L4a"}});
    EXPECT_TRUE(active("Pozadina"));
    EXPECT_EQ(game()->broj_para, 0);
    EXPECT_EQ(platform::settings().getString(parovi::kMemorija, "0|0"), "0|0");
    sayAll({{"5p1", "1|L4a|L3a|L2a|L1a"},
            {"5p2", "L8a|L7a|L6a|L5a"},
            {"5p3", "R1a|R2a|R3a|R4a"},
            {"5p4", "R5a|R6a|R7a|R8a"}});
    EXPECT_TRUE(gotAll("5sinh#me#").empty());
    say("5sinh", "0");
    ASSERT_TRUE(waitFor("5sinh#me#0"));
    EXPECT_EQ(platform::settings().getString(parovi::kMemorija), "0|0|1");
    EXPECT_EQ(text("Text1-1"), "L4a");
    EXPECT_EQ(text("Text2-8"), "R8a");
    EXPECT_EQ(text("Pitanje"), "Naslov a");
    untilTurns();
    // Round 1 is player 1's: this phone watches.
    EXPECT_TRUE(active("Cekam"));
    EXPECT_TRUE(active("Igrac1_Akt"));
    // Player 1 matches row 1 ("L4a" with "R4a" under button 4): red on this screen too.
    say("5pog1", "22|1|4|2");
    ASSERT_TRUE(waitFor("5prPog1#me#0"));
    EXPECT_EQ(color("Polje2-4"), kCrvena);
    EXPECT_EQ(text("Igrac1_Poeni"), "22");
    EXPECT_EQ(text("Igrac2_Poeni"), "30");
    // Player 1 runs out of time on row 2: the turn passes to this phone on row 2.
    say("5pro2", "2|0");
    ASSERT_TRUE(waitFor("5prPro2#me#0"));
    ASSERT_TRUE(until([&] { return game()->naRedu == 2 && !active("Cekam"); }));
    EXPECT_TRUE(active("Igrac2_Akt"));
    // Row 2 is "L3a": its own match in the blue of player 2.
    pick(3);
    ASSERT_TRUE(waitFor("5pog2#me#32|2|3|2"));
    say("5prPog2", "0");
    ASSERT_TRUE(until([&] { return game()->red_pitanja == 3; }));
    EXPECT_EQ(color("Polje2-3"), kMojaPlava);
    EXPECT_EQ(text("Igrac2_Poeni"), "32");
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.poenParovi), 2);
}

TEST_F(ScriptedPairs, GoingOnAloneTheAbsentPlayersTurnsAreTimeOutsThroughBothRoundsToTheNextGame) {
    begin(true);
    ASSERT_TRUE(waitFor("5sinh#me#0"));
    say("5sinh", "0");
    untilTurns();
    Parovi_multi* g = game();
    say("IZ", "0");
    ASSERT_TRUE(until([&] { return active("Izasao"); }));
    ASSERT_EQ(driver.click("IzasaoBtn"), std::nullopt);
    ASSERT_TRUE(Main_menu::samostalnaIgra);
    // Rows 1 to 7 matched without waiting for acknowledgements.
    for (int r = 1; r <= 7; ++r) {
        pick(pravo(r));
        driver.frames(2);
        ASSERT_EQ(g->red_pitanja, r + 1);
    }
    // A time-out on row 8: the injected time-out is the second miss; the row is lost and the
    // round ends with both turn markers hidden through the reveal.
    driver.seconds(9.0);
    ASSERT_EQ(g->brPromasaja, 0);
    driver.seconds(1.1);
    EXPECT_EQ(g->naRedu, 2);
    driver.seconds(1.2);
    EXPECT_EQ(g->red_pitanja, 9);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(active("Igrac1_Akt"));
        EXPECT_FALSE(active("Igrac2_Akt"));
        EXPECT_FALSE(active("Cekam"));
        driver.seconds(1);
    }
    EXPECT_EQ(own(), 30 + 14);
    EXPECT_EQ(color("Polje1-8"), (engine::Color{0, 255, 0, 255}));
    // Round 2: the same set, pairs 9 to 16, no new draw; player 2's turn first, a time-out.
    ASSERT_TRUE(until([&] { return g->krug == 2 && g->vrijeme_akt; }, 10s));
    EXPECT_EQ(g->paroviKojiRed, 2);
    EXPECT_EQ(platform::settings().getString(parovi::kMemorija), "0|0|1");
    std::vector<std::string> lijevo;
    for (int k = 1; k <= 8; ++k) lijevo.push_back(text("Text1-" + n(k)));
    std::sort(lijevo.begin(), lijevo.end());
    EXPECT_EQ(lijevo,
              (std::vector<std::string>{"L10a", "L11a", "L12a", "L13a", "L14a", "L15a", "L16a", "L9a"}));
    ASSERT_TRUE(until([&] { return g->naRedu == 1; }));
    EXPECT_EQ(g->red_pitanja, 1);
    for (int r = 1; r <= 8; ++r) {
        pick(pravo(r));
        driver.frames(2);
    }
    EXPECT_EQ(own(), 30 + 14 + 16);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.poenParovi), 30);
    driver.seconds(9.5);
    EXPECT_EQ(std::count(scenesLoaded.begin(), scenesLoaded.end(), "Asocijacije_multi"), 1);
}

TEST_F(ScriptedPairs, AHandshakeOrAcknowledgementOtherThanZeroIsDroppedAndTheWaitGoesOn) {
    begin(true);
    ASSERT_TRUE(waitFor("5sinh#me#0"));
    sayAll({{"5sinh", "1"}, {"5sinh", ""}, {"5sinh", "00"}});
    EXPECT_TRUE(active("Pozadina"));
    say("5sinh", "0");
    untilTurns();
    Parovi_multi* g = game();
    pick(pravo(1));
    ASSERT_TRUE(waitFor("5pog1#me#32|1|" + n(pravo(1)) + "|2"));
    sayAll({{"5prPog1", "x"}, {"5prPog1", "0|0"}});
    EXPECT_EQ(g->red_pitanja, 1);
    EXPECT_TRUE(active("Iskljuci"));
    say("5prPog1", "0");
    ASSERT_TRUE(until([&] { return g->red_pitanja == 2; }));
    const int b2 = krivo(2);
    pick(b2);
    ASSERT_TRUE(waitFor("5pro2#me#2|" + n(b2)));
    sayAll({{"5prPro2", "1"}});
    driver.seconds(1.5);
    EXPECT_EQ(g->naRedu, 1);
    say("5prPro2", "0");
    ASSERT_TRUE(until([&] { return g->naRedu == 2; }));
}

}  // namespace
