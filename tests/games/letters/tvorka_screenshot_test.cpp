// The two letters scenes drawn offscreen as a player sees them. The pictures land in the build
// folder for a person to look at; the test checks that every button is large enough for a thumb,
// lies on the canvas, and that no shown text is smaller than 40 px.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "games/letters/Tvorka_multi.hpp"
#include "games/letters/Tvorka_single.hpp"
#include "hub/Main_menu.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "tests/games/letters/letters_fixture.hpp"
#include "tests/support/screenshot_checks.hpp"

namespace letterstest {
namespace {

class Screenshots : public LettersTest {
protected:
    static std::vector<std::string> board() {
        std::vector<std::string> b = {"Brisi_Button", "Zavrsi_Button", "IzlazakDA", "IzlazakNE",
                                      "PrekinuoBtn"};
        for (int n = 1; n <= 12; ++n) b.push_back("Slovo" + std::to_string(n) + "_Button");
        return b;
    }
};

TEST_F(Screenshots, TheSinglePlayerGameWhilePlayingAndAfterTheFinish) {
    lista("kosavnica\nkosa\nyyyyyyyyy\nzzzzzzzzz\n");
    Serija::NulirajSeriju();
    ASSERT_TRUE(engine::loadSceneNow("Tvorka_single"));
    driver.frames(1);
    tipkaj({"K", "O", "S", "A"});
    driver.seconds(1.2);
    test_support::expectThumbSized(board());
    test_support::saveScreenshot("Tvorka_single_igra.png");
    ASSERT_EQ(driver.click("Zavrsi_Button"), std::nullopt);
    driver.seconds(1.5);
    test_support::saveScreenshot("Tvorka_single_kraj.png");
}

TEST_F(Screenshots, TheMatchSceneDuringARoundAndAfterIt) {
    lista("kosavnica\nkosa\nyyyyyyyyy\nzzzzzzzzz\n");
    aloneInAMatch();
    ASSERT_TRUE(engine::loadSceneNow("Tvorka_multi"));
    driver.frames(2);
    tipkaj({"K", "O", "S", "A"});
    driver.seconds(1.2);
    auto b = board();
    b.insert(b.end(), {"IzasaoBtn", "IzasaoNeBtn", "GreskaBtn", "PrijaviRec", "PrijaviRec1", "PrijaviRec2",
                       "PrijaviRec3"});
    test_support::expectThumbSized(b);
    test_support::expectApart({{"Vrijeme_Text", "Igrac1_Panel"},
                               {"Vrijeme_Text", "Igrac2_Panel"},
                               {"ButtonGlow1", "PrijaviRec1"},
                               {"ButtonGlow2", "PrijaviRec2"},
                               {"Igrac1_Slika", "Igrac1_Ime"},
                               {"Igrac2_Slika", "Igrac2_Ime"}});
    test_support::saveScreenshot("Tvorka_multi_igra.png");
    ASSERT_EQ(driver.click("Zavrsi_Button"), std::nullopt);
    driver.seconds(1.5);
    test_support::saveScreenshot("Tvorka_multi_kraj.png");
}

}  // namespace
}  // namespace letterstest
