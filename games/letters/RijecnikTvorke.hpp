#pragma once
// The letters game's word list and draw, shared by both letters scenes: the list is loaded once
// per process into Main_menu's arrays, a sorted index over it answers the word check in O(log n),
// and a draw picks a long word and fills twelve tiles around it (TvorkaPravila.hpp has the rules
// of both).

#include <cstddef>
#include <string_view>

#include "games/letters/TvorkaPravila.hpp"

namespace tvorka {

inline constexpr const char* kAsset = "banks/s";

// Splits a plain list text into Main_menu::tvorka / tvorka_duge and indexes it. A list that does
// not fit the arrays keeps what fits and logs the rest away.
void UcitajTekst(std::string_view tekst);
// Loads the enciphered asset "s" (missing or undecipherable: an empty list, logged).
void ucitavanje_rijeci();
// The word check: the word in lower case equals one of entries 1 to ukupan - 1.
bool UListi(std::string_view rijec);
// The linear scan the index stands in for (kept for the benchmark's comparison).
bool UListiLinearno(std::string_view rijec);
// Rebuilds the index from the arrays as they are now.
void ObnoviIndeks();
// Bytes held by the index.
std::size_t VelicinaIndeksa();

// One round's draw from the loaded list with the engine's generator, random numbers in the order
// word, fillers, shuffle.
Izvlacenje Izvuci();

}  // namespace tvorka
