// A whole numbers match as two players play it: this process and a headless `kviz --control`
// process, paired by the real matchmaking through a real kviz-relay, through the letters game
// into both numbers rounds on the same puzzles, with the same totals on both phones at the end
// of each round, and on to the code-breaking game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/letters/RijecnikTvorke.hpp"
#include "games/letters/TvorkaScene.hpp"
#include "games/letters/Tvorka_multi.hpp"
#include "games/numbers/RacunkoScene.hpp"
#include "games/numbers/Racunko_multi.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/scene.hpp"
#include "state/Main_menu.hpp"
#include "tests/net/peer_fixture.hpp"
#include "util/SifrovaniBroj.hpp"
#include "util/Sifrovanje.hpp"

namespace {

using namespace std::chrono_literals;

const char* kLista = "kosavnica\nkosa\nyyyyyyyyy\nzzzzzzzzz\n";

// Plays both sides of a match: this process through driver, the other through text commands and
// their answers. lockstep moves the two forward together until a condition holds, so each step
// first waits for both sides to be ready.
class TwoPlayerNumbers : public nettest::PeerMatchTest {
protected:
    void SetUp() override {
        PeerMatchTest::SetUp();
        // A fatal failure in the base SetUp ends only that function, so it has to be checked
        // before going on.
        if (HasFatalFailure()) return;
        lockstepLimit = 15s;
        shareBank(tvorka::kAsset, kLista);
        RegistrujTvorku();
        RegistrujRacunko();
        recordScene("Kombinacije_multi");
    }
    std::string theirs(const std::string& name) { return other->value("text " + name); }
    bool theirsClickable(const std::string& name) {
        return other->value("state " + name) == "active=1 interactable=1";
    }
    void clickMine(const std::vector<std::string>& names) {
        for (const auto& n : names) ASSERT_EQ(driver.click(n), std::nullopt) << n;
    }
    void clickTheirs(const std::vector<std::string>& names) {
        for (const auto& n : names) ASSERT_EQ(other->command("click " + n), "ok") << n;
    }
    // Both finish a letters round at once with no word.
    void lettersRound(int round) {
        // Waits for the round number as well as a running clock, so that a click cannot land in
        // the round before or in the pause between rounds.
        ASSERT_TRUE(lockstep([&] {
            auto* t = controller<Tvorka_multi>();
            return t && t->naRedu == round && t->vrijeme_akt && theirsClickable("Zavrsi_Button");
        }));
        // With no word neither side scores, so the totals are still zero when the numbers game
        // begins.
        clickMine({"Zavrsi_Button"});
        clickTheirs({"Zavrsi_Button"});
    }
    // A numbers round: both see the same puzzle, build and compute; returns once both have the
    // round's verdict.
    void numbersRound(int round, const std::vector<std::string>& mineClicks,
                      const std::vector<std::string>& theirClicks) {
        ASSERT_TRUE(lockstep([&] {
            auto* r = controller<Racunko_multi>();
            return r && r->naRedu == round && r->vrijeme_akt && theirsClickable("Izracunaj_Button");
        }));
        for (const char* t :
             {"Broj", "Broj1_Text", "Broj2_Text", "Broj3_Text", "Broj4_Text", "Broj5_Text", "Broj6_Text"})
            EXPECT_EQ(text(t), theirs(t)) << t;
        // Round 1 belongs to player 1 and round 2 to player 2, and both phones must mark the same
        // one.
        const char* onTurn = round == 1 ? "Igrac1_Akt" : "Igrac2_Akt";
        EXPECT_TRUE(active(onTurn));
        EXPECT_TRUE(otherActive(onTurn));
        clickMine(mineClicks);
        clickTheirs(theirClicks);
        // The waiting sign must be gone on both phones and both answers uncovered here; before
        // that the totals may still change.
        ASSERT_TRUE(lockstep([&] {
            return !active("Cekam") && !otherActive("Cekam") && text("Rezultat_Igrac1") != "???" &&
                   text("Rezultat_Igrac2") != "???";
        }));
    }
    // Player 1 is the same person on both phones, so the fields are compared by the same name, not
    // crosswise.
    void sameTotals() {
        EXPECT_EQ(text("Igrac1_Poeni"), theirs("Igrac1_Poeni"));
        EXPECT_EQ(text("Igrac2_Poeni"), theirs("Igrac2_Poeni"));
    }
};

TEST_F(TwoPlayerNumbers, BothRoundsOnTheSamePuzzlesEndWithTheSameTotalsOnBothPhones) {
    startOther();
    searchBoth();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(lockstep(
        [&] { return controller<Tvorka_multi>() != nullptr && other->value("scene") == "Tvorka_multi"; },
        20s));
    // Matchmaking decides which side this process gets, so every expectation below is written for
    // both: when first is true, this phone's answer belongs to player 1.
    const bool first = Multiplayer::igrac.Strana;
    lettersRound(1);
    lettersRound(2);
    ASSERT_TRUE(lockstep(
        [&] { return controller<Racunko_multi>() != nullptr && other->value("scene") == "Racunko_multi"; },
        20s));

    // Round 1: one small number here, the large number there.
    numbersRound(1, {"Broj1_Button", "Izracunaj_Button"}, {"Broj6_Button", "Izracunaj_Button"});
    auto* igra = controller<Racunko_multi>();
    // Copied now, because round 2 puts its new numbers into the same object.
    const int t1 = igra->broj, ovdje1 = igra->broj1, tamo1 = igra->broj6;
    // The puzzle is drawn, so the winner cannot be written down in advance; the game's own rule is
    // asked, with player 1's answer before player 2's. For numbers 3 here and 50 there, it gets 3,
    // 50 when first is true and 50, 3 otherwise.
    const auto p1 = Racunko_multi::Odluci(t1, first ? ovdje1 : tamo1, first ? tamo1 : ovdje1, 1);
    EXPECT_EQ(text(first ? "Rezultat_Igrac1" : "Rezultat_Igrac2"), std::to_string(ovdje1));
    EXPECT_EQ(text(first ? "Rezultat_Igrac2" : "Rezultat_Igrac1"), std::to_string(tamo1));
    // Each phone shows the opponent's answer in this field, so the two are expected crosswise.
    EXPECT_EQ(text("Rezultat"), std::to_string(tamo1));
    EXPECT_EQ(theirs("Rezultat"), std::to_string(ovdje1));
    EXPECT_EQ(text("Igrac1_Poeni"), std::to_string(p1.pobjednik == 1 ? p1.poeni : 0));
    EXPECT_EQ(text("Igrac2_Poeni"), std::to_string(p1.pobjednik == 2 ? p1.poeni : 0));
    sameTotals();
    EXPECT_EQ(active("Rez_Ig1_pozadina"), p1.pobjednik == 1);
    EXPECT_EQ(otherActive("Rez_Ig1_pozadina"), p1.pobjednik == 1);
    EXPECT_EQ(active("Rez_Ig2_pozadina"), p1.pobjednik == 2);

    // Round 2 on a new puzzle: an expression here, no answer there.
    numbersRound(2,
                 {"Otvorena_Button", "Broj1_Button", "Plus_Button", "Broj2_Button", "Zatvorena_Button",
                  "Mnozenje_Button", "Broj5_Button", "Izracunaj_Button"},
                 {"Izracunaj_Button"});
    const int t2 = igra->broj;
    // The brackets matter: 3, 4 and 10 give (3 + 4) * 10 = 70, where 3 + 4 * 10 would give 43. The
    // other side computes with nothing entered, which counts as an answer of 0.
    const int ovdje2 = (igra->broj1 + igra->broj2) * igra->broj5;
    EXPECT_EQ(text(first ? "Rezultat_Igrac1" : "Rezultat_Igrac2"), std::to_string(ovdje2));
    const auto p2 = Racunko_multi::Odluci(t2, first ? ovdje2 : 0, first ? 0 : ovdje2, 2);
    // Totals run over both rounds, and a round adds points only to its winner.
    const int ukupno1 = (p1.pobjednik == 1 ? p1.poeni : 0) + (p2.pobjednik == 1 ? p2.poeni : 0);
    const int ukupno2 = (p1.pobjednik == 2 ? p1.poeni : 0) + (p2.pobjednik == 2 ? p2.poeni : 0);
    EXPECT_EQ(text("Igrac1_Poeni"), std::to_string(ukupno1));
    EXPECT_EQ(text("Igrac2_Poeni"), std::to_string(ukupno2));
    sameTotals();
    // The stored scores are kept as own and opponent's, so they swap with the side. The numbers
    // share equals the whole total because the letters rounds gave nothing.
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Poeni), first ? ukupno1 : ukupno2);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.poenRacunko), first ? ukupno1 : ukupno2);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_Poeni), first ? ukupno2 : ukupno1);

    // Both count down and go on to the code-breaking game.
    ASSERT_TRUE(
        lockstep([&] { return !scenesLoaded.empty() && scenesLoaded.back() == "Kombinacije_multi"; }, 20s));
    ASSERT_TRUE(lockstep([&] { return other->value("scene") == "Kombinacije_multi"; }, 5s));
}

TEST_F(TwoPlayerNumbers, ASeriesGoesFromTheLettersGameIntoTheNumbersGameInTheProgramItself) {
    startOther();
    ASSERT_EQ(other->command("click 1Igrac_Button"), "ok");
    ASSERT_EQ(other->command("frames 2"), "ok");
    ASSERT_EQ(other->value("scene"), "Tvorka_single");
    ASSERT_EQ(other->command("click Zavrsi_Button"), "ok");
    // Runs past the 4 s countdown after the letters game.
    ASSERT_EQ(other->command("seconds 4.5"), "ok");
    ASSERT_EQ(other->value("scene"), "Racunko_single");
    ASSERT_EQ(other->command("frames 2"), "ok");
    EXPECT_EQ(other->value("text Vrijeme"), "70");
    EXPECT_EQ(other->value("text Poeni"), "0");
    ASSERT_EQ(other->command("click Broj6_Button"), "ok");
    const int veliki = std::stoi(other->value("text Broj6_Text"));
    const int cilj = std::stoi(other->value("text Broj"));
    ASSERT_EQ(other->command("click Izracunaj_Button"), "ok");
    EXPECT_EQ(other->value("text Rezultat"), std::to_string(veliki));
    const int d = std::abs(veliki - cilj);
    // The points depend on the distance from the target: 100 for a target of 104 is 4 away and
    // gives 10, 103 would give 15, and more than 10 away gives nothing.
    const int bodovi = d == 0 ? 25 : d == 1 ? 15 : d <= 5 ? 10 : d <= 10 ? 5 : 0;
    EXPECT_EQ(other->value("text Poeni"), std::to_string(bodovi));
    EXPECT_EQ(other->value("state SledecaIgra"), "active=1 interactable=0");
    // The 4 s countdown, then the code-breaking game.
    ASSERT_EQ(other->command("seconds 3.5"), "ok");
    // Half a second of the countdown is left, so the scene must not have changed yet.
    EXPECT_EQ(other->value("scene"), "Racunko_single");
    ASSERT_EQ(other->command("seconds 1"), "ok");
    EXPECT_EQ(other->value("scene"), "Kombinacije_single");
}

}  // namespace
