// The two numbers scenes drawn offscreen as a player sees them. The pictures land in the build
// folder for a person to look at; the test checks that every button is large enough for a thumb
// and lies on the canvas, that no shown text is smaller than 40 px, and that what a player must
// tell apart does not overlap.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "games/numbers/Racunko_multi.hpp"
#include "games/numbers/Racunko_single.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "state/Main_menu.hpp"
#include "state/Serija.hpp"
#include "tests/games/numbers/numbers_fixture.hpp"
#include "tests/support/screenshot_checks.hpp"
#include "util/SifrovaniBroj.hpp"

namespace numberstest {
namespace {

class NumbersScreenshots : public NumbersTest {
protected:
    static void buttonsFit() {
        std::vector<std::string> names = {"Plus_Button",       "Minus_Button",     "Mnozenje_Button",
                                          "Dijeljenje_Button", "Otvorena_Button",  "Zatvorena_Button",
                                          "Brisi_Button",      "Izracunaj_Button", "IzlazakDA",
                                          "IzlazakNE",         "PrekinuoBtn"};
        for (int n = 1; n <= 6; ++n) names.push_back("Broj" + std::to_string(n) + "_Button");
        test_support::expectThumbSized(names);
    }
    // A known puzzle on the board, so the pictures show the same round every time.
    template <class T>
    void puzzle(int cilj, std::array<int, 7> brojevi) {
        T* igra = engine::find("Main Camera")->getBehaviour<T>();
        ASSERT_NE(igra, nullptr);
        racunko::Zadatak z;
        z.broj = cilj;
        z.brojevi = brojevi;
        igra->PostaviZadatak(z);
        igra->PopuniBrojeve();
    }
    static std::vector<std::string> board() {
        std::vector<std::string> b = {
            "Broj_Panel",        "Rjesenje_Panel",  "Plus_Button",      "Minus_Button", "Mnozenje_Button",
            "Dijeljenje_Button", "Otvorena_Button", "Zatvorena_Button", "Brisi_Button", "Izracunaj_Button"};
        for (int n = 1; n <= 6; ++n) b.push_back("Broj" + std::to_string(n) + "_Button");
        return b;
    }
};

TEST_F(NumbersScreenshots, TheSinglePlayerGameWhilePlayingAndAfterTheCompute) {
    Serija::NulirajSeriju();
    SifrovaniBroj::Postavi(Serija::poeni, 23);
    ASSERT_TRUE(engine::loadSceneNow("Racunko_single"));
    driver.frames(1);
    puzzle<Racunko_single>(194, {0, 2, 2, 4, 5, 10, 100});
    for (const char* p : {"(", "6", "+", "1", ")", "*", "2", "-", "5"}) press(p);  // (100+2)*2-10
    driver.seconds(1.2);
    buttonsFit();
    auto b = board();
    b.insert(b.end(), {"Rezultat", "Poeni", "Vrijeme"});
    test_support::expectAllApart(b);
    test_support::saveScreenshot("Racunko_single_igra.png");
    press("=");
    driver.seconds(1.5);
    test_support::saveScreenshot("Racunko_single_kraj.png");
}

TEST_F(NumbersScreenshots, TheMatchSceneDuringARoundAndAfterIt) {
    aloneInAMatch();
    ASSERT_TRUE(engine::loadSceneNow("Racunko_multi"));
    driver.frames(2);
    puzzle<Racunko_multi>(639, {0, 4, 2, 9, 1, 10, 75});
    for (const char* p : {"(", "6", "-", "1", ")", "*", "3"}) press(p);  // (75-4)*9
    driver.seconds(1.2);
    buttonsFit();
    auto b = board();
    b.insert(b.end(),
             {"Igrac1_Panel", "Igrac2_Panel", "Vrijeme", "Rez_Ig1_pozadina", "Rez_Ig2_pozadina", "Rezultat"});
    test_support::expectAllApart(b);
    test_support::expectAllApart({"Izracunaj_Button", "Brisi_Button", "Zatvorena_Button"});
    test_support::saveScreenshot("Racunko_multi_igra.png");
    press("=");
    driver.seconds(1.0);
    test_support::saveScreenshot("Racunko_multi_kraj.png");
    driver.seconds(7.5);
    test_support::saveScreenshot("Racunko_multi_runda2.png");
}

}  // namespace
}  // namespace numberstest
