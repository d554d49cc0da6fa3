// The two associations scenes drawn offscreen as a player sees them, with the checks every scene's
// screenshot test makes, and that the match's covers lie over what they hold back.

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "games/associations/Asocijacije_multi.hpp"
#include "games/associations/Asocijacije_single.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "state/Main_menu.hpp"
#include "state/Serija.hpp"
#include "tests/games/associations/asocijacije_fixture.hpp"
#include "tests/support/screenshot_checks.hpp"
#include "util/SifrovaniBroj.hpp"

namespace asoctest {
namespace {

// Plays each associations scene into chosen states, measures its layout and saves a picture of
// each state. The name lists built by the helpers feed both the size checks and the cover checks,
// so a field or key needs to be spelled only once. Both tests put the bank and the static scores
// in place before loadSceneNow, since the scene starts from them, and fetch the controller from
// "Main Camera" only after the load. The geometry is checked on the running board, before the
// steps that end the game.
class Screenshots : public AsocijacijeTest {
protected:
    static engine::Rect rect(const std::string& name) {
        // A missing object fails the test but does not stop it: the empty rectangle lets the
        // remaining names be checked too.
        engine::Object* o = engine::find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->canvasRect() : engine::Rect{};
    }
    // Compares rectangles only, with shared edges allowed. Whether the cover is active at that
    // moment plays no part, so covers that are hidden on the own turn can be measured as well.
    void covers(const std::string& cover, const std::vector<std::string>& names) {
        const engine::Rect c = rect(cover);
        for (const auto& name : names) {
            const engine::Rect r = rect(name);
            EXPECT_TRUE(r.x >= c.x && r.y >= c.y && r.x + r.w <= c.x + c.w && r.y + r.h <= c.y + c.h)
                << cover << " does not cover " << name;
        }
    }
    // Both ends are included: fields(1, 21) is the whole board, four columns of five and the
    // final.
    static std::vector<std::string> fields(int od, int doK) {
        std::vector<std::string> out;
        for (int k = od; k <= doK; ++k) out.push_back(polje(k));
        return out;
    }
    static std::vector<std::string> clues() {
        std::vector<std::string> out;
        // Every fifth field is a column's solution, so 5, 10 and 15 are left out and 16 clues
        // remain.
        for (int k = 1; k <= 19; ++k)
            if (k % 5) out.push_back(polje(k));
        return out;
    }
    static std::vector<std::string> keys() {
        std::vector<std::string> out;
        for (int n = 1; n <= 35; ++n) out.push_back("Tipka_" + std::to_string(n));
        return out;
    }
    void open(int k) { ASSERT_EQ(driver.click(polje(k)), std::nullopt); }
};

// The longest captions a field shows keep clear of the field's frame in both scenes: one word
// that fills the field ("CRNO-BIJELA"), a clue in two lines, and the longest finals.
TEST_F(Screenshots, LongCaptionsStayOnTheFieldsFaceOffItsFrame) {
    for (const char* scena : {"Asocijacije_single", "Asocijacije_multi"}) {
        SCOPED_TRACE(scena);
        Serija::NulirajSeriju();
        ASSERT_TRUE(engine::loadSceneNow(scena));
        driver.frames(2);
        for (int k = 1; k <= 21; ++k) {
            const char* natpisi[] = {"CRNO-BIJELA", "CENTIMETRI", "REP KAO MAKAZE", "TRADICIONALNA",
                                     k == 21 ? "BESTEŽINSKO STANJE" : "POMORANDŽE"};
            for (const char* natpis : natpisi) {
                SCOPED_TRACE(natpis);
                engine::find(polje(k) + "_text")->text().set(natpis);
                test_support::expectLettersInside(polje(k) + "_text", polje(k) + "_pozadina", 4);
            }
        }
    }
}

TEST_F(Screenshots, TheSinglePlayerBoardWhileTypingAndAtTheEnd) {
    banka(std::string(kRed2) + "\n");
    Serija::NulirajSeriju();
    SifrovaniBroj::Postavi(Serija::poeni, 87);
    ASSERT_TRUE(engine::loadSceneNow("Asocijacije_single"));
    driver.frames(1);
    auto* igra = engine::find("Main Camera")->getBehaviour<Asocijacije_single>();
    for (int k : {1, 2, 3, 4, 6, 11, 12, 13, 14, 17}) open(k);
    // Column C solved, column B being typed.
    igra->dugme_rezultat_click(15);
    igra->izabran_txt = asocijacije::PrviOdgovor(igra->dugme[15].Rjesenje());
    igra->provjera(15);
    igra->dugme_rezultat_click(10);
    kucaj("TABL");
    auto b = fields(1, 21);
    for (const auto& k : keys()) b.push_back(k);
    b.insert(b.end(), {"Zavrsi_btn", "ZavrsiBtnDA", "ZavrsiBtnNE", "IzlazakDA", "IzlazakNE", "PrekinuoBtn"});
    test_support::expectThumbSized(b);
    test_support::expectApart(
        {{"Button_21", "Pozadina"}, {"Zavrsi_btn", "Button_1"}, {"Poeni", "Zavrsi_btn"}});
    test_support::saveScreenshot("Asocijacije_single_igra.png");
    ASSERT_EQ(driver.click("Zavrsi_btn"), std::nullopt);
    test_support::saveScreenshot("Asocijacije_single_zavrsi.png");
    ASSERT_EQ(driver.click("ZavrsiBtnDA"), std::nullopt);
    driver.seconds(1);
    test_support::saveScreenshot("Asocijacije_single_kraj.png");
}

TEST_F(Screenshots, TheMatchBoardOnTheOwnTurnAndWhileTheOpponentPlays) {
    banka(std::string(kRed2) + "\n");
    Multiplayer::igrac.Strana = true;
    Multiplayer::igrac.Ime = "Ana";
    Multiplayer::igrac.Level = "7";
    Multiplayer::igrac.Suparnik_Ime = "Marko";
    Multiplayer::igrac.SuparnikLevel = "12";
    Multiplayer::igrac.NulirajPoene();
    SifrovaniBroj::Postavi(Multiplayer::igrac.Poeni, 64);
    SifrovaniBroj::Postavi(Multiplayer::igrac.Suparnik_Poeni, 71);
    // Playing alone: the round starts without an opponent.
    Main_menu::samostalnaIgra = true;
    ASSERT_TRUE(engine::loadSceneNow("Asocijacije_multi"));
    driver.frames(2);
    auto* igra = engine::find("Main Camera")->getBehaviour<Asocijacije_multi>();
    ASSERT_NE(igra, nullptr);
    open(2);
    driver.frames(1);
    ASSERT_EQ(driver.click(polje(5)), std::nullopt);
    kucaj("KNJ");
    auto b = fields(1, 21);
    for (const auto& k : keys()) b.push_back(k);
    b.insert(b.end(), {"Button_Dalje", "IzlazakDA", "IzlazakNE", "PrekinuoBtn", "IzasaoBtn", "IzasaoNeBtn",
                       "GreskaBtn"});
    test_support::expectThumbSized(b);
    covers("Iskljuci", clues());
    auto sve = fields(1, 21);
    sve.push_back("Button_Dalje");
    covers("IskljuciSve", sve);
    auto cekaj = sve;
    for (const auto& k : keys()) cekaj.push_back(k);
    covers("Cekam", cekaj);
    covers("Pozadina", fields(1, 21));
    test_support::expectApart({{"Vrijeme", "Igrac1_Panel"},
                               {"Vrijeme", "Igrac2_Panel"},
                               {"Igrac1_Akt", "Button_1"},
                               {"Button_21", "Button_Dalje"},
                               {"Igrac1_Slika", "Igrac1_Ime"},
                               {"Igrac2_Slika", "Igrac2_Ime"}});
    test_support::saveScreenshot("Asocijacije_multi_igra.png");
    // A wrong answer hands the turn to the (simulated) opponent.
    ASSERT_EQ(driver.click("Tipka_34"), std::nullopt);
    driver.seconds(1.1);
    EXPECT_TRUE(engine::find("Cekam")->activeSelf());
    test_support::saveScreenshot("Asocijacije_multi_cekam.png");
    igra->kraj();
    driver.seconds(1);
    test_support::saveScreenshot("Asocijacije_multi_kraj.png");
}

}  // namespace
}  // namespace asoctest
