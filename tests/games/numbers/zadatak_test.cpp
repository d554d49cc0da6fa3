// The numbers puzzle with no scene: what a draw gives at the ends of its random ranges, and the
// bounds a puzzle from the other phone must keep to be played.

#include <gtest/gtest.h>

#include <array>

#include "games/numbers/RacunkoZadatak.hpp"

namespace {

int najmanji(int lo, int) {
    return lo;
}
int najveci(int lo, int hi) {
    return hi > lo ? hi - 1 : lo;
}

racunko::Zadatak zadatak(int broj, std::array<int, 7> brojevi) {
    racunko::Zadatak z;
    z.broj = broj;
    z.brojevi = brojevi;
    return z;
}

TEST(NumbersPuzzle, TheEndsOfEachRandomRangeGiveTheEndsOfEachNumbersRange) {
    const auto dolje = racunko::Izvuci(najmanji);
    EXPECT_EQ(dolje.broj, 1);
    EXPECT_EQ(dolje.brojevi, (std::array<int, 7>{0, 1, 1, 1, 1, 10, 25}));
    const auto gore = racunko::Izvuci(najveci);
    EXPECT_EQ(gore.broj, 999);
    EXPECT_EQ(gore.brojevi, (std::array<int, 7>{0, 9, 9, 9, 9, 20, 100}));
    EXPECT_TRUE(racunko::MoguciZadatak(dolje));
    EXPECT_TRUE(racunko::MoguciZadatak(gore));
}

TEST(NumbersPuzzle, APuzzleOutsideWhatADrawCanGiveIsRefused) {
    const struct {
        const char* zasto;
        racunko::Zadatak z;
        bool moguc;
    } slucajevi[] = {
        {"middle values", zadatak(500, {0, 3, 5, 7, 9, 15, 50}), true},
        {"target 0", zadatak(0, {0, 1, 1, 1, 1, 10, 25}), false},
        {"target 1000", zadatak(1000, {0, 1, 1, 1, 1, 10, 25}), false},
        {"a negative target", zadatak(-5, {0, 1, 1, 1, 1, 10, 25}), false},
        {"a small number 0", zadatak(5, {0, 1, 0, 1, 1, 10, 25}), false},
        {"a small number 10", zadatak(5, {0, 1, 1, 1, 10, 10, 25}), false},
        {"a middle number between the three", zadatak(5, {0, 1, 1, 1, 1, 12, 25}), false},
        {"a middle number of the large ones", zadatak(5, {0, 1, 1, 1, 1, 25, 25}), false},
        {"a large number between the four", zadatak(5, {0, 1, 1, 1, 1, 10, 60}), false},
        {"a large number past 100", zadatak(5, {0, 1, 1, 1, 1, 10, 125}), false},
    };
    for (const auto& s : slucajevi) EXPECT_EQ(racunko::MoguciZadatak(s.z), s.moguc) << s.zasto;
}

}  // namespace
