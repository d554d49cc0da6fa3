#pragma once
// A fresh program for every code-breaking case, on the letters game's fixture (which the series
// begins with): the two code-breaking scenes registered, stand-ins for the quiz scenes they lead
// to, and a player's hands on the board.

#include <initializer_list>
#include <string>

#include "games/codebreak/KombinacijePravila.hpp"
#include "tests/games/letters/letters_fixture.hpp"

namespace codebreaktest {

class CodebreakTest : public letterstest::LettersTest {
protected:
    void SetUp() override;

    // Taps the symbol buttons in order.
    void unesi(std::initializer_list<int> znakovi);
    // Taps a full row of four symbols and submits it.
    void predaj(std::initializer_list<int> znakovi);
    // The sprite on a slot of the board ("Button<r>-<c>") and on a mark ("Image<r>-<c>"; "" while
    // hidden).
    std::string slot(int red, int kolona) const;
    std::string oznaka(int red, int kolona) const;
    // The four marks of a row, as "2", "1", "0" characters ("-" for a hidden one).
    std::string oznake(int red) const;
};

}  // namespace codebreaktest
