// The single-player numbers game as a player plays it: the scene "Racunko_single" with its
// layout, buttons clicked by name, the clock run by frames. Where a case needs a chosen puzzle it
// writes it onto the board, as the draw would.

#include "games/numbers/Racunko_single.hpp"

#include <gtest/gtest.h>

#include "games/numbers/PoenRacunko.hpp"
#include "platform/engine/engine.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "state/Serija.hpp"
#include "tests/games/numbers/numbers_fixture.hpp"
#include "tests/support/table_rows.hpp"
#include "util/SifrovaniBroj.hpp"

namespace numberstest {
namespace {

constexpr bool O = true;   // an operand is expected
constexpr bool Z = false;  // an operator is expected

class NumbersSingle : public NumbersTest {
protected:
    void otvori(int ukupno = 0) {
        Serija::NulirajSeriju();
        SifrovaniBroj::Postavi(Serija::poeni, ukupno);
        ASSERT_TRUE(engine::loadSceneNow("Racunko_single"));
        driver.frames(1);
        igra = engine::find("Main Camera")->getBehaviour<Racunko_single>();
        ASSERT_NE(igra, nullptr);
    }
    void postavi(int cilj, std::array<int, 7> brojevi) {
        racunko::Zadatak z;
        z.broj = cilj;
        z.brojevi = brojevi;
        igra->PostaviZadatak(z);
        igra->PopuniBrojeve();
    }
    bool operand() const {
        EXPECT_EQ(igra->moze_broj, igra->moze_zagrada_otv);
        EXPECT_EQ(igra->moze_znak, igra->moze_zagrada_zat);
        EXPECT_NE(igra->moze_broj, igra->moze_znak);
        return igra->moze_broj;
    }
    int poeni() const { return SifrovaniBroj::Procitaj(Serija::poeni); }

    Racunko_single* igra = nullptr;
};

TEST_F(NumbersSingle, TheSceneStartsWithADrawOnTheBoardAndASeventyOneSecondClock) {
    otvori(17);
    const auto z = igra->TrenutniZadatak();
    EXPECT_TRUE(racunko::MoguciZadatak(z));
    EXPECT_EQ(text("Broj"), std::to_string(z.broj));
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(text("Broj" + std::to_string(n) + "_Text"),
                  std::to_string(z.brojevi[static_cast<std::size_t>(n)]));
    // The clock starts at 71 s and otvori has already run a frame, so the whole seconds left are
    // 70.
    EXPECT_EQ(text("Vrijeme"), "70");
    EXPECT_EQ(text("Poeni"), "17");
    EXPECT_EQ(text("Rjesenje"), "");
    for (const char* skriven : {"SledecaIgra", "Izlazak", "Prekinuo", "PozivZaIgru"})
        EXPECT_FALSE(active(skriven)) << skriven;
    // Every draw lies within its ranges, and every value of each range comes up.
    std::set<int> srednji, veliki, mali;
    // With even odds, the chance that one of the nine small numbers never comes up in 400 draws is
    // about 9 * (8/9)^400, below 1e-19, so the size checks do not fail by luck. Just positions 1,
    // 5 and 6 are collected; the range check covers the whole puzzle.
    for (int i = 0; i < 400; ++i) {
        const auto d = racunko::Izvuci();
        ASSERT_TRUE(racunko::MoguciZadatak(d));
        mali.insert(d.brojevi[1]);
        srednji.insert(d.brojevi[5]);
        veliki.insert(d.brojevi[6]);
    }
    EXPECT_EQ(mali.size(), 9u);
    EXPECT_EQ(srednji, (std::set<int>{10, 15, 20}));
    EXPECT_EQ(veliki, (std::set<int>{25, 50, 75, 100}));
}

struct Korak {
    const char* dugme;
    const char* izraz;
    bool operand;
};
struct Niz {
    const char* opis;
    std::vector<Korak> koraci;
};
void PrintTo(const Niz& n, std::ostream* os) {
    *os << n.opis;
}
using BuilderSequence = test_support::WithRow<NumbersSingle, Niz>;

TEST_P(BuilderSequence, GivesTheseExpressionsAndStatesAfterEachPress) {
    otvori();
    postavi(500, {0, 7, 3, 5, 2, 10, 100});
    for (const auto& k : GetParam().koraci) {
        const int klikovi = clicks();
        press(k.dugme);
        EXPECT_EQ(clicks(), klikovi + 1) << "every press clicks: " << k.dugme;
        EXPECT_EQ(text("Rjesenje"), k.izraz) << "after " << k.dugme;
        EXPECT_EQ(igra->rjesenje_izraz, k.izraz);
        EXPECT_EQ(operand(), k.operand) << "after " << k.dugme;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presses, BuilderSequence,
    ::testing::Values(Niz{"at the start only a number or ( acts",
                          {{"+", "", O},
                           {"-", "", O},
                           {"*", "", O},
                           {"/", "", O},
                           {")", "", O},
                           {"<", "", O},
                           {"1", "7", Z}}},
                      Niz{"after ( a number or another ( acts, an operator or ) does not",
                          {{"(", "(", O}, {"+", "(", O}, {")", "(", O}, {"(", "((", O}, {"5", "((10", Z}}},
                      Niz{"after a number neither a second number nor ( acts",
                          {{"5", "10", Z},
                           {"6", "10", Z},
                           {"(", "10", Z},
                           {")", "10)", Z},
                           {"1", "10)", Z},
                           {"*", "10)*", O}}},
                      Niz{"5 ) and ( 5 can be built, ( ) cannot",
                          {{"3", "5", Z},
                           {")", "5)", Z},
                           {"-", "5)-", O},
                           {"(", "5)-(", O},
                           {")", "5)-(", O},
                           {"2", "5)-(3", Z}}},
                      Niz{"undo after 7 + leaves 7, undo after 7 + ( leaves 7 +",
                          {{"1", "7", Z},
                           {"+", "7+", O},
                           {"<", "7", Z},
                           {"+", "7+", O},
                           {"(", "7+(", O},
                           {"<", "7+", O},
                           {"<", "7", Z},
                           {"<", "", O},
                           {"<", "", O}}},
                      Niz{"all four operators between numbers",
                          {{"1", "7", Z},
                           {"+", "7+", O},
                           {"2", "7+3", Z},
                           {"-", "7+3-", O},
                           {"3", "7+3-5", Z},
                           {"*", "7+3-5*", O},
                           {"4", "7+3-5*2", Z},
                           {"/", "7+3-5*2/", O},
                           {"6", "7+3-5*2/100", Z}}}),
    test_support::RowName{});

TEST_F(NumbersSingle, UndoAtEveryPositionGivesBackExactlyTheNumbersItTakesOff) {
    otvori();
    postavi(500, {0, 4, 4, 5, 2, 10, 100});
    // Two buttons showing the same value are two tokens, each usable once.
    for (const char* p : {"(", "1", "+", "2", ")", "*", "(", "3", "-", "6", ")"}) press(p);
    ASSERT_EQ(text("Rjesenje"), "(4+4)*(5-100)");
    // The expression has 11 tokens and the table 12 rows: the last row presses undo on an already
    // empty list. One undo takes one token, so 100 goes in a single press, and the expected state
    // follows from the token that is then last: after ) or a number an operator, after ( or an
    // operator an operand.
    const struct {
        const char* izraz;
        bool operand;
        std::vector<int> ugaseni;  // number buttons still off
    } poslije[] = {
        {"(4+4)*(5-100", Z, {1, 2, 3, 6}},
        {"(4+4)*(5-", O, {1, 2, 3}},
        {"(4+4)*(5", Z, {1, 2, 3}},
        {"(4+4)*(", O, {1, 2}},
        {"(4+4)*", O, {1, 2}},
        {"(4+4)", Z, {1, 2}},
        {"(4+4", Z, {1, 2}},
        {"(4+", O, {1}},
        {"(4", Z, {1}},
        {"(", O, {}},
        {"", O, {}},
        {"", O, {}},
    };
    for (const auto& p : poslije) {
        press("<");
        EXPECT_EQ(text("Rjesenje"), p.izraz);
        EXPECT_EQ(operand(), p.operand) << p.izraz;
        // All six buttons are checked after each undo. Going from (4+4 to (4+ must free button 2
        // and leave button 1 off, although both show 4.
        for (int n = 1; n <= 6; ++n) {
            const bool ugasen = std::find(p.ugaseni.begin(), p.ugaseni.end(), n) != p.ugaseni.end();
            EXPECT_EQ(interactable("Broj" + std::to_string(n) + "_Button"), !ugasen)
                << p.izraz << " button " << n;
        }
    }
    // The extra undo on the empty list has not pushed the position below 0.
    EXPECT_EQ(igra->rjesenje_poz, 0);
}

TEST_F(NumbersSingle, TheListStopsAtNinetyNineTokensForARunOfOpeningBrackets) {
    otvori();
    postavi(500, {0, 7, 3, 5, 2, 10, 100});
    for (int i = 0; i < 120; ++i) press("(");
    EXPECT_EQ(igra->rjesenje_poz, 99);
    EXPECT_EQ(text("Rjesenje"), std::string(99, '('));
    press("1");
    EXPECT_EQ(igra->rjesenje_poz, 99);
    EXPECT_TRUE(interactable("Broj1_Button"));
    press("<");
    press("1");
    for (int i = 0; i < 120; ++i) press(")");
    EXPECT_EQ(igra->rjesenje_poz, 99);
    EXPECT_EQ(text("Rjesenje"), std::string(98, '(') + "7");
    press("=");
    EXPECT_EQ(text("Rezultat"), "0");
}

TEST_F(NumbersSingle, TheListStopsAtNinetyNineTokensForARunOfClosingBrackets) {
    otvori();
    postavi(500, {0, 7, 3, 5, 2, 10, 100});
    press("1");
    for (int i = 0; i < 120; ++i) press(")");
    EXPECT_EQ(igra->rjesenje_poz, 99);
    EXPECT_EQ(text("Rjesenje"), "7" + std::string(98, ')'));
    press("<");
    EXPECT_EQ(igra->rjesenje_poz, 98);
    press("=");
    EXPECT_EQ(text("Rezultat"), "0");
    EXPECT_EQ(poeni(), 0);
}

struct Odgovor {
    int cilj;
    int odgovor;  // 0: an expression that has no valid answer
    int bodovi;
};
void PrintTo(const Odgovor& o, std::ostream* os) {
    *os << "target " << o.cilj << ", answer ";
    if (o.odgovor == 0)
        *os << "none";
    else
        *os << o.odgovor;
}
using AnswerScore = test_support::WithRow<NumbersSingle, Odgovor>;

TEST_P(AnswerScore, GoesByTheAnswersDistanceFromTheTarget) {
    const Odgovor& s = GetParam();
    otvori(40);
    // The answer is one number on the first button; no answer is an unfinished expression.
    postavi(s.cilj, {0, s.odgovor, 3, 5, 2, 10, 100});
    press("1");
    if (s.odgovor == 0) press("+");
    const int klikovi = clicks();
    press("=");
    EXPECT_EQ(clicks(), klikovi + 1);
    EXPECT_EQ(text("Rezultat"), std::to_string(s.odgovor));
    EXPECT_EQ(SifrovaniBroj::Procitaj(Serija::poeni_racunko), s.bodovi);
    EXPECT_EQ(poeni(), 40 + s.bodovi);
    EXPECT_EQ(text("Poeni"), std::to_string(40 + s.bodovi));
    EXPECT_EQ(plays(Zvuk::kWin), s.bodovi > 0 ? 1 : 0);
    EXPECT_EQ(plays(Zvuk::kLose), s.bodovi > 0 ? 0 : 1);
    // The floating label only comes with points.
    EXPECT_EQ(engine::find("PoenAnim(Clone)") != nullptr, s.bodovi > 0);
    EXPECT_TRUE(active("SledecaIgra"));
    for (const char* b : {"Broj2_Button", "Plus_Button", "Otvorena_Button", "Zatvorena_Button",
                          "Brisi_Button", "Izracunaj_Button", "Dijeljenje_Button"})
        EXPECT_FALSE(interactable(b)) << b;
}

INSTANTIATE_TEST_SUITE_P(Distances, AnswerScore,
                         ::testing::Values(Odgovor{500, 500, 25}, Odgovor{500, 499, 15},
                                           Odgovor{500, 501, 15}, Odgovor{500, 495, 10},
                                           Odgovor{500, 505, 10}, Odgovor{500, 494, 5}, Odgovor{500, 490, 5},
                                           Odgovor{500, 506, 5}, Odgovor{500, 510, 5}, Odgovor{500, 489, 0},
                                           Odgovor{500, 511, 0}, Odgovor{7, 7, 25}, Odgovor{7, 8, 15},
                                           Odgovor{7, 12, 10}, Odgovor{7, 2, 10}, Odgovor{7, 1, 5},
                                           Odgovor{7, 17, 5}, Odgovor{7, 0, 0}),
                         test_support::RowName{});

TEST_F(NumbersSingle, ATimeOutScoresTheExpressionAsBuiltAndTheCountdownLeadsOnAboutFourSecondsLater) {
    otvori();
    postavi(105, {0, 25, 3, 4, 7, 10, 1});
    // (25+3)*4-7/1 is 112-7 = 105, exactly the target, so the time-out must give the full 25
    // points without a press of compute.
    for (const char* p : {"(", "1", "+", "2", ")", "*", "3", "-", "4", "/", "6"}) press(p);
    const int klikovi = clicks();
    // About 6.5 of the 71 s are left here, just before the tick.
    driver.seconds(64.5);
    EXPECT_EQ(plays(Zvuk::kSat), 0);
    driver.seconds(0.6);  // 6 s left or less: the tick starts, once
    EXPECT_EQ(plays(Zvuk::kSat), 1);
    // Now 69.8 s have passed: the bell has rung, but the round is still open for about another
    // second.
    driver.seconds(4.7);
    EXPECT_EQ(plays(Zvuk::kZvono), 1);
    EXPECT_FALSE(active("SledecaIgra"));
    driver.seconds(1.2);
    EXPECT_TRUE(active("SledecaIgra"));
    // The time-out ends the round without a button, so no click is heard.
    EXPECT_EQ(clicks(), klikovi);
    EXPECT_EQ(plays(Zvuk::kSat), 1);
    EXPECT_EQ(plays(Zvuk::kZvono), 1);
    EXPECT_EQ(text("Rezultat"), "105");
    EXPECT_EQ(poeni(), 25);
    // A compute after the end changes nothing: the round is scored once.
    igra->dugme_izracunaj(false);
    EXPECT_EQ(poeni(), 25);
    EXPECT_EQ(plays(Zvuk::kWin), 1);
    // The countdown is still running after 3.5 s and has loaded the next scene by 4.2 s, once.
    driver.seconds(3.5);
    EXPECT_EQ(loads("Kombinacije_single"), 0);
    driver.seconds(0.7);
    EXPECT_EQ(loads("Kombinacije_single"), 1);
}

TEST_F(NumbersSingle, TheCountdownShowsThreeTwoOneZeroAndTheExitDialogStaysAtHand) {
    otvori();
    press("=");
    EXPECT_EQ(text("Rezultat"), "0");
    std::vector<std::string> shown;
    // The label is read before each frame and kept only when it changes, so the first reading must
    // already be 3. The limit of 130 frames makes a load that never comes fail the test instead of
    // hanging it.
    for (int i = 0; i < 130 && loads("Kombinacije_single") == 0; ++i) {
        const std::string t = text("Vrijeme");
        if (shown.empty() || shown.back() != t) shown.push_back(t);
        driver.frames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(loads("Kombinacije_single"), 1);
}

TEST_F(NumbersSingle, BackKeyOpensTheExitDialogAndALongAbsenceStopsTheClockUntilTheNoticeIsClosed) {
    otvori();
    driver.back();
    driver.frames(1);
    EXPECT_TRUE(active("Izlazak"));
    ASSERT_EQ(driver.click("IzlazakNE"), std::nullopt);
    EXPECT_FALSE(active("Izlazak"));
    driver.pause();
    driver.advanceRealTime(9);
    driver.resume();
    driver.frames(1);
    EXPECT_TRUE(active("Prekinuo"));
    EXPECT_FALSE(Serija::SaljiRezultat);
    const std::string stoji = text("Vrijeme");
    driver.seconds(2);
    EXPECT_EQ(text("Vrijeme"), stoji);
    ASSERT_EQ(driver.click("PrekinuoBtn"), std::nullopt);
    driver.seconds(2);
    EXPECT_NE(text("Vrijeme"), stoji);
    driver.back();
    driver.frames(1);
    ASSERT_EQ(driver.click("IzlazakDA"), std::nullopt);
    driver.frames(1);
    EXPECT_EQ(loads("Pocetni_meni"), 1);
}

TEST_F(NumbersSingle, TheRingAroundTheTargetPulsesThreeTimesEachTimeItIsShownAndThenStaysFull) {
    otvori();
    engine::Object* sjaj = engine::find("Broj_Sjaj");
    ASSERT_NE(sjaj, nullptr);
    // Counts the peaks of the ring's alpha over 200 frames. A peak is the first drop after a rise;
    // equal values count as still rising, so 200, 255, 255, 240 gives one peak, at 240, and a ring
    // that stays full adds none. Because raste starts as true, a ring that is full at the start
    // and then fades counts as a peak too.
    const auto pulsevi = [&] {
        int vrhovi = 0;
        int prije = -1;
        bool raste = true;
        for (int i = 0; i < 200; ++i) {
            const int a = sjaj->image().color.a;
            if (raste && a < prije) ++vrhovi;
            if (prije >= 0) raste = a >= prije;
            prije = a;
            driver.frames(1);
        }
        return vrhovi;
    };
    EXPECT_EQ(pulsevi(), 2);  // the third rise ends at full alpha and stays there
    EXPECT_EQ(sjaj->image().color.a, 255);
    EXPECT_EQ(sjaj->getBehaviour<PoenRacunko>()->ukupno, 3);
    // The frame between off and on lets the ring really be hidden. The count is read before
    // another frame runs, so it must be back at 0 as soon as the ring is shown.
    sjaj->setActive(false);
    driver.frames(1);
    sjaj->setActive(true);
    EXPECT_EQ(sjaj->getBehaviour<PoenRacunko>()->ukupno, 0);
    EXPECT_EQ(pulsevi(), 3);  // from full: down and up three times
    EXPECT_EQ(sjaj->image().color.a, 255);
}

}  // namespace
}  // namespace numberstest
