#pragma once
// The quiz's draw with no program state: which bank lines the quiz can ask, how a played-item
// memory entry reads, and the pick of a question number with the shown order of its answers. The
// caller hands in the bank's size and the random source; the loaded bank stays with the caller.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/SlucajniBroj.hpp"

namespace pitalo {

inline constexpr int kPokusajaIzvlacenja = 30;

// One bank line, "<question>|<right answer 1-4>|<answer 1>|…|<answer 4>"; fields past the sixth
// are ignored.
struct LinijaPitanja {
    std::string_view pitanje;
    int tacan = 0;
    std::array<std::string_view, 5> odgovor{};  // 1 to 4
};
// Nothing for a line the quiz cannot ask: fewer than six fields, a right answer that is not 1 to 4.
std::optional<LinijaPitanja> ProcitajLiniju(std::string_view linija);

// A memory entry as a question number; an entry that is not a decimal number is nothing.
std::optional<int> BrojUnosa(std::string_view unos);
bool UMemoriji(const std::vector<std::string>& Birano, int broj);

struct Izbor {
    int broj_pitanja = 0;
    // The answer numbers 1 to 4 in the order shown.
    std::array<int, 4> redoslijed{1, 2, 3, 4};
};
// The pick over a bank of N questions: a memory that holds the whole bank starts over first,
// keeping `ovajKviz` (the questions of this quiz); then up to 30 numbers, the first one not in the
// memory (when all 30 are, the next free question after the 30th), appended to the memory and to
// `ovajKviz`; then the four answers shuffled. Random numbers in that order. N must be positive.
Izbor IzaberiPitanje(std::vector<std::string>& Birano, std::vector<int>& ovajKviz, int N,
                     slucajno::Izvor slucajno);

}  // namespace pitalo
