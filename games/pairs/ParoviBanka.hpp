#pragma once
// The pairs bank, shared by both pairs scenes: the enciphered asset "p" loaded once per process
// into Main_menu's arrays (line k is set k: a heading and 16 "<left>=<right>" pairs), the draw of
// a set against the played-set memory "pitanje_Parovi" (ParoviPravila.hpp has the rules of both).

#include <string>
#include <string_view>
#include <vector>

#include "games/pairs/ParoviPravila.hpp"

namespace parovi {

inline constexpr const char* kAsset = "banks/p";
inline constexpr const char* kMemorija = "pitanje_Parovi";
inline constexpr int kNajviseSetova = 399;

// Cuts the plain bank at every line feed and stores line k as set k. A line the game could not
// play (not 17 fields, a pair without exactly one "=", a "#" that would break a match message)
// keeps its number but is left empty, so the numbering stays that of the file on both phones
// and the draw passes it by. Lines past the arrays' 399 sets are dropped (logged).
void UcitajTekst(std::string_view tekst);
// Loads the enciphered asset "p" (missing or undecipherable: an empty bank, logged).
void ucitavanje_pitanja();

// Set k is one of the loaded lines and well formed.
bool SetIspravan(int broj);

// Draws a set number among the loaded bank's playable sets with the engine's generator
// (IzaberiSet). 0 when the bank has no playable set.
int IzvuciSet(std::vector<std::string>& memorija);

// Pair k (1 to 16) of set broj as stored (empty outside the bank).
const std::string& Par(int broj, int k);

}  // namespace parovi
