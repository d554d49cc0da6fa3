// The single-player code-breaking game as a player plays it: the scene "Kombinacije_single" with
// its layout, symbols and slots clicked by name, the clock run by frames, the series score state
// as the numbers game leaves it.

#include "games/codebreak/Kombinacije_single.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "services/Zvuk.hpp"
#include "state/Serija.hpp"
#include "tests/games/codebreak/codebreak_fixture.hpp"
#include "tests/support/taps.hpp"
#include "util/SifrovaniBroj.hpp"

namespace codebreaktest {
namespace {

class SingleTest : public CodebreakTest {
protected:
    // The series so far is worth `ukupno`; the secret is 1-2-3-4 unless a case sets another.
    void otvori(int ukupno = 40) {
        Serija::NulirajSeriju();
        SifrovaniBroj::Postavi(Serija::poeni, ukupno);
        ASSERT_TRUE(engine::loadSceneNow("Kombinacije_single"));
        driver.frames(1);
        igra = engine::find("Main Camera")->getBehaviour<Kombinacije_single>();
        ASSERT_NE(igra, nullptr);
        igra->kombinacija = {0, 1, 2, 3, 4};
    }
    int ukupno() const { return SifrovaniBroj::Procitaj(Serija::poeni); }
    int ovaIgra() const { return SifrovaniBroj::Procitaj(Serija::poeni_kombinacije); }
    bool zakljucano() const {
        for (int n = 1; n <= 6; ++n)
            if (interactable("Button_Znak" + std::to_string(n))) return false;
        return !interactable("Button_Provjera");
    }

    // Null until otvori runs, and set anew by each call, since a reload of the scene brings a new
    // controller.
    Kombinacije_single* igra = nullptr;
};

// A symbol tapped where it shows in the game's very first frame goes in: the board is bound before
// that frame's input reaches it.
TEST_F(SingleTest, ASymbolTappedInTheFirstFrameGoesIn) {
    Serija::NulirajSeriju();
    ASSERT_TRUE(engine::loadSceneNow("Kombinacije_single"));
    ASSERT_TRUE(interactable("Button_Znak2"));
    test_support::tapCentreOf(driver, "Button_Znak2");
    driver.frames(1);
    EXPECT_EQ(slot(1, 1), "slika_tref");
}

TEST_F(SingleTest, SymbolsGoIntoTheFirstEmptyCellAndOnlyAFullRowCanBeSubmitted) {
    otvori();
    EXPECT_EQ(text("Vrijeme"), "90");
    EXPECT_EQ(text("Poeni"), "40");
    for (const char* skriven : {"SledecaIgra", "Izlazak", "Prekinuo", "PozivZaIgru", "imgRjesenje_1",
                                "Button2-1", "Button6-4", "Image1-1", "Image1-4"})
        EXPECT_FALSE(active(skriven)) << skriven;
    EXPECT_TRUE(active("Button1-4"));

    // Three symbols leave cell 4 empty, so the submit button must stay off until the fourth
    // arrives.
    unesi({5, 2, 6});
    EXPECT_EQ(slot(1, 1), "slika_karo");
    EXPECT_EQ(slot(1, 2), "slika_tref");
    EXPECT_EQ(slot(1, 3), "slika_zvijezda");
    EXPECT_EQ(slot(1, 4), "slika_praznopolje");
    EXPECT_FALSE(interactable("Button_Provjera"));
    unesi({4});
    EXPECT_TRUE(interactable("Button_Provjera"));
    // A full row takes nothing more, but the tap still clicks.
    const int prije = clicks();
    unesi({1});
    EXPECT_EQ(clicks(), prije + 1);
    EXPECT_EQ(slot(1, 4), "slika_srce");
    // Clearing a cell turns the submit off; the next symbol fills that gap.
    ASSERT_EQ(driver.click("Button1-2"), std::nullopt);
    EXPECT_EQ(slot(1, 2), "slika_praznopolje");
    EXPECT_FALSE(interactable("Button_Provjera"));
    unesi({3});
    EXPECT_EQ(slot(1, 2), "slika_pik");
    // The row now reads 5-3-6-4: the 3 took the gap left by the 2 and the other cells kept their
    // places.
    EXPECT_EQ(igra->dugmici[1], (kombinacije::Red{0, 5, 3, 6, 4}));

    // The submit shows the row's marks, opens row 2 and locks row 1.
    ASSERT_EQ(driver.click("Button_Provjera"), std::nullopt);
    // Against 1-2-3-4 the 4 is in place (red), the 3 is in the secret but elsewhere (yellow), and
    // 5 and 6 are absent, which gives 2100.
    EXPECT_EQ(oznake(1), "2100");
    EXPECT_EQ(igra->KojiRed, 2);
    EXPECT_TRUE(active("Button2-1"));
    EXPECT_FALSE(active("Image2-1"));
    EXPECT_FALSE(interactable("Button1-1"));
    EXPECT_EQ(slot(1, 1), "slika_karo");
    EXPECT_FALSE(interactable("Button_Provjera"));
    // A failed row alone is silent here; the losing sound belongs to the end of the game.
    EXPECT_EQ(plays(Zvuk::kLose), 0);
}

// At the computer, Enter submits the row as Provjeri does, and only a full one.
TEST_F(SingleTest, EnterOnTheComputerKeyboardSubmitsAFullRow) {
    otvori();
    unesi({5, 2, 6});
    driver.key("Enter");
    driver.frames(1);
    EXPECT_EQ(igra->KojiRed, 1) << "a row of three is not submitted";
    unesi({4});
    driver.key("Enter");
    driver.frames(1);
    EXPECT_EQ(igra->KojiRed, 2);
    EXPECT_EQ(oznake(1), "2200");
}

TEST_F(SingleTest, MarksRunRedThenYellowThenEmptyFromLeftToRightWhateverTheirPositions) {
    otvori();
    // The 1 is in place, 3 and 2 are swapped and 6 is absent: one red, two yellow, one empty. The
    // marks are sorted by kind, so a mark's column says nothing about which cell earned it.
    predaj({1, 3, 2, 6});
    EXPECT_EQ(oznake(1), "2110");
    EXPECT_EQ(oznaka(1, 1), "krug_crveni");
    EXPECT_EQ(oznaka(1, 2), "krug_zuti");
    EXPECT_EQ(oznaka(1, 4), "krug_prazan");
    predaj({4, 3, 2, 1});
    EXPECT_EQ(oznake(2), "1111");
}

TEST_F(SingleTest, ASolveInRowNAddsThirtyFiveLessFiveNToTheSeriesAndTheCountdownLeadsToTheQuiz) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        // The scene is reopened for each n, so the recorded loads and sounds are cleared first;
        // otherwise the counts of 1 below would add up over the passes.
        scenesLoaded.clear();
        audio->clearCalls();
        otvori(40);
        // 5-5-6-6 shares no symbol with the secret, so n - 1 of these rows fail and the solve
        // lands in row n.
        for (int r = 1; r < n; ++r) predaj({5, 5, 6, 6});
        predaj({1, 2, 3, 4});
        EXPECT_EQ(oznake(n), "2222");
        // Row 1 pays 30 and row 6 pays 5, so a series of 40 ends between 70 and 45.
        EXPECT_EQ(ovaIgra(), 35 - 5 * n);
        EXPECT_EQ(ukupno(), 40 + 35 - 5 * n);
        EXPECT_EQ(text("Poeni"), std::to_string(40 + 35 - 5 * n));
        EXPECT_EQ(plays(Zvuk::kWin), 1);
        EXPECT_EQ(plays(Zvuk::kLose), 0);
        EXPECT_TRUE(zakljucano());
        EXPECT_FALSE(interactable("Button" + std::to_string(n) + "-1"));
        EXPECT_EQ(slot(n, 3), "slika_pik");
        // The reveal and the countdown.
        EXPECT_TRUE(active("imgRjesenje_4"));
        EXPECT_EQ(engine::find("imgRjesenje_2")->image().sprite, "slika_tref");
        EXPECT_TRUE(active("SledecaIgra"));
        EXPECT_EQ(driver.color("Vrijeme")->g, 255);
        EXPECT_EQ(driver.color("Vrijeme")->r, 0);
        driver.frames(2);
        EXPECT_EQ(text("Vrijeme"), "3");
        // The next scene must still be absent after 3.8 s and loaded 0.3 s later, which pins the
        // pause at about 4 s although the label starts at 3.
        driver.seconds(3.8);
        EXPECT_EQ(loads("Pitalo_single"), 0);
        driver.seconds(0.3);
        EXPECT_EQ(loads("Pitalo_single"), 1);
    }
}

TEST_F(SingleTest, SixFailedRowsEndTheGameAtOnceWithNothing) {
    otvori(40);
    for (int r = 1; r <= 6; ++r) predaj({6, 6, 6, 6});
    EXPECT_EQ(oznake(6), "0000");
    EXPECT_EQ(ovaIgra(), 0);
    EXPECT_EQ(ukupno(), 40);
    // Six failed rows give one losing sound, played when the sixth ends the game.
    EXPECT_EQ(plays(Zvuk::kLose), 1);
    EXPECT_EQ(plays(Zvuk::kWin), 0);
    EXPECT_FALSE(igra->vrijeme_akt);
    EXPECT_TRUE(zakljucano());
    EXPECT_TRUE(active("imgRjesenje_1"));
    EXPECT_EQ(engine::find("imgRjesenje_1")->image().sprite, "slika_trepko");
}

// At a computer the digits 1 to 6 press the six symbols and Enter checks a full row, as the
// buttons do; Enter on a row that is not full checks nothing.
TEST_F(SingleTest, DigitsPickTheSymbolsAndEnterChecksAFullRow) {
    otvori(40);
    driver.type("31");
    driver.key("Enter");
    driver.frames(1);
    EXPECT_EQ(slot(1, 1), "slika_pik");
    EXPECT_EQ(slot(1, 2), "slika_trepko");
    EXPECT_EQ(oznake(1), "----");
    driver.type("65");
    driver.frames(1);
    EXPECT_EQ(slot(1, 4), "slika_karo");
    driver.key("Enter");
    driver.frames(1);
    EXPECT_EQ(oznake(1), "1100");
    driver.type("1234");
    driver.key("Enter");
    driver.frames(1);
    EXPECT_EQ(oznake(2), "2222");
    EXPECT_TRUE(zakljucano());
}

// What the player sees of the secret: the question marks while it is hidden, and once it is
// revealed nothing but the symbols, since a star's see-through corners would show a mark behind it.
TEST_F(SingleTest, TheRevealedSecretShowsNoQuestionMarkBehindItsSymbols) {
    otvori(40);
    igra->kombinacija = {0, 6, 6, 6, 6};
    const auto upitniciNaRjesenju = [this] {
        int n = 0;
        for (const engine::DrawItem& d : engine::buildDrawList()) {
            if (d.kind != engine::DrawItem::Kind::Text || d.text != "?") continue;
            for (int p = 1; p <= 4; ++p) {
                const auto r = driver.rect("imgRjesenje_" + std::to_string(p));
                if (r && d.rect.x < r->x + r->w && r->x < d.rect.x + d.rect.w && d.rect.y < r->y + r->h &&
                    r->y < d.rect.y + d.rect.h)
                    ++n;
            }
        }
        return n;
    };
    EXPECT_EQ(upitniciNaRjesenju(), 4);
    predaj({6, 6, 6, 6});
    ASSERT_TRUE(active("imgRjesenje_1"));
    EXPECT_EQ(engine::find("imgRjesenje_1")->image().sprite, "slika_zvijezda");
    EXPECT_EQ(upitniciNaRjesenju(), 0);
}

TEST_F(SingleTest, TheClockRunningOutEndsWithNothingAndLeavesAFullRightRowUnsubmitted) {
    otvori(40);
    predaj({5, 5, 6, 6});
    unesi({1, 2, 3, 4});
    // The waits add up to 85.1 s when the tick must have started, 89.8 s when the bell must have
    // rung with the clock still running, and 91 s when the game must be over.
    driver.seconds(84);
    EXPECT_EQ(audio->count(platform::AudioCall::Op::Play, Zvuk::kSat), 0);
    driver.seconds(1.1);  // 5.8 s left
    EXPECT_EQ(audio->count(platform::AudioCall::Op::Play, Zvuk::kSat), 1);
    EXPECT_EQ(plays(Zvuk::kZvono), 0);
    driver.seconds(4.7);  // 1.1 s left
    EXPECT_EQ(plays(Zvuk::kZvono), 1);
    EXPECT_TRUE(igra->vrijeme_akt);
    driver.seconds(1.2);
    EXPECT_FALSE(igra->vrijeme_akt);
    EXPECT_EQ(plays(Zvuk::kZvono), 1);
    // Row 2 holds the secret and would have paid 25, but without a submit it gets neither marks
    // nor points.
    EXPECT_EQ(oznake(2), "----");
    EXPECT_EQ(ovaIgra(), 0);
    EXPECT_EQ(ukupno(), 40);
    EXPECT_EQ(plays(Zvuk::kLose), 1);
    EXPECT_TRUE(zakljucano());
    EXPECT_FALSE(interactable("Button2-1"));
    // The driver returns nullopt for a click that went through, so a value here means the locked
    // button refused it.
    EXPECT_NE(driver.click("Button_Znak1"), std::nullopt);
    driver.seconds(4.1);
    EXPECT_EQ(loads("Pitalo_single"), 1);
}

TEST_F(SingleTest, ASubmitAndTheTimeOutInOneFrameEndTheGameOnce) {
    otvori(40);
    unesi({1, 2, 3, 4});
    // With so little time left, the solve and the expiry compete for the same end. The solve comes
    // first and must keep its 30 points.
    igra->vrijeme = 0.01f;
    ASSERT_EQ(driver.click("Button_Provjera"), std::nullopt);
    driver.frames(1);
    EXPECT_EQ(ovaIgra(), 30);
    EXPECT_EQ(ukupno(), 70);
    EXPECT_EQ(plays(Zvuk::kWin), 1);
    EXPECT_EQ(plays(Zvuk::kLose), 0);
    // A second end, however it is asked for, changes nothing.
    igra->kraj();
    igra->dugme_provjeri_click();
    EXPECT_EQ(ukupno(), 70);
    // Five seconds outlast the countdown, so a second countdown started by the repeated calls
    // would show up as a second load.
    driver.seconds(5);
    EXPECT_EQ(loads("Pitalo_single"), 1);
}

TEST_F(SingleTest, AShortAbsenceTakesItsSecondsOffTheClockAndAnEndedGameNeverRunsItsClockAgain) {
    otvori(40);
    driver.pause();
    driver.advanceRealTime(5);
    driver.resume();
    driver.frames(1);
    EXPECT_TRUE(igra->vrijeme_akt);
    EXPECT_EQ(text("Vrijeme"), "85");
    predaj({1, 2, 3, 4});
    // Away too long after the end: the notice, and its button leaves the clock stopped.
    driver.pause();
    driver.advanceRealTime(10);
    driver.resume();
    EXPECT_TRUE(active("Prekinuo"));
    EXPECT_FALSE(Serija::SaljiRezultat);
    ASSERT_EQ(driver.click("PrekinuoBtn"), std::nullopt);
    EXPECT_FALSE(igra->vrijeme_akt);
    EXPECT_EQ(ukupno(), 70);
}

}  // namespace
}  // namespace codebreaktest
