#pragma once
// The associations rules with no program state: a bank line's 21 fields, the kinds of field and
// their captions, which lines a draw may take, the pick of a line against the played-item memory,
// and the board's shuffle. The caller hands in the loaded lines' numbers and the random source.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "util/SlucajniBroj.hpp"

namespace asocijacije {

inline constexpr int kPolja = 21;

// Fields 1 to 21 of a board (slot 0 unused).
using Polja = std::array<std::string, kPolja + 1>;

// The solution fields of the four columns and the final.
inline constexpr std::array<int, 4> kKolone = {5, 10, 15, 20};
inline constexpr int kKonacno = 21;
bool JeTrag(int k);      // a clue field: 1-4, 6-9, 11-14, 16-19
bool JeRjesenje(int k);  // 5, 10, 15, 20 or 21
// The caption a field shows before it is opened: "A1" ... "D4", "A" ... "D", "? ? ?".
std::string Natpis(int k);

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
