#pragma once
// The associations rules with no program state: the kinds of field and their captions.

#include <array>
#include <string>

namespace asocijacije {

// The solution fields of the four columns and the final.
inline constexpr std::array<int, 4> kKolone = {5, 10, 15, 20};
inline constexpr int kKonacno = 21;
bool JeTrag(int k);      // a clue field: 1-4, 6-9, 11-14, 16-19
bool JeRjesenje(int k);  // 5, 10, 15, 20 or 21
// The caption a field shows before it is opened: "A1" ... "D4", "A" ... "D", "? ? ?".
std::string Natpis(int k);

}  // namespace asocijacije
