#pragma once
// A fresh program for every numbers case, on the letters game's fixture: the numbers scenes
// registered, stand-ins for the code-breaking scenes they lead to, and presses by the names a
// player reads on the buttons.

#include <string>
#include <vector>

#include "tests/games/letters/letters_fixture.hpp"

namespace numberstest {

class NumbersTest : public letterstest::LettersTest {
protected:
    void SetUp() override;

    // One press: "1" … "6" a number button, "+", "-", "*", "/", "(", ")", "<" undo, "=" compute.
    void press(const std::string& what);
    static std::string buttonOf(const std::string& what);
};

}  // namespace numberstest
