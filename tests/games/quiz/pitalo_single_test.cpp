// The single-player quiz as a player plays it: the scene "Pitalo_single" with its layout, answers
// clicked by name, the clock run by frames.

#include "games/quiz/Pitalo_single.hpp"

#include <gtest/gtest.h>

#include <set>

#include "games/quiz/BankaPitala.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "state/Serija.hpp"
#include "tests/games/quiz/quiz_fixture.hpp"
#include "tests/support/table_rows.hpp"
#include "util/SifrovaniBroj.hpp"
#include "util/Tekst.hpp"

namespace quiztest {
namespace {

class SingleQuiz : public QuizTest {
protected:
    void otvori() {
        Serija::NulirajSeriju();
        SifrovaniBroj::Postavi(Serija::poeni, 40);
        ASSERT_TRUE(engine::loadSceneNow("Pitalo_single"));
        driver.frames(1);
        igra = engine::find("Main Camera")->getBehaviour<Pitalo_single>();
        ASSERT_NE(igra, nullptr);
    }
    int poeni() const { return SifrovaniBroj::Procitaj(Serija::poeni); }
    int poeniPitalo() const { return SifrovaniBroj::Procitaj(Serija::poeni_pitalo); }
    engine::Color boja(int n) const { return *driver.color("Button_odgovor" + std::to_string(n)); }
    bool svaDugmad(bool interaktivna) const {
        for (const char* d :
             {"Button_odgovor1", "Button_odgovor2", "Button_odgovor3", "Button_odgovor4", "Button_dalje"})
            if (interactable(d) != interaktivna) return false;
        return true;
    }

    // Points into the scene that otvori() loaded last; after another scene load it must be fetched
    // again before use.
    Pitalo_single* igra = nullptr;
};

// White is an open question's button, green the right answer when the player did not pick it, red
// the wrong answer picked.
const engine::Color kBijela{255, 255, 255, 255};
const engine::Color kZelena{0, 255, 0, 255};
const engine::Color kCrvena{255, 0, 0, 255};

TEST_F(SingleQuiz, TheFirstQuestionOpensAtOnceWithItsAnswersShuffledAndTheSeriesTotal) {
    otvori();
    EXPECT_EQ(text("RB_Pitanja"), "Pitanje: 1 / 10");
    EXPECT_EQ(text("Poeni"), "40");
    EXPECT_EQ(text("Vrijeme"), "10");
    EXPECT_TRUE(igra->vrijeme_akt);
    const std::string n = std::to_string(igra->broj_pitanja);
    EXPECT_EQ(text("Pitanje"), "Pitanje " + n + "?");
    // The set drops duplicates, so a size of 4 proves that the buttons show four different texts.
    // The "-" after the number in the prefix check keeps question 1 from matching an answer of
    // question 10.
    std::set<std::string> odgovori;
    for (int k = 1; k <= 4; ++k) odgovori.insert(text("Text" + std::to_string(k)));
    EXPECT_EQ(odgovori.size(), 4u);
    EXPECT_TRUE(odgovori.count("tacno " + n));
    for (const auto& o : odgovori)
        EXPECT_TRUE(o == "tacno " + n || o.rfind("netacno " + n + "-", 0) == 0) << o;
    EXPECT_EQ(igra->tacan, tacnoDugme());
    EXPECT_TRUE(svaDugmad(true));
    for (const char* skriven : {"SledecaIgra", "Izlazak", "Prekinuo", "PozivZaIgru", "ButtonGlow1", "Znak1"})
        EXPECT_FALSE(active(skriven)) << skriven;
    // The memory "0|0" gained the question drawn.
    EXPECT_EQ(igra->Birano, (std::vector<std::string>{"0", "0", n}));
    // The bank is loaded once per process: a second visit does not read the asset again.
    banka("Drugo?|1|a|b|c|d");
    ASSERT_TRUE(engine::loadSceneNow("Pitalo_single"));
    driver.frames(1);
    // Still the 40 questions of the fixture's bank, not the single one put in its place before the
    // second load.
    EXPECT_EQ(Main_menu::ukupno_pitanja, 40);
}

enum Kako { Tacno, Netacno, Preskok, Isteklo };
struct Odgovor {
    const char* opis;
    Kako kako;
    int bodovi;
    int klikova;
    const char* zvuk;
};
void PrintTo(const Odgovor& o, std::ostream* os) {
    *os << o.opis;
}
using AnswerKind = test_support::WithRow<SingleQuiz, Odgovor>;

TEST_P(AnswerKind, IsScoredAsTheSeriesRulesSay) {
    const Odgovor& s = GetParam();
    otvori();
    const int R = tacnoDugme(), pogresan = netacnoDugme();
    switch (s.kako) {
        case Tacno:
            ASSERT_EQ(driver.click("Button_odgovor" + std::to_string(R)), std::nullopt);
            break;
        case Netacno:
            ASSERT_EQ(driver.click("Button_odgovor" + std::to_string(pogresan)), std::nullopt);
            break;
        case Preskok:
            ASSERT_EQ(driver.click("Button_dalje"), std::nullopt);
            break;
        case Isteklo:
            driver.seconds(10.5);
            EXPECT_TRUE(igra->vrijeme_akt);
            driver.seconds(0.6);
            break;
    }
    EXPECT_FALSE(igra->vrijeme_akt);
    EXPECT_TRUE(svaDugmad(false));
    EXPECT_EQ(clicks(), s.klikova);
    EXPECT_EQ(plays(s.zvuk), 1);
    EXPECT_EQ(poeni(), 40 + s.bodovi);
    EXPECT_EQ(poeniPitalo(), s.bodovi);
    EXPECT_EQ(text("Poeni"), std::to_string(40 + s.bodovi));
    // The right answer glows and carries the tick on every path.
    EXPECT_TRUE(active("ButtonGlow" + std::to_string(R)));
    EXPECT_TRUE(active("Znak" + std::to_string(R)));
    EXPECT_EQ(text("Znak" + std::to_string(R)), "\u2713");
    EXPECT_EQ(boja(R), s.kako == Tacno ? Serija::MojaPlava : kZelena);
    if (s.kako == Netacno) {
        EXPECT_EQ(boja(pogresan), kCrvena);
        EXPECT_EQ(text("Znak" + std::to_string(pogresan)), "\u2717");
    }
    // A label only for points won or lost.
    int labele = 0;
    driver.frames(1);
    for (engine::Object* o : engine::findAll("PoenAnim(Clone)")) {
        if (!o->activeSelf()) continue;
        ++labele;
        EXPECT_EQ(o->text().str(), s.bodovi > 0 ? "+6" : "-3");
    }
    EXPECT_EQ(labele, s.bodovi != 0 ? 1 : 0);
    // A second press on the same question changes nothing.
    ASSERT_NE(driver.click("Button_odgovor" + std::to_string(R)), std::nullopt);
    igra->odgovor_button_click(R);
    EXPECT_EQ(poeniPitalo(), s.bodovi);
    // 2 s after the answer the next question opens on a clean board.
    driver.seconds(2.0);
    EXPECT_EQ(text("RB_Pitanja"), "Pitanje: 2 / 10");
    EXPECT_TRUE(svaDugmad(true));
    EXPECT_FALSE(active("Znak" + std::to_string(R)));
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(boja(n), kBijela) << n;
}

INSTANTIATE_TEST_SUITE_P(RightWrongSkipAndTimeOut, AnswerKind,
                         ::testing::Values(Odgovor{"right", Tacno, 6, 1, Zvuk::kWin},
                                           Odgovor{"wrong", Netacno, -3, 1, Zvuk::kLose},
                                           Odgovor{"skip", Preskok, 0, 1, Zvuk::kLose},
                                           Odgovor{"time-out", Isteklo, 0, 0, Zvuk::kLose}),
                         test_support::RowName{});

// At the computer the digits 1 to 4 pick the answers in their order on screen, top to bottom; a
// digit with no answer under it picks nothing.
TEST_F(SingleQuiz, TheDigitsOneToFourOnTheComputerKeyboardPickTheAnswersTopToBottom) {
    otvori();
    const int pogresan = netacnoDugme();
    driver.type(std::to_string(pogresan));
    driver.frames(1);
    EXPECT_EQ(poeniPitalo(), -3);
    EXPECT_EQ(text("Znak" + std::to_string(pogresan)), "\u2717");
    driver.seconds(2.0);
    ASSERT_EQ(text("RB_Pitanja"), "Pitanje: 2 / 10");
    driver.type("5");
    driver.frames(1);
    EXPECT_TRUE(svaDugmad(true)) << "5 is no answer";
    driver.type(std::to_string(tacnoDugme()));
    driver.frames(1);
    EXPECT_EQ(poeniPitalo(), 3);
    EXPECT_TRUE(svaDugmad(false));
}

TEST_F(SingleQuiz, TheClockTicksOnceFromSixSecondsAndRingsOnceBelowOnePointTwo) {
    otvori();
    // The times fit a clock that starts at 11: after 4.8 s it holds 6.2 and is silent, after 5.2 s
    // it holds 5.8 and has ticked. At 9.5 s it holds 1.5, with no second tick and no bell; at 10.1
    // s it holds 0.9 and the bell has rung.
    driver.seconds(4.8);
    EXPECT_EQ(plays(Zvuk::kSat), 0);
    driver.seconds(0.4);
    EXPECT_EQ(plays(Zvuk::kSat), 1);
    driver.seconds(4.3);
    EXPECT_EQ(plays(Zvuk::kSat), 1);
    EXPECT_EQ(plays(Zvuk::kZvono), 0);
    driver.seconds(0.6);
    EXPECT_EQ(plays(Zvuk::kZvono), 1);
    driver.seconds(3.0);  // time-out, pause, and the next question re-arms both
    EXPECT_EQ(text("RB_Pitanja"), "Pitanje: 2 / 10");
    driver.seconds(5.2);
    EXPECT_EQ(plays(Zvuk::kSat), 2);
}

TEST_F(SingleQuiz, TenWrongAnswersTakeThirtyOffAndTheGameMovesOnToThePairsWithTheMemorySaved) {
    postaviMemoriju("0|0");
    otvori();
    std::set<int> pitanja;
    for (int i = 1; i <= 10; ++i) {
        ASSERT_EQ(text("RB_Pitanja"), "Pitanje: " + std::to_string(i) + " / 10");
        pitanja.insert(igra->broj_pitanja);
        ASSERT_EQ(driver.click("Button_odgovor" + std::to_string(netacnoDugme())), std::nullopt);
        // 2.05 s steps just past the pause to the next question. After the tenth answer the wait
        // stops at 1.9 s, so that the end panel can be seen still hidden and then, 0.2 s later,
        // shown.
        driver.seconds(i < 10 ? 2.05 : 1.9);
    }
    // No question twice: the memory steers the draw away from those already asked.
    EXPECT_EQ(pitanja.size(), 10u);
    EXPECT_EQ(poeni(), 10);
    EXPECT_EQ(poeniPitalo(), -30);
    EXPECT_FALSE(active("SledecaIgra"));
    driver.seconds(0.2);
    EXPECT_TRUE(active("SledecaIgra"));
    const auto sacuvano = tekst::Podijeli(memorija(), '|');
    // The two starting zeros plus ten questions; they are already stored while the end panel
    // shows, before the next scene loads.
    ASSERT_EQ(sacuvano.size(), 12u);
    for (int n : pitanja)
        EXPECT_NE(std::find(sacuvano.begin(), sacuvano.end(), std::to_string(n)), sacuvano.end());
    EXPECT_EQ(loads("Parovi_single"), 0);
    // The next game loads about 4 s after the panel appears: not yet after 3.5 s, but done after
    // 4.1 s.
    driver.seconds(3.5);
    EXPECT_EQ(loads("Parovi_single"), 0);
    EXPECT_EQ(text("Vrijeme"), "0");
    driver.seconds(0.6);
    EXPECT_EQ(loads("Parovi_single"), 1);
}

struct Izlaz {
    const char* opis;
    const char* ekran;
};
void PrintTo(const Izlaz& i, std::ostream* os) {
    *os << i.opis;
}
using WayOut = test_support::WithRow<SingleQuiz, Izlaz>;

TEST_P(WayOut, OfAnUnfinishedGameKeepsTheQuestionsAsked) {
    const Izlaz& izlaz = GetParam();
    postaviMemoriju("5|6");
    otvori();
    const int prvo = igra->broj_pitanja;
    ASSERT_EQ(driver.click("Button_dalje"), std::nullopt);
    driver.seconds(2.1);
    const int drugo = igra->broj_pitanja;
    if (std::string(izlaz.ekran) == "Pocetni_meni") {
        driver.back();
        driver.frames(1);
        EXPECT_TRUE(active("Izlazak"));
        EXPECT_TRUE(igra->vrijeme_akt);  // the dialog does not stop the clock
        ASSERT_EQ(driver.click("IzlazakDA"), std::nullopt);
    } else {
        engine::find("PozivZaIgru")->setActive(true);
        ASSERT_EQ(driver.click("PozivZaIgru"), std::nullopt);
    }
    EXPECT_EQ(memorija(), "5|6|" + std::to_string(prvo) + "|" + std::to_string(drugo));
    driver.frames(1);
    EXPECT_EQ(loads(izlaz.ekran), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, WayOut,
                         ::testing::Values(Izlaz{"exit dialog", "Pocetni_meni"},
                                           Izlaz{"invitation", "Multiplayer"}),
                         test_support::RowName{});

TEST_F(SingleQuiz, AMemoryOverTheCapStartsOverAtTheStart) {
    // 2001 entries: over the single-player cap, the memory restarts as "0".
    std::string puna = "1";
    for (int i = 2; i <= 2001; ++i) puna += "|" + std::to_string(i % 40 + 1);
    postaviMemoriju(puna);
    otvori();
    EXPECT_EQ(igra->Birano, (std::vector<std::string>{"0", std::to_string(igra->broj_pitanja)}));
}

TEST_F(SingleQuiz, DamagedMemoryEntriesAreSkippedAndTheOthersStillSteerTheDraw) {
    // Entries that are not numbers are skipped, never fatal.
    banka(brojnaBanka(4));
    engine::seedRandom(5);
    postaviMemoriju("1|x3|2|4| 3|");
    otvori();
    EXPECT_EQ(igra->broj_pitanja, 3);
}

TEST_F(SingleQuiz, AnEmptyBankIsLoggedAndTheSeriesMovesOnWithoutTheQuiz) {
    std::vector<std::string> greske;
    // The sink holds a reference to the local greske, so the former sink is put back before the
    // test ends.
    auto stari = engine::setLogSink([&](engine::LogLevel l, const std::string& m) {
        if (l == engine::LogLevel::Error) greske.push_back(m);
    });
    banka("");
    otvori();
    EXPECT_TRUE(active("SledecaIgra"));
    EXPECT_FALSE(interactable("Button_odgovor1"));
    // With no question to ask, the end panel is up from the start, and the same wait of about 4 s
    // leads to the pairs with the total untouched.
    driver.seconds(4.2);
    EXPECT_EQ(loads("Parovi_single"), 1);
    EXPECT_EQ(poeni(), 40);
    engine::setLogSink(stari);
    EXPECT_FALSE(greske.empty());
}

}  // namespace
}  // namespace quiztest
