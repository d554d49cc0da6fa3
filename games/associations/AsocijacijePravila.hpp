#pragma once
// The associations rules with no program state: a bank line's 21 fields, which lines a draw may
// take, the pick of a line against the played-item memory, and the board's shuffle. The caller
// hands in the loaded lines' numbers and the random source.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "util/SlucajniBroj.hpp"

namespace asocijacije {

inline constexpr int kPolja = 21;

// Fields 1 to 21 of a board (slot 0 unused).
using Polja = std::array<std::string, kPolja + 1>;

// The line has 21 fields (more are ignored).
bool RedImaSvaPolja(std::string_view red);

// The pick of a line number among lines 1 to m, of which `ispravni` (ascending, not empty) are the
// playable ones: a memory that holds every playable line starts over first, keeping `ovaIgra`;
// then up to 30 random numbers of 1 to m for a playable one not yet played (when all 30 miss, the
// next unplayed line after the 30th, or after the first playable line when the 30th is not
// playable), which is appended to the memory.
int IzaberiRed(std::vector<std::string>& memorija, const std::vector<int>& ispravni, int m,
               const std::vector<int>& ovaIgra, slucajno::Izvor slucajno);

// The line's fields on the board: the four column groups shuffled (each column's solution stays
// under its own clues), then the clues shuffled inside each column; the final stays in field 21.
Polja Rasporedi(const Polja& red, slucajno::Izvor slucajno);

}  // namespace asocijacije
