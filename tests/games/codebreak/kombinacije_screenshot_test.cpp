// The two code-breaking scenes drawn offscreen as a player sees them. The pictures land in the
// build folder for a person to look at; the test checks that every button is large enough for a
// thumb and lies on the canvas, that the board's pieces do not overlap, and that no shown text is
// smaller than 40 px.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/codebreak/Kombinacije_multi.hpp"
#include "games/codebreak/Kombinacije_single.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "state/Main_menu.hpp"
#include "state/Serija.hpp"
#include "tests/games/codebreak/codebreak_fixture.hpp"
#include "tests/support/screenshot_checks.hpp"

namespace codebreaktest {
namespace {

class Screenshots : public CodebreakTest {
protected:
    void buttonsFit(int redova, const std::vector<std::string>& more) {
        std::vector<std::string> names = more;
        names.insert(names.end(), {"Button_Provjera", "IzlazakDA", "IzlazakNE", "PrekinuoBtn"});
        for (int n = 1; n <= 6; ++n) names.push_back("Button_Znak" + std::to_string(n));
        for (int r = 1; r <= redova; ++r)
            for (int c = 1; c <= 4; ++c)
                names.push_back("Button" + std::to_string(r) + "-" + std::to_string(c));
        test_support::expectThumbSized(names);
    }
    // Slots, marks, solution, symbols and the submit button each keep their own place.
    void apart(int redova, const std::vector<std::string>& more) {
        std::vector<std::string> names = more;
        names.insert(names.end(), {"Button_Provjera", "Vrijeme"});
        for (int n = 1; n <= 6; ++n) names.push_back("Button_Znak" + std::to_string(n));
        for (int p = 1; p <= 4; ++p) names.push_back("imgRjesenje_" + std::to_string(p));
        for (int r = 1; r <= redova; ++r) {
            names.push_back("RedBroj" + std::to_string(r));
            for (int c = 1; c <= 4; ++c) {
                names.push_back("Button" + std::to_string(r) + "-" + std::to_string(c));
                names.push_back("Image" + std::to_string(r) + "-" + std::to_string(c));
            }
        }
        test_support::expectAllApart(names);
    }
};

TEST_F(Screenshots, TheSinglePlayerGameWhilePlayingAndAfterTheEnd) {
    Serija::NulirajSeriju();
    SifrovaniBroj::Postavi(Serija::poeni, 57);
    ASSERT_TRUE(engine::loadSceneNow("Kombinacije_single"));
    driver.frames(1);
    auto* igra = engine::find("Main Camera")->getBehaviour<Kombinacije_single>();
    igra->kombinacija = {0, 1, 2, 3, 4};
    predaj({5, 5, 6, 6});
    predaj({1, 3, 2, 6});
    unesi({1, 2});
    buttonsFit(6, {});
    apart(6, {"Poeni", "Naslov"});
    test_support::expectApart({{"SledecaIgra", "RjesenjePozadina"}, {"SledecaIgra", "Tabla"}});
    test_support::saveScreenshot("Kombinacije_single_igra.png");
    ASSERT_EQ(driver.click("Button3-2"), std::nullopt);
    unesi({2, 3, 4});
    predaj({});
    driver.seconds(1.5);
    test_support::saveScreenshot("Kombinacije_single_kraj.png");
}

TEST_F(Screenshots, TheMatchSceneForTheGuesserAndTheWatchersLastChance) {
    aloneInAMatch();
    ASSERT_TRUE(engine::loadSceneNow("Kombinacije_multi"));
    driver.frames(2);
    auto* igra = engine::find("Main Camera")->getBehaviour<Kombinacije_multi>();
    igra->kombinacija = {0, 1, 2, 3, 4};
    predaj({5, 5, 6, 6});
    predaj({1, 3, 2, 6});
    unesi({1, 2, 3});
    buttonsFit(7, {"IzasaoBtn", "IzasaoNeBtn", "GreskaBtn"});
    apart(7, {"Igrac1_Panel", "Igrac2_Panel", "Igrac1_Akt", "Igrac2_Akt"});
    // The panels over the controls leave the board and the solution in view.
    test_support::expectApart({{"SledecaIgra", "RjesenjePozadina"},
                               {"Cekam", "RjesenjePozadina"},
                               {"Zatamni", "Igrac1_Panel"},
                               {"Pozadina", "Igrac1_Panel"}});
    test_support::saveScreenshot("Kombinacije_multi_igra.png");

    // Round 2: this phone watches; alone, the absent guesser's rows of 1s fail and the last chance
    // on row 7 is this phone's.
    predaj({6});
    for (int i = 0; i < 3; ++i) predaj({6, 6, 6, 6});
    driver.frames(2);
    test_support::saveScreenshot("Kombinacije_multi_sansa_protivnika.png");
    // The pause between the rounds, then the first replayed rows.
    driver.seconds(6.9);
    for (int i = 0; i < 10 && igra->naRedu == 1; ++i) driver.frames(1);
    ASSERT_EQ(igra->naRedu, 2);
    ASSERT_FALSE(igra->kombinacija == (kombinacije::Red{0, 1, 1, 1, 1})) << "the alone draw was 1-1-1-1";
    driver.frames(2);
    EXPECT_TRUE(active("Zatamni"));
    test_support::saveScreenshot("Kombinacije_multi_gleda.png");
    driver.frames(6);
    ASSERT_EQ(igra->KojiRed, 7);
    unesi({2, 3});
    test_support::saveScreenshot("Kombinacije_multi_zadnja_sansa.png");
}

}  // namespace
}  // namespace codebreaktest
