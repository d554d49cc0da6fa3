#pragma once
// The numbers game's puzzle with no scene: a target from 1 to 999, four numbers from 1 to 9, one
// of 10/15/20 and one of 25/50/75/100. The draw takes its random source from the caller.

#include <array>

#include "util/SlucajniBroj.hpp"

namespace racunko {

inline constexpr int kBrojeva = 6;
// Tokens the builder's list holds; a press that would add one more only clicks.
inline constexpr int kNajviseTokena = 99;

// One draw: the target and the six numbers (index 0 unused).
struct Zadatak {
    int broj = 0;
    std::array<int, kBrojeva + 1> brojevi{};
};

// A draw, random numbers taken in the order target, the four small numbers, the middle one, the
// large one.
Zadatak Izvuci(slucajno::Izvor slucajno);
// The target and each number lie within what a draw can give.
bool MoguciZadatak(const Zadatak& z);

}  // namespace racunko
