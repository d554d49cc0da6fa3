// The two pairs scenes drawn offscreen as a player sees them, with long items that must wrap.
// The pictures land in the build folder for a person to look at; the test checks that every
// button is large enough for a thumb and lies on the canvas, that no shown text is smaller than
// 40 px, and that the rows, the heading and the clock do not overlap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/pairs/Parovi_multi.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "state/Main_menu.hpp"
#include "state/Serija.hpp"
#include "tests/games/pairs/pairs_fixture.hpp"
#include "tests/support/screenshot_checks.hpp"
#include "util/SifrovaniBroj.hpp"

namespace pairstest {
namespace {

// Long items in both halves, a long heading.
const char* kDugi =
    "Pisac i njegovo najpoznatije djelo iz školske lektire|Ivo Andrić=Na Drini ćuprija|Meša Selimović=Derviš "
    "i smrt|Miroslav Krleža=Gospoda Glembajevi|Branko Ćopić=Orlovi rano lete|Danilo Kiš=Enciklopedija "
    "mrtvih|Ivan Goran Kovačić=Jama|Petar II Petrović Njegoš=Gorski vijenac|Marin Držić=Dundo Maroje|"
    "Shakespeare=Hamlet|Cervantes=Don Kihot|Tolstoj=Rat i mir|Dostojevski=Zločin i kazna|Homer=Ilijada|"
    "Dante Alighieri=Božanstvena komedija|Johann Wolfgang von Goethe=Faust|Victor Hugo=Jadnici";

class Screenshots : public PairsTest {
protected:
    void SetUp() override {
        PairsTest::SetUp();
        banka(kDugi);
    }
    void layout(bool multi) {
        std::vector<std::string> b = {"IzlazakDA", "IzlazakNE", "PrekinuoBtn"};
        if (multi) b.insert(b.end(), {"IzasaoBtn", "IzasaoNeBtn", "GreskaBtn"});
        std::vector<std::pair<std::string, std::string>> odvojeni = {
            {"Pitanje_Panel", "Button1-1"}, {"Pitanje_Panel", "Button2-1"}, {"Button1-8", "SledecaIgra"}};
        for (int k = 1; k <= 8; ++k) {
            const std::string s = std::to_string(k);
            b.push_back("Button2-" + s);
            b.push_back("Button1-" + s);
            odvojeni.push_back({"Button1-" + s, "Button2-" + s});
            if (k < 8) odvojeni.push_back({"Button1-" + s, "Button1-" + std::to_string(k + 1)});
        }
        if (multi) {
            odvojeni.insert(odvojeni.end(), {{"Vrijeme", "Igrac1_Panel"},
                                             {"Vrijeme", "Igrac2_Panel"},
                                             {"Igrac1_Akt", "Pitanje_Panel"},
                                             {"Igrac1_Slika", "Igrac1_Ime"},
                                             {"Igrac2_Slika", "Igrac2_Ime"},
                                             {"Button1-8", "Cekam_Panel"}});
        } else {
            odvojeni.insert(odvojeni.end(), {{"Vrijeme", "Naslov"}, {"Poeni", "Pitanje_Panel"}});
        }
        test_support::expectThumbSized(b);
        test_support::expectApart(odvojeni);
    }
};

TEST_F(Screenshots, TheSinglePlayerGameWhilePlayingAndAtTheReveal) {
    Serija::NulirajSeriju();
    SifrovaniBroj::Postavi(Serija::poeni, 57);
    ASSERT_TRUE(engine::loadSceneNow("Parovi_single"));
    driver.frames(1);
    layout(false);
    // A match on row 1 (its points label has faded after 2 s), a wrong pick on row 2.
    ASSERT_EQ(driver.click("Button2-" + std::to_string(pravoDugme(1))), std::nullopt);
    driver.seconds(2);
    ASSERT_EQ(driver.click("Button2-" + std::to_string(pogresnoDugme(2))), std::nullopt);
    driver.frames(2);
    test_support::saveScreenshot("Parovi_single_igra.png");
    for (int i = 0; i < 100 && !active("SledecaIgra"); ++i) driver.seconds(1);
    ASSERT_TRUE(active("SledecaIgra"));
    test_support::saveScreenshot("Parovi_single_kraj.png");
}

TEST_F(Screenshots, TheMatchSceneAtTheStartOnTurnWatchingAndAtTheReveal) {
    aloneInAMatch();
    SifrovaniBroj::Postavi(Multiplayer::igrac.Poeni, 64);
    SifrovaniBroj::Postavi(Multiplayer::igrac.Suparnik_Poeni, 58);
    ASSERT_TRUE(engine::loadSceneNow("Parovi_multi"));
    driver.frames(2);
    test_support::saveScreenshot("Parovi_multi_pocetak.png");
    driver.seconds(6.1);
    layout(true);
    ASSERT_EQ(driver.click("Button2-" + std::to_string(pravoDugme(1))), std::nullopt);
    driver.seconds(2);
    ASSERT_EQ(driver.click("Button2-" + std::to_string(pogresnoDugme(2))), std::nullopt);
    driver.frames(2);
    test_support::saveScreenshot("Parovi_multi_igra.png");
    // The turn has passed: the waiting cover over the board while the absent player's turn runs.
    driver.seconds(1.05);
    ASSERT_TRUE(active("Cekam"));
    test_support::saveScreenshot("Parovi_multi_cekam.png");
    for (int i = 0; i < 200 && !active("SledecaIgra"); ++i) driver.seconds(0.5);
    ASSERT_TRUE(active("SledecaIgra"));
    test_support::saveScreenshot("Parovi_multi_kraj.png");
}

}  // namespace
}  // namespace pairstest
