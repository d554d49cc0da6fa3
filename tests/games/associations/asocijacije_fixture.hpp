#pragma once
// A fresh program for every associations case, on the letters cases' fresh start, with stand-ins
// for the scenes the game leads to. The bank is served from memory, enciphered like the asset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/games/letters/letters_fixture.hpp"
#include "tests/support/kviz_process.hpp"

namespace asoctest {

// Two boards in the bank's line format, the second with alternatives and a comma in a clue.
extern const char* const kRed1;
extern const char* const kRed2;

class AsocijacijeTest : public letterstest::LettersTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The bank text the next associations scene loads.
    static void banka(const std::string& tekst);
    // Types a text on the game's keyboard, key by key.
    void kucaj(const std::string& tekst);
    static std::string polje(int k) { return "Button_" + std::to_string(k); }
};

// The key number that types a letter or space of the game's keyboard (0 when there is none).
int Tipka(const std::string& znak);
// The key numbers that type the text, character by character.
std::vector<int> TipkeZa(const std::string& tekst);
// The first accepted answer of the kRed1 column whose clue the board shows (upper-cased) as
// `trag`; "" when no clue of the line reads so.
std::string RjesenjeTraga(const std::string& trag);
// On a `kviz --control` program's associations board with a kRed1 line and A1 open: solves the
// column of the clue in A1, then the final.
void RijesiKolonuIFinale(test_support::KvizProcess& p);

}  // namespace asoctest
