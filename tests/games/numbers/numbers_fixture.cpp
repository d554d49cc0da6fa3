/*
 * Extends the letters fixture so that a case can play the numbers game by the symbols on its
 * buttons. SetUp builds on the letters setup and adds the numbers scenes, with code-breaking
 * scenes that only record being loaded. press turns a symbol into a button name through buttonOf
 * and clicks it.
 */
#include "tests/games/numbers/numbers_fixture.hpp"

#include "games/numbers/RacunkoScene.hpp"
#include "platform/engine/scene.hpp"

namespace numberstest {

void NumbersTest::SetUp() {
    LettersTest::SetUp();
    RegistrujRacunko();
    for (const char* s : {"Kombinacije_single", "Kombinacije_multi"}) {
        const std::string ime = s;
        // The handler keeps its own copy of the name, because it runs after the loop has ended.
        engine::registerScene(ime, [this, ime] { scenesLoaded.push_back(ime); });
    }
}

std::string NumbersTest::buttonOf(const std::string& what) {
    if (what.size() == 1 && what[0] >= '1' && what[0] <= '6') return "Broj" + what + "_Button";
    if (what == "+") return "Plus_Button";
    if (what == "-") return "Minus_Button";
    if (what == "*") return "Mnozenje_Button";
    if (what == "/") return "Dijeljenje_Button";
    if (what == "(") return "Otvorena_Button";
    if (what == ")") return "Zatvorena_Button";
    if (what == "<") return "Brisi_Button";
    if (what == "=") return "Izracunaj_Button";
    ADD_FAILURE() << "no button for " << what;
    return "";
}

void NumbersTest::press(const std::string& what) {
    // Number buttons already used are off; a click on one is a click on nothing.
    const std::string b = buttonOf(what);
    if (!interactable(b)) return;
    ASSERT_EQ(driver.click(b), std::nullopt) << what;
}

}  // namespace numberstest
