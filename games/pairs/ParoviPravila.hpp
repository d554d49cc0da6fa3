#pragma once
// The pairs rules with no program state: which bank lines are playable sets, the split of a pair
// into its items, the pick of a set against the played-set memory, and the shuffle of a column.
// The caller hands in the playable set numbers and the random source.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/SlucajniBroj.hpp"

namespace parovi {

inline constexpr int kParovaUSetu = 16;
inline constexpr int kRedova = 8;
inline constexpr int kPokusajaIzvlacenja = 30;

// "<left>=<right>" with exactly one "=".
bool ParIspravan(std::string_view par);
// A line the game can play, "<heading>|<pair 1>|…|<pair 16>" with no "#" (which would break a
// match message), as its 17 fields; anything else is nothing.
std::optional<std::vector<std::string>> ProcitajSet(std::string_view linija);

// "<left>=<right>": the text before the first "=" and the text after it up to a further "=".
std::pair<std::string, std::string> PodijeliPar(const std::string& par);

// The pick among the playable sets `ispravni` (not empty): a memory that holds every one of them
// starts over first; then a set drawn uniformly from them, again while it is in the memory, at
// most 30 draws (when all 30 are played, the next unplayed set after the 30th). The memory is not
// appended to.
int IzaberiSet(std::vector<std::string>& memorija, const std::vector<int>& ispravni,
               slucajno::Izvor slucajno);

// Entries 1 to 8 of a board column.
using Kolona = std::array<std::string, kRedova + 1>;
// Each entry swapped with one at or after it, in order.
void PromijesajKolonu(Kolona& kolona, slucajno::Izvor slucajno);

}  // namespace parovi
