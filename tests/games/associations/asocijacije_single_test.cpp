// The single-player associations game as a player plays it: the scene "Asocijacije_single" with
// its layout, fields and keys clicked by name, the clock run by frames.

#include "games/associations/Asocijacije_single.hpp"

#include <gtest/gtest.h>

#include "platform/ads/ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/settings/settings_store.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "state/Serija.hpp"
#include "tests/games/associations/asocijacije_fixture.hpp"
#include "util/SifrovaniBroj.hpp"

namespace asoctest {
namespace {

class SingleTest : public AsocijacijeTest {
protected:
    void otvori(int poeniSerije = 0) {
        Serija::NulirajSeriju();
        SifrovaniBroj::Postavi(Serija::poeni, poeniSerije);
        ASSERT_TRUE(engine::loadSceneNow("Asocijacije_single"));
        driver.frames(1);
        igra = engine::find("Main Camera")->getBehaviour<Asocijacije_single>();
        ASSERT_NE(igra, nullptr);
    }
    // The field of the board holding this content.
    int gdje(const std::string& sadrzaj) const {
        for (int k = 1; k <= 21; ++k)
            if (igra->dugme[static_cast<std::size_t>(k)].Rjesenje() == sadrzaj) return k;
        ADD_FAILURE() << "no field holds " << sadrzaj;
        return 1;
    }
    // The solution field under the clue's column.
    static int rjesenjeKolone(int trag) { return (trag - 1) / 5 * 5 + 5; }
    void odgovori(int k, const std::string& tekst) {
        ASSERT_EQ(driver.click(polje(k)), std::nullopt);
        kucaj(tekst);
        ASSERT_EQ(driver.click("Tipka_34"), std::nullopt);
    }
    int poeni() const { return SifrovaniBroj::Procitaj(Serija::poeni); }
    int poeniAsocijacije() const { return SifrovaniBroj::Procitaj(Serija::poeni_asocijacije); }

    Asocijacije_single* igra = nullptr;
};

TEST_F(SingleTest, TheSceneStartsWithTheDrawnBoardUnderItsCaptionsAndA121SecondClock) {
    otvori(40);
    EXPECT_EQ(text("Vrijeme"), "120");
    EXPECT_EQ(text("Poeni"), "40");
    EXPECT_TRUE(Main_menu::asocUcitana);
    EXPECT_EQ(igra->broj_asocijacije, 1);
    // The number of the drawn board is appended to the stored list, here board 1 after the initial
    // "0|0".
    EXPECT_EQ(platform::settings().getString("pitanje_Asocijacije", ""), "0|0|1");
    EXPECT_EQ(igra->dugme[21].Rjesenje(), "MORE");
    for (int k = 1; k <= 21; ++k) {
        // Solutions are fields 5, 10, 15, 20 and the final 21; these start locked, while the 16
        // clues can be clicked.
        const bool rjesenje = k % 5 == 0 || k == 21;
        EXPECT_EQ(interactable(polje(k)), !rjesenje) << k;
    }
    EXPECT_EQ(text(polje(1)), "A1");
    EXPECT_EQ(text(polje(10)), "B");
    EXPECT_EQ(text(polje(21)), "? ? ?");
    for (const char* skriven :
         {"Pozadina", "Izlazak", "Prekinuo", "ZavrsiIgru", "PozivZaIgru", "SledecaIgra"})
        EXPECT_FALSE(active(skriven)) << skriven;
    EXPECT_FALSE(interactable("Zavrsi_btn"));
    // The bank is loaded once per process.
    banka(std::string(kRed2) + "\n");
    ASSERT_TRUE(engine::loadSceneNow("Asocijacije_single"));
    driver.frames(1);
    // The reload creates a new controller, so the pointer from the first load must not be used any
    // more.
    igra = engine::find("Main Camera")->getBehaviour<Asocijacije_single>();
    EXPECT_EQ(igra->dugme[21].Rjesenje(), "MORE");
}

TEST_F(SingleTest, AColumnScoresTwoAndItsClosedCluesAndTheFinalTwelveAndWhatIsLeft) {
    platform::ads().script().interstitial = platform::AdOutcome::Fail;
    otvori(10);
    const int sidro = gdje("SIDRO");
    const int brod = rjesenjeKolone(sidro);
    ASSERT_EQ(driver.click(polje(sidro)), std::nullopt);
    EXPECT_EQ(text(polje(sidro)), "SIDRO");
    EXPECT_FALSE(interactable(polje(sidro)));
    EXPECT_TRUE(interactable("Zavrsi_btn"));
    // Only the column with an open clue can be answered; the final not yet.
    EXPECT_TRUE(interactable(polje(brod)));
    for (int r : {5, 10, 15, 20, 21})
        if (r != brod) {
            EXPECT_FALSE(interactable(polje(r))) << r;
        }

    odgovori(brod, "BROT");  // one edit off
    EXPECT_EQ(plays(Zvuk::kWin), 1);
    EXPECT_EQ(poeni(), 10 + 5);
    EXPECT_EQ(poeniAsocijacije(), 5);
    EXPECT_EQ(text("Poeni"), "15");
    EXPECT_EQ(text(polje(brod)), "BROD");
    EXPECT_FALSE(active("Pozadina"));
    for (int f = brod - 4; f <= brod; ++f) {
        EXPECT_TRUE(igra->dugme[static_cast<std::size_t>(f)].Zavrseno) << f;
        EXPECT_EQ(text(polje(f)), igra->dugme[static_cast<std::size_t>(f)].Rjesenje()) << f;
        EXPECT_EQ(*driver.color(polje(f) + "_pozadina"), Serija::MojaPlava) << f;
    }
    EXPECT_TRUE(interactable(polje(21)));

    // The final: 12, 12 closed clues, 2 for each of the three open columns.
    odgovori(21, "MORE");
    EXPECT_EQ(poeni(), 10 + 5 + 30);
    EXPECT_EQ(poeniAsocijacije(), 35);
    EXPECT_EQ(text(polje(21)), "MORE");
    // The end reveal: all green, dark grey labels, first answers only.
    for (int k = 1; k <= 21; ++k) {
        EXPECT_FALSE(interactable(polje(k))) << k;
        EXPECT_EQ(*driver.color(polje(k) + "_pozadina"), asocijacije::Zelena()) << k;
        EXPECT_EQ(*driver.color(polje(k) + "_text"), Serija::SlovaBoja) << k;
    }
    EXPECT_EQ(text(polje(gdje("TALAS,VAL"))), "TALAS");
    EXPECT_EQ(text(polje(gdje("PIJESAK"))), "PIJESAK");
    // The countdown in the clock text, then the series result.
    driver.seconds(6.5);
    EXPECT_EQ(loads("Rezultat_single"), 0);
    driver.seconds(0.6);
    EXPECT_EQ(loads("Rezultat_single"), 1);
}

// A wrong answer costs no points, only the chance to answer again before another clue is opened.
// SIDRO and PIJESAK belong to different columns, so the end of the test can show that one new clue
// unlocks both.
TEST_F(SingleTest, AWrongAnswerPutsTheFieldBackAndLocksTheSolutionsUntilTheNextClue) {
    otvori();
    const int sidro = gdje("SIDRO");
    const int brod = rjesenjeKolone(sidro);
    ASSERT_EQ(driver.click(polje(sidro)), std::nullopt);
    // "enter" with nothing typed is wrong.
    ASSERT_EQ(driver.click(polje(brod)), std::nullopt);
    EXPECT_TRUE(active("Pozadina"));
    // Choosing a field replaces its caption with the text typed so far, which is still empty.
    EXPECT_EQ(text(polje(brod)), "");
    EXPECT_EQ(*driver.color(polje(brod) + "_pozadina"), asocijacije::Zuta());
    ASSERT_EQ(driver.click("Tipka_34"), std::nullopt);
    EXPECT_EQ(plays(Zvuk::kLose), 1);
    EXPECT_FALSE(active("Pozadina"));
    EXPECT_EQ(text(polje(brod)), asocijacije::Natpis(brod));
    EXPECT_EQ(*driver.color(polje(brod) + "_pozadina"), asocijacije::Bijela());
    EXPECT_FALSE(interactable(polje(brod)));
    EXPECT_EQ(poeni(), 0);
    // Tapping an open clue again changes nothing; a closed one unlocks every column with a clue.
    const int klikovi = clicks();
    // Called directly because an open clue is no longer interactable and the driver would refuse
    // the click. The click is still counted, but the solutions must stay locked.
    igra->dugme_click(sidro);
    EXPECT_EQ(clicks(), klikovi + 1);
    EXPECT_FALSE(interactable(polje(brod)));
    const int pijesak = gdje("PIJESAK");
    ASSERT_EQ(driver.click(polje(pijesak)), std::nullopt);
    EXPECT_TRUE(interactable(polje(brod)));
    EXPECT_TRUE(interactable(polje(rjesenjeKolone(pijesak))));
    // Clues alone never unlock the final; it needs a solved column.
    EXPECT_FALSE(interactable(polje(21)));
}

TEST_F(SingleTest, TheKeyboardTypesUpToTwentySixCharactersDeletesAndCancels) {
    otvori();
    const int sidro = gdje("SIDRO");
    const int brod = rjesenjeKolone(sidro);
    ASSERT_EQ(driver.click(polje(sidro)), std::nullopt);
    ASSERT_EQ(driver.click(polje(brod)), std::nullopt);
    ASSERT_EQ(driver.click("Tipka_33"), std::nullopt);  // delete on nothing
    EXPECT_EQ(text(polje(brod)), "");
    // Five accented letters, a space and twenty plain letters make exactly 26 characters. In UTF-8
    // that is 31 bytes, so a limit counted in bytes would cut the text short.
    kucaj("ŠĐČĆŽ ABCDEFGHIJKLMNOPRSTU");
    EXPECT_EQ(igra->izabran_txt, "ŠĐČĆŽ ABCDEFGHIJKLMNOPRSTU");
    kucaj("V");  // the 27th character
    EXPECT_EQ(igra->izabran_txt, "ŠĐČĆŽ ABCDEFGHIJKLMNOPRSTU");
    // Delete takes off one character, the U, and the label follows the typed text.
    ASSERT_EQ(driver.click("Tipka_33"), std::nullopt);
    EXPECT_EQ(text(polje(brod)), "ŠĐČĆŽ ABCDEFGHIJKLMNOPRST");
    // "exit": the caption comes back on white and nothing is checked.
    ASSERT_EQ(driver.click("Tipka_35"), std::nullopt);
    EXPECT_FALSE(active("Pozadina"));
    EXPECT_EQ(text(polje(brod)), asocijacije::Natpis(brod));
    EXPECT_EQ(plays(Zvuk::kLose), 0);
    EXPECT_TRUE(interactable(polje(brod)));
    // A field left half-typed for another one gets its caption back.
    const int pijesak = gdje("PIJESAK");
    ASSERT_EQ(driver.click(polje(pijesak)), std::nullopt);
    ASSERT_EQ(driver.click(polje(brod)), std::nullopt);
    kucaj("BR");
    // Another solution can be chosen in the middle of typing; the unfinished "BR" is dropped
    // without being checked.
    ASSERT_EQ(driver.click(polje(rjesenjeKolone(pijesak))), std::nullopt);
    EXPECT_EQ(text(polje(brod)), asocijacije::Natpis(brod));
    EXPECT_EQ(*driver.color(polje(brod) + "_pozadina"), asocijacije::Bijela());
}

TEST_F(SingleTest, TheComputerKeyboardAnswersWithLettersSpaceBackspaceAndEnter) {
    otvori();
    const int sidro = gdje("SIDRO");
    const int brod = rjesenjeKolone(sidro);
    ASSERT_EQ(driver.click(polje(sidro)), std::nullopt);
    ASSERT_EQ(driver.click(polje(brod)), std::nullopt);
    driver.type("šd b");
    driver.frames(1);
    // Typed letters arrive in upper case. While an answer is open, "b" and "d" belong to the text
    // and do not pick a column.
    EXPECT_EQ(igra->izabran_txt, "ŠD B") << "the keyboard's letters, not the board's column keys";
    // One backspace for each character of "ŠD B", the space and the accented letter included,
    // leaves the answer empty.
    for (int i = 0; i < 4; ++i) driver.key("Backspace");
    driver.type("brod");
    driver.key("Enter");
    driver.frames(1);
    EXPECT_EQ(plays(Zvuk::kWin), 1);
    EXPECT_EQ(text(polje(brod)), "BROD");
    EXPECT_FALSE(active("Pozadina"));
}

TEST_F(SingleTest, LettersTypedWithTheKeyboardClosedPressNoFieldCaptionedWithALetter) {
    otvori();
    ASSERT_EQ(driver.click(polje(1)), std::nullopt);  // a clue of column A: its field "A" opens
    ASSERT_TRUE(interactable(polje(5)));
    ASSERT_EQ(text(polje(5)), "A");
    ASSERT_FALSE(active("Pozadina"));
    driver.type("japan");
    driver.frames(1);
    EXPECT_FALSE(active("Pozadina")) << "no field was chosen by a letter";
    EXPECT_EQ(igra->izabran_txt, "");
    EXPECT_EQ(text(polje(5)), "A");
}

TEST_F(SingleTest, TheSecondAlternativeScoresAndShowsTheFirst) {
    otvori();
    const int plima = gdje("PLIMA");
    const int val = rjesenjeKolone(plima);
    ASSERT_EQ(driver.click(polje(plima)), std::nullopt);
    // The solution is stored as "TALAS,VAL" and either word is accepted, but the solved field
    // shows the first. One open clue again gives 2 + 3 points.
    odgovori(val, "VAL");
    EXPECT_EQ(text(polje(val)), "TALAS");
    EXPECT_EQ(poeni(), 5);
}

TEST_F(SingleTest, TheClockTicksRingsAndEndsTheGameWhichScoresNothingMore) {
    platform::ads().script().interstitial = platform::AdOutcome::Fail;
    otvori();
    ASSERT_EQ(driver.click(polje(gdje("SIDRO"))), std::nullopt);
    // The ticking starts between 114.8 and 115.2 s, the bell has rung once by 119.9 s, and by
    // 121.1 s the clock has stopped the game.
    driver.seconds(114.8);
    EXPECT_EQ(plays(Zvuk::kSat), 0);
    driver.seconds(0.4);
    EXPECT_EQ(plays(Zvuk::kSat), 1);
    driver.seconds(4.7);
    EXPECT_EQ(plays(Zvuk::kZvono), 1);
    driver.seconds(1.2);
    EXPECT_FALSE(igra->vrijeme_akt);
    // Running out of time reveals the board, but the revealed columns earn nothing.
    EXPECT_EQ(poeni(), 0);
    EXPECT_EQ(driver.color("Vrijeme")->g, 255);
    EXPECT_EQ(text(polje(gdje("BROD"))), "BROD");
    // The back key no longer opens the exit dialog during the countdown.
    driver.back();
    driver.frames(2);
    EXPECT_FALSE(active("Izlazak"));
    driver.seconds(7.1);
    EXPECT_EQ(loads("Rezultat_single"), 1);
}

TEST_F(SingleTest, TheFinishDialogEndsTheGameOnceEvenWhenTheClockRanOutBehindIt) {
    otvori();
    ASSERT_EQ(driver.click(polje(gdje("SIDRO"))), std::nullopt);
    ASSERT_EQ(driver.click("Zavrsi_btn"), std::nullopt);
    EXPECT_TRUE(active("ZavrsiIgru"));
    // "No" goes on with the clock still running.
    ASSERT_EQ(driver.click("ZavrsiBtnNE"), std::nullopt);
    EXPECT_FALSE(active("ZavrsiIgru"));
    EXPECT_TRUE(igra->vrijeme_akt);
    ASSERT_EQ(driver.click("Zavrsi_btn"), std::nullopt);
    // The clock runs on behind the dialog and ends the game; the dialog goes with it.
    driver.seconds(121);
    EXPECT_FALSE(active("ZavrsiIgru"));
    // The driver returns nullopt for a click that worked; anything else means the hidden button
    // could not be clicked.
    EXPECT_NE(driver.click("ZavrsiBtnDA"), std::nullopt);
    igra->ZavrsiIgruDA();  // even a late answer ends nothing a second time
    driver.seconds(8);
    EXPECT_EQ(loads("Rezultat_single"), 1);
    // A second countdown started by the late answer would load the result again within these eight
    // seconds, as they outlast both the short and the full countdown.
    driver.seconds(8);
    EXPECT_EQ(loads("Rezultat_single"), 1);
}

TEST_F(SingleTest, ALoadedAdIsShownAndCutsTheCountdownShort) {
    otvori();
    driver.seconds(1);  // the ad loads meanwhile
    ASSERT_TRUE(platform::ads().interstitialLoaded());
    ASSERT_EQ(driver.click(polje(gdje("SIDRO"))), std::nullopt);
    ASSERT_EQ(driver.click("Zavrsi_btn"), std::nullopt);
    ASSERT_EQ(driver.click("ZavrsiBtnDA"), std::nullopt);
    // The result comes between 3.9 and 4.1 s here, instead of after about seven seconds without an
    // ad.
    driver.seconds(3.9);
    EXPECT_EQ(loads("Rezultat_single"), 0);
    driver.seconds(0.2);
    EXPECT_EQ(loads("Rezultat_single"), 1);
    // The ad is still showing when the result scene loads; the scene change does not wait for it
    // to be closed.
    EXPECT_TRUE(platform::ads().interstitialShowing());
}

TEST_F(SingleTest, ALongAbsenceSpoilsTheSeriesOnlyWhileTheGameIsOn) {
    otvori();
    driver.pause();
    driver.advanceRealTime(9);
    driver.resume();
    driver.frames(1);
    EXPECT_FALSE(Serija::SaljiRezultat);
    EXPECT_TRUE(active("Prekinuo"));
    EXPECT_FALSE(igra->vrijeme_akt);
    ASSERT_EQ(driver.click("PrekinuoBtn"), std::nullopt);
    EXPECT_TRUE(igra->vrijeme_akt);

    Serija::SaljiRezultat = true;
    ASSERT_EQ(driver.click(polje(gdje("SIDRO"))), std::nullopt);
    ASSERT_EQ(driver.click("Zavrsi_btn"), std::nullopt);
    ASSERT_EQ(driver.click("ZavrsiBtnDA"), std::nullopt);
    driver.pause();
    driver.advanceRealTime(30);
    driver.resume();
    driver.frames(1);
    EXPECT_TRUE(Serija::SaljiRezultat);
    EXPECT_FALSE(active("Prekinuo"));
    driver.seconds(1);
    EXPECT_EQ(loads("Rezultat_single"), 1);
}

}  // namespace
}  // namespace asoctest
