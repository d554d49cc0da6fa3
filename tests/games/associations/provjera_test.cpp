// The tolerant answer check as a table of typed texts against accepted answers.

#include <gtest/gtest.h>

#include "games/associations/TolerantnaProvjera.hpp"

namespace {

using asocijacije::Prihvacen;
using asocijacije::RazlikaIzmedjuRijeci;

TEST(TolerantnaProvjera, OneEditAlwaysTwoOnlyForTextsLongerThanSix) {
    const struct {
        const char* kucano;
        const char* odgovor;
        bool prihvacen;
    } slucajevi[] = {
        {"MORE", "MORE", true},
        {"MOR", "MORE", true},            // one deletion
        {"MOORE", "MORE", true},          // one insertion
        {"MARE", "MORE", true},           // one substitution
        {"X", "SO", false},               // two edits on a short text
        {"S", "SO", true},                // one edit away from a two-letter answer
        {"A", "B", true},                 // even a one-letter answer takes one edit
        {"NASTAVNK", "NASTAVNIK", true},  // one edit
        {"NASTAVIK", "NASTAVNIK", true},  // one edit
        {"NASTVNK", "NASTAVNIK", true},   // two edits, 7 characters typed
        {"NASTAV", "NASTAVNIK", false},   // three edits
        {"KNJGAA", "KNJIGA", false},      // two edits, only 6 characters typed
        {"KNJIGAAA", "KNJIGA", true},     // two edits, 8 characters typed
        {"BROD", "BRODOVI", false},       // three edits
        {"more", "MORE", false},          // letter case counts, character by character
        {"MORe", "MORE", true},
        {"PLAZA", "PLAŽA", true},    // Ž and Z differ by one character
        {"PLAZZA", "PLAŽA", false},  // two edits on a six-character text
        {"ČĆŽŠĐ", "CCZSD", false},   // the game's letters are letters of their own
        {"ČĆŽŠĐ", "ČĆŽŠĐ", true},
        {"ŠKOLA ", "ŠKOLA", true},   // a trailing space is one character
        {"ŠKOL  ", "ŠKOLA", false},  // two edits on six characters
        {"ŠKOLA  ", "ŠKOLA", true},  // two trailing spaces make seven characters
        {"", "", false},             // nothing typed is never right
        {"", "A", false},
    };
    for (const auto& s : slucajevi) {
        EXPECT_EQ(RazlikaIzmedjuRijeci(s.kucano, s.odgovor), s.prihvacen) << s.kucano << " / " << s.odgovor;
    }
}

TEST(TolerantnaProvjera, EveryAlternativeCountsAsItIsWrittenSpacesIncluded) {
    EXPECT_TRUE(Prihvacen("VAL", "TALAS,VAL"));
    EXPECT_TRUE(Prihvacen("TALAS", "TALAS,VAL"));
    EXPECT_FALSE(Prihvacen("MORE", "TALAS,VAL"));
    // An alternative written after ", " needs its space, or spends the one edit on it.
    EXPECT_TRUE(Prihvacen(" UČITELJ", "NASTAVNIK, UČITELJ"));
    EXPECT_TRUE(Prihvacen("UČITELJ", "NASTAVNIK, UČITELJ"));
    EXPECT_FALSE(Prihvacen("UČITEL", "NASTAVNIK, UČITELJ"));
    EXPECT_FALSE(Prihvacen("", "NASTAVNIK,"));
}

TEST(TolerantnaProvjera, CharactersAreCountedNotBytes) {
    EXPECT_EQ(asocijacije::Udaljenost("ŠŠŠ", "SSS"), 3);
    EXPECT_EQ(asocijacije::BrojZnakova("ČAŠA"), 4);
    EXPECT_EQ(asocijacije::BezZadnjeg("ČAŠ"), "ČA");
    EXPECT_EQ(asocijacije::BezZadnjeg(""), "");
}

}  // namespace
