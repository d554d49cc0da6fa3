// The single-player letters game as a player plays it: the scene "Tvorka_single" with its layout,
// tiles clicked by name, the clock run by frames.

#include "games/letters/Tvorka_single.hpp"

#include <gtest/gtest.h>

#include "hub/Main_menu.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/typing.hpp"
#include "services/Zvuk.hpp"
#include "tests/games/letters/letters_fixture.hpp"
#include "tests/support/table_rows.hpp"
#include "util/SifrovaniBroj.hpp"

namespace letterstest {
namespace {

// Three long words: the draw always takes the first.
const char* kLista = "kosavnica\nnastavnik\nnjastavni\nstan\nabcdefghijkl\nkuca\nlj\nyyyyyyyyy\nzzzzzzzzz\n";

class SingleTest : public LettersTest {
protected:
    void otvori(const std::string& tekst = kLista) {
        lista(tekst);
        Serija::NulirajSeriju();
        ASSERT_TRUE(engine::loadSceneNow("Tvorka_single"));
        driver.frames(1);
        igra = engine::find("Main Camera")->getBehaviour<tvorka::Tvorka_single>();
        ASSERT_NE(igra, nullptr);
    }
    // A round with a chosen computer's word and tiles.
    void postavi(const std::string& rijec, const std::vector<std::string>& plocice) {
        igra->izabrana_rijec = rijec;
        igra->broj_slova = tvorka::BrojSlova(rijec);
        for (int i = 0; i < 12; ++i)
            igra->slovo[static_cast<std::size_t>(i)] = plocice[static_cast<std::size_t>(i)];
        igra->popunjavanje_tipki();
    }
    int poeni() const { return SifrovaniBroj::Procitaj(Serija::poeni); }
    int poeniTvorka() const { return SifrovaniBroj::Procitaj(Serija::poeni_tvorka); }

    tvorka::Tvorka_single* igra = nullptr;
};

TEST_F(SingleTest, TheSceneStartsWithTheDrawOnTheTilesAndASixtyOneSecondClock) {
    Main_menu::resetovanaStatistika = true;
    Serija::SaljiRezultat = false;
    otvori("kosavnica\nkuca\nyyyyyyyyy\nzzzzzzzzz\n");
    EXPECT_EQ(igra->izabrana_rijec, "KOSAVNICA");
    EXPECT_EQ(igra->broj_slova, 9);
    for (int n = 1; n <= 12; ++n) EXPECT_TRUE(tvorka::JePlocica(text("Slovo" + std::to_string(n) + "_Text")));
    EXPECT_EQ(text("Vrijeme_Text"), "60");
    EXPECT_EQ(text("Poeni"), "0");
    EXPECT_TRUE(Serija::SaljiRezultat);
    EXPECT_FALSE(Main_menu::resetovanaStatistika);
    EXPECT_TRUE(Main_menu::tvorkaUcitana);
    for (const char* skriven : {"SledecaIgra", "Izlazak", "Prekinuo", "PozivZaIgru", "ImaNema", "PrijaviRec"})
        EXPECT_FALSE(active(skriven)) << skriven;
    // The list is loaded once per process: a second visit does not read the asset again.
    lista("drugalista\n");
    ASSERT_TRUE(engine::loadSceneNow("Tvorka_single"));
    driver.frames(1);
    EXPECT_TRUE(tvorka::UListi("kosavnica"));
    EXPECT_FALSE(tvorka::UListi("drugalista"));
}

const std::vector<std::string> kNastavnik = {"N", "A", "S", "T", "A", "V", "N", "I", "K", "Nj", "B", "C"};
const std::vector<std::string> kLjubavnica = {"Lj", "U", "B", "A", "V", "N", "I", "C", "A", "K", "O", "S"};
const std::vector<std::string> kAbeceda = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};

struct Rijec {
    const char* opis;
    std::string racunar;
    std::vector<std::string> plocice;
    std::vector<std::string> tipke;
    int bodovi;  // -1: not in the list
};
void PrintTo(const Rijec& r, std::ostream* os) {
    *os << r.opis;
}
using WordScore = test_support::WithRow<SingleTest, Rijec>;

TEST_P(WordScore, IsTwoPerLetterOfAListedWordAndFiveForMatchingTheComputer) {
    const Rijec& s = GetParam();
    otvori();
    postavi(s.racunar, s.plocice);
    tipkaj(s.tipke);
    const int klikovi = clicks();
    ASSERT_EQ(driver.click("Zavrsi_Button"), std::nullopt);
    EXPECT_EQ(clicks(), klikovi + 1);
    EXPECT_EQ(text("Nasa_rijec"), s.racunar);
    EXPECT_TRUE(active("ImaNema"));
    EXPECT_TRUE(active("SledecaIgra"));
    for (const char* dugme : {"Zavrsi_Button", "Brisi_Button", "Slovo1_Button", "Slovo12_Button"})
        EXPECT_FALSE(interactable(dugme)) << dugme;
    if (s.bodovi >= 0) {
        EXPECT_EQ(text("Poeni"), std::to_string(s.bodovi));
        EXPECT_EQ(poeni(), s.bodovi);
        EXPECT_EQ(poeniTvorka(), s.bodovi);
        EXPECT_EQ(plays(Zvuk::kWin), 1);
        EXPECT_EQ(text("ImaNemaZnak"), "\u2713");
        EXPECT_TRUE(gets(kNepoznate).empty());
    } else {
        EXPECT_EQ(text("Poeni"), "0");
        EXPECT_EQ(poeni(), 0);
        EXPECT_EQ(plays(Zvuk::kLose), 1);
        EXPECT_EQ(text("ImaNemaZnak"), "\u2717");
        EXPECT_EQ(gets(kNepoznate), std::vector<std::string>{std::string(kNepoznate) + "nastav/100"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Words, WordScore,
    ::testing::Values(Rijec{"the computer's own 9 letters",
                            "NASTAVNIK",
                            kNastavnik,
                            {"N", "A", "S", "T", "A", "V", "N", "I", "K"},
                            23},
                      Rijec{"8 letters with a digraph tile against 9",
                            "NASTAVNIK",
                            kNastavnik,
                            {"Nj", "A", "S", "T", "A", "V", "N", "I"},
                            16},
                      Rijec{"9 plain letters against 9 with a digraph",
                            "LJUBAVNICA",
                            kLjubavnica,
                            {"K", "O", "S", "A", "V", "N", "I", "C", "A"},
                            23},
                      Rijec{"a short word", "NASTAVNIK", kNastavnik, {"S", "T", "A", "N"}, 8},
                      Rijec{"twelve letters",
                            "ABCDEFGHIJKL",
                            kAbeceda,
                            {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"},
                            29},
                      Rijec{"not in the list", "NASTAVNIK", kNastavnik, {"N", "A", "S", "T", "A", "V"}, -1}),
    test_support::RowName{});

TEST_F(SingleTest, ATimeOutWithNothingTypedScoresNothingReportsTheEmptyWordAndMovesOn) {
    otvori();
    // About 6.2 s are left here, just above the 6 s at which the ticking starts.
    driver.seconds(54.8);
    EXPECT_EQ(plays(Zvuk::kSat), 0);
    driver.seconds(0.5);  // 6 s left or less: the tick starts, once
    EXPECT_EQ(plays(Zvuk::kSat), 1);
    // 59.9 s have passed and about 1.1 s remain: the bell has rung, but the round is not over yet.
    driver.seconds(4.6);
    EXPECT_EQ(plays(Zvuk::kZvono), 1);
    EXPECT_FALSE(active("SledecaIgra"));
    // This takes the total to 61.1 s, just past the end of the clock.
    driver.seconds(1.2);
    EXPECT_TRUE(active("SledecaIgra"));
    // The clock ended the round, not a button, so no click sound is expected.
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(plays(Zvuk::kSat), 1);
    EXPECT_EQ(plays(Zvuk::kZvono), 1);
    EXPECT_EQ(plays(Zvuk::kLose), 1);
    EXPECT_EQ(text("ImaNemaZnak"), "\u2717");
    EXPECT_EQ(text("Nasa_rijec"), igra->izabrana_rijec);
    EXPECT_EQ(text("Poeni"), "0");
    EXPECT_EQ(gets(kNepoznate), std::vector<std::string>{std::string(kNepoznate) + "/100"});
    // The countdown shows 3 to 0 in green, then the numbers game.
    EXPECT_EQ(driver.color("Vrijeme_Text")->g, 255);
    EXPECT_EQ(driver.color("Vrijeme_Text")->r, 0);
    // About 1.1 s into the countdown, 2.9 of its 4 s are left, shown as 2. The 3.2 s further down
    // then run past its end.
    driver.seconds(1.0);
    EXPECT_EQ(text("Vrijeme_Text"), "2");
    EXPECT_EQ(loads("Racunko_single"), 0);
    driver.seconds(3.2);
    EXPECT_EQ(loads("Racunko_single"), 1);
}

TEST_F(SingleTest, TilesTypeAndDeleteInOrderAndEachTileOnce) {
    otvori();
    postavi("NASTAVNIK", {"N", "A", "S", "T", "A", "V", "N", "I", "K", "Nj", "B", "C"});
    // Delete with nothing typed: only the click.
    ASSERT_EQ(driver.click("Brisi_Button"), std::nullopt);
    // The counter starts at zero with the fixture, so an exact number can be expected here.
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(text("Slova_Text"), "");
    for (int n = 1; n <= 12; ++n)
        ASSERT_EQ(driver.click("Slovo" + std::to_string(n) + "_Button"), std::nullopt);
    EXPECT_EQ(text("Slova_Text"), "NASTAVNIKNjBC");
    for (int n = 1; n <= 12; ++n) EXPECT_FALSE(interactable("Slovo" + std::to_string(n) + "_Button")) << n;
    // A typed tile takes no second press.
    EXPECT_NE(driver.click("Slovo1_Button"), std::nullopt);
    ASSERT_EQ(driver.click("Brisi_Button"), std::nullopt);
    EXPECT_TRUE(interactable("Slovo12_Button"));
    EXPECT_FALSE(interactable("Slovo11_Button"));
    EXPECT_EQ(text("Slova_Text"), "NASTAVNIKNjB");
    // Two tiles show "N": deleting gives back the one that was pressed (tile 7, not tile 1).
    for (int i = 0; i < 4; ++i) ASSERT_EQ(driver.click("Brisi_Button"), std::nullopt);
    // The four presses take off B, Nj, K and I. Nj goes in a single press although it is two
    // characters, because deleting works by tile.
    EXPECT_EQ(text("Slova_Text"), "NASTAVN");
    ASSERT_EQ(driver.click("Brisi_Button"), std::nullopt);
    EXPECT_TRUE(interactable("Slovo7_Button"));
    EXPECT_FALSE(interactable("Slovo1_Button"));
    EXPECT_EQ(text("Slova_Text"), "NASTAV");
}

TEST_F(SingleTest, TheComputerKeyboardTypesOnTheTilesDeletesAndFinishes) {
    otvori();
    postavi("NASTAVNIK", {"N", "A", "S", "T", "A", "V", "N", "I", "K", "Nj", "Č", "Dž"});
    // Typed text is handled on the next frame, so each call runs one before the text is checked.
    auto type = [&](const std::string& typed) {
        driver.type(typed);
        driver.frames(1);
    };
    type("stan");
    EXPECT_EQ(text("Slova_Text"), "STA") << "with an Nj tile there, an N waits for a J";
    // The N could be the first half of Nj. Once the wait passes without a J, it is taken as the
    // plain N tile.
    driver.seconds(engine::kSecondLetterWait);
    EXPECT_EQ(text("Slova_Text"), "STAN");
    type("a");  // the second A tile
    type("a");  // no third one
    EXPECT_EQ(text("Slova_Text"), "STANA");
    driver.key("Backspace");
    driver.key("Backspace");
    driver.frames(1);
    EXPECT_EQ(text("Slova_Text"), "STA");
    // Digraph tiles from their two letters, the others from their letter or without its mark.
    type("njcdz");
    // The letters n and j become the Nj tile rather than N, c finds Č because there is no plain C
    // tile, and d with z becomes Dž.
    EXPECT_EQ(text("Slova_Text"), "STANjČDž");
    driver.key("Enter");
    driver.frames(1);
    EXPECT_FALSE(interactable("Zavrsi_Button")) << "Enter finishes as the finish button does";
}

// The check needs more than one plain letter or a digraph tile, and each change starts its
// one-second wait afresh. Deleting takes the old mark away at once, so a mark never stands beside
// a word it was not made for.
TEST_F(SingleTest, TheLiveCheckMarksTheWordOneSecondAfterTheLastChange) {
    otvori();
    postavi("NASTAVNIK", {"N", "A", "S", "T", "A", "V", "N", "I", "K", "Lj", "B", "C"});
    // One plain letter is not checked; one digraph tile is.
    tipkaj({"S"});
    driver.seconds(1.2);
    EXPECT_FALSE(active("ImaNema"));
    ASSERT_EQ(driver.click("Brisi_Button"), std::nullopt);
    tipkaj({"Lj"});
    driver.seconds(1.1);
    EXPECT_TRUE(active("ImaNema"));
    EXPECT_EQ(text("ImaNemaZnak"), "\u2713");
    ASSERT_EQ(driver.click("Brisi_Button"), std::nullopt);
    EXPECT_FALSE(active("ImaNema"));
    // Two presses within a second: one check, a second after the later one.
    tipkaj({"S"});
    driver.seconds(0.6);
    tipkaj({"T"});
    // 1.3 s have passed since S but only 0.7 s since T. A wait counted from S would already show a
    // mark; the next 0.4 s bring it to 1.1 s after T.
    driver.seconds(0.7);
    EXPECT_FALSE(active("ImaNema"));
    driver.seconds(0.4);
    EXPECT_TRUE(active("ImaNema"));
    EXPECT_EQ(text("ImaNemaZnak"), "\u2717");
    EXPECT_TRUE(active("PrijaviRec"));
    // The report sends the word in lower case and hides the button; the mark stays.
    ASSERT_EQ(driver.click("PrijaviRec"), std::nullopt);
    EXPECT_EQ(gets(kNepoznate), std::vector<std::string>{std::string(kNepoznate) + "st/100"});
    EXPECT_FALSE(active("PrijaviRec"));
    EXPECT_TRUE(active("ImaNema"));
    tipkaj({"A", "N"});
    driver.seconds(1.1);
    // The word is now STAN, which is in the list, so the mark turns and the report button stays
    // hidden.
    EXPECT_EQ(text("ImaNemaZnak"), "\u2713");
    EXPECT_FALSE(active("PrijaviRec"));
}

TEST_F(SingleTest, UnknownWordsAreReportedPercentEncodedAsOnePathSegment) {
    otvori();
    postavi("NASTAVNIK", {"Č", "Ž", "Dž", "Š", "A", "V", "N", "I", "K", "Lj", "B", "C"});
    tipkaj({"Č", "Dž", "Lj", "A"});
    ASSERT_EQ(driver.click("Zavrsi_Button"), std::nullopt);
    // Lower case comes before the encoding: č is the UTF-8 bytes C4 8D, while Č would have given
    // C4 8C. The ž of Dž becomes C5 BE, and the plain letters d, l, j and a go unchanged.
    EXPECT_EQ(gets(kNepoznate), std::vector<std::string>{std::string(kNepoznate) + "%C4%8Dd%C5%BElja/100"});
}

TEST_F(SingleTest, AFinishedGameIsScoredOnceAndTheInterruptionNoticeDoesNotRestartItsClock) {
    otvori();
    postavi("KOSAVNICA", {"K", "O", "S", "A", "V", "N", "I", "C", "A", "B", "D", "E"});
    tipkaj({"K", "O", "S", "A", "V", "N", "I", "C", "A"});
    ASSERT_EQ(driver.click("Zavrsi_Button"), std::nullopt);
    EXPECT_EQ(poeni(), 23);
    // Away for more than 8 s during the countdown.
    driver.pause();
    driver.advanceRealTime(10);
    driver.resume();
    driver.frames(1);
    EXPECT_TRUE(active("Prekinuo"));
    EXPECT_FALSE(Serija::SaljiRezultat);
    const int klikovi = clicks();
    ASSERT_EQ(driver.click("PrekinuoBtn"), std::nullopt);
    EXPECT_EQ(clicks(), klikovi);  // this notice plays no click
    EXPECT_FALSE(active("Prekinuo"));
    EXPECT_FALSE(igra->vrijeme_akt);
    driver.seconds(5);
    EXPECT_EQ(plays(Zvuk::kWin), 1);
    EXPECT_EQ(poeni(), 23);
    EXPECT_EQ(loads("Racunko_single"), 1);
}

TEST_F(SingleTest, ComingBackFromTheBackgroundTakesTheTimeAwayOffTheClock) {
    otvori();
    driver.seconds(10);
    driver.pause();
    driver.advanceRealTime(5);
    driver.resume();
    driver.frames(1);
    EXPECT_FALSE(active("Prekinuo"));
    EXPECT_TRUE(Serija::SaljiRezultat);
    EXPECT_NEAR(igra->vrijeme, 61 - 10 - 5, 0.2);
    EXPECT_TRUE(igra->vrijeme_akt);
    // Longer than 8 s: the notice, and its button lets the clock run again.
    driver.pause();
    driver.advanceRealTime(9);
    driver.resume();
    driver.frames(1);
    EXPECT_TRUE(active("Prekinuo"));
    EXPECT_FALSE(igra->vrijeme_akt);
    ASSERT_EQ(driver.click("PrekinuoBtn"), std::nullopt);
    EXPECT_TRUE(igra->vrijeme_akt);
}

TEST_F(SingleTest, TheBackKeyOpensTheExitDialogAlsoDuringTheCountdown) {
    otvori();
    driver.back();
    driver.frames(1);
    EXPECT_TRUE(active("Izlazak"));
    EXPECT_TRUE(igra->vrijeme_akt);  // the dialog does not stop the clock
    ASSERT_EQ(driver.click("IzlazakNE"), std::nullopt);
    EXPECT_FALSE(active("Izlazak"));
    ASSERT_EQ(driver.click("Zavrsi_Button"), std::nullopt);
    // The round is finished and its countdown is running, yet the back key must still open the
    // dialog.
    driver.back();
    driver.frames(1);
    EXPECT_TRUE(active("Izlazak"));
    ASSERT_EQ(driver.click("IzlazakDA"), std::nullopt);
    driver.frames(1);
    EXPECT_EQ(loads("Pocetni_meni"), 1);
    EXPECT_EQ(loads("Racunko_single"), 0);
}

TEST_F(SingleTest, TheExitDialogHoldsTheBoardAgainstTapsTypingAndTheBackKey) {
    otvori();
    postavi("NASTAVNIK", {"N", "A", "S", "T", "A", "V", "N", "I", "K", "Nj", "B", "C"});
    driver.back();
    driver.frames(1);
    ASSERT_TRUE(active("Izlazak"));
    // Tiles and the finish button lie outside the dialog, in plain sight.
    for (const char* name : {"Slovo2_Button", "Slovo11_Button", "Zavrsi_Button", "Brisi_Button"}) {
        SCOPED_TRACE(name);
        const auto r = driver.rect(name);
        ASSERT_TRUE(r);
        driver.tap(r->x + r->w / 2, r->y + r->h / 2);
        driver.frames(1);
        EXPECT_NE(driver.click(name), std::nullopt);
    }
    driver.type("ab");
    driver.key("Enter");
    driver.frames(1);
    driver.back();
    driver.frames(1);
    EXPECT_EQ(text("Slova_Text"), "");
    EXPECT_TRUE(interactable("Zavrsi_Button"));
    EXPECT_TRUE(active("Izlazak")) << "the back key does not close the exit dialog";
    ASSERT_EQ(driver.click("IzlazakNE"), std::nullopt);
    driver.type("ab");
    driver.frames(1);
    EXPECT_EQ(text("Slova_Text"), "AB");
}

struct Prijava {
    const char* opis;
    bool ulogovan, gost;
    std::size_t izvjestaja;
};
void PrintTo(const Prijava& p, std::ostream* os) {
    *os << p.opis;
}
using SeriesStart = test_support::WithRow<SingleTest, Prijava>;

TEST_P(SeriesStart, IsReportedOnlyForAnAccountLogin) {
    const Prijava& s = GetParam();
    Main_menu::ulogovan = s.ulogovan;
    Main_menu::ulogovanKaoGost = s.gost;
    Main_menu::igrac_ID = "igrac1";
    Main_menu::singleStartPoslao = true;
    otvori();
    EXPECT_FALSE(Main_menu::singleStartPoslao);
    const auto pocetak = gets("addPocetak.php");
    ASSERT_EQ(pocetak.size(), s.izvjestaja);
    if (s.izvjestaja == 0) return;
    http->reply("addPocetak.php", "OK");
    driver.frames(2);
    EXPECT_TRUE(Main_menu::singleStartPoslao);
}

INSTANTIATE_TEST_SUITE_P(Logins, SeriesStart,
                         ::testing::Values(Prijava{"account", true, false, 1},
                                           Prijava{"guest", true, true, 0},
                                           Prijava{"logged out", false, false, 0}),
                         test_support::RowName{});

}  // namespace
}  // namespace letterstest
