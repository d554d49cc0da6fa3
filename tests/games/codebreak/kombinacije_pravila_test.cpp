// The code-breaking rules without a scene: the row check as a table, the draw and the points of a
// solving row. The match's messages have a test of their own.

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "games/codebreak/KombinacijePravila.hpp"

namespace {

std::mt19937 generator;

int slucajno(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi - 1)(generator);
}

using kombinacije::Red;

// Positions run from 1 to 4, so cell 0 is a filler that stays 0 and keeps whole-row comparisons
// valid.
Red red(int a, int b, int c, int d) {
    return Red{0, a, b, c, d};
}

TEST(CodebreakRowCheck, MarksCountExactThenMisplacedSymbolsEachPositionOnce) {
    // The marks come sorted, twos before ones before zeros, and do not tell which position earned
    // them. For secret 1112 and guess 1211, positions 1 and 3 are exact; the leftover 1 and 2 of
    // the secret then pair crosswise with the guess's 2 and 1, giving "2211".
    const struct {
        const char* opis;
        Red tajna, red;
        const char* komb;
        int na, van;
    } slucajevi[] = {
        {"all misplaced", red(1, 2, 3, 4), red(4, 3, 2, 1), "1111", 0, 4},
        {"pairs swapped", red(1, 1, 2, 2), red(2, 2, 1, 1), "1111", 0, 4},
        {"a repeated guess matches one secret symbol", red(1, 2, 3, 4), red(1, 1, 1, 1), "2000", 1, 0},
        {"the misplaced pass takes the secret's positions in order", red(1, 1, 1, 2), red(1, 2, 1, 1), "2211",
         2, 2},
        {"two exact, two crossed", red(5, 5, 6, 6), red(5, 6, 5, 6), "2211", 2, 2},
        {"all equal and found", red(3, 3, 3, 3), red(3, 3, 3, 3), "2222", 4, 0},
        {"nothing in common", red(1, 2, 3, 4), red(5, 6, 5, 6), "0000", 0, 0},
        {"a repeated secret symbol against one in the guess", red(2, 2, 4, 4), red(6, 6, 2, 6), "1000", 0, 1},
        {"one exact and two misplaced, marks not by position", red(1, 2, 3, 4), red(1, 3, 2, 6), "2110", 1,
         2},
        {"an exact match is not counted again as misplaced", red(1, 2, 2, 3), red(2, 2, 5, 5), "2100", 1, 1},
        {"empty cells match nothing", red(1, 2, 3, 4), red(0, 0, 0, 0), "0000", 0, 0},
    };
    for (const auto& s : slucajevi) {
        const auto p = kombinacije::ProvjeriRed(s.tajna, s.red);
        EXPECT_EQ(p.komb, s.komb) << s.opis;
        EXPECT_EQ(p.na_mjestu, s.na) << s.opis;
        EXPECT_EQ(p.van_mjesta, s.van) << s.opis;
        // A row counts as solved only when all four marks are exact; four misplaced symbols are
        // not enough.
        EXPECT_EQ(p.pogodjeno, std::string(s.komb) == "2222") << s.opis;
    }
}

TEST(CodebreakRowCheck, ASolvingRowIsWorthThirtyFiveLessFivePerRowAndTheLastChanceFive) {
    // The index is the row: row 3 gives 35 - 15 = 20 and row 6 gives 5. Row 7 is the last chance,
    // while 0 and 8 lie outside the game and earn nothing.
    const int bodovi[] = {0, 30, 25, 20, 15, 10, 5, 5, 0};
    for (int r = 0; r <= 8; ++r) EXPECT_EQ(kombinacije::BodoviZaRed(r), bodovi[r]) << r;
    EXPECT_EQ(kombinacije::BodoviZaRed(-3), 0);
}

TEST(CodebreakRowCheck, TheDrawTakesFourIndependentSymbolsFromOneToSix) {
    generator.seed(7);
    std::set<int> vidjeni;
    bool ponovljen = false;
    for (int i = 0; i < 300; ++i) {
        const Red t = kombinacije::IzvuciTajnu(slucajno);
        EXPECT_EQ(t[0], 0);
        for (int p = 1; p <= 4; ++p) {
            ASSERT_GE(t[p], 1);
            ASSERT_LE(t[p], 6);
            vidjeni.insert(t[p]);
        }
        ponovljen = ponovljen || t[1] == t[2] || t[1] == t[3] || t[1] == t[4];
    }
    EXPECT_EQ(vidjeni.size(), 6u);
    EXPECT_TRUE(ponovljen);
    EXPECT_EQ(kombinacije::Cifre(red(1, 6, 2, 2)), "1622");
    EXPECT_EQ(kombinacije::Polja(red(1, 6, 2, 2)), "1|6|2|2");
}

}  // namespace
