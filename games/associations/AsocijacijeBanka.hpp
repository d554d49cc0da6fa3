#pragma once
// The associations bank "a" and its draw, shared by both associations scenes: the bank is loaded
// once per process into Main_menu's array (one upper-cased line per slot), a draw picks a line the
// played-item memory does not hold yet, and the line's 21 fields are laid out on the board with
// the columns and the clues inside each column shuffled.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "games/associations/AsocijacijePravila.hpp"
#include "games/associations/TolerantnaProvjera.hpp"

class Util;

namespace asocijacije {

inline constexpr const char* kAsset = "banks/a";
inline constexpr const char* kMemorija = "pitanje_Asocijacije";
// Caps of the played-item memory.
inline constexpr int kMemorijaSingle = 800;
inline constexpr int kMemorijaMulti = 1000;

// Splits a plain bank text at every line feed and stores the pieces, upper-cased, at 1, 2, ...;
// sets the count. Pieces past the array's capacity are left out (logged).
void UcitajTekst(std::string_view tekst);
// Loads the enciphered asset "a" (missing or undecipherable: an empty bank, logged).
void ucitavanje_asocijacija();
// Loads the bank unless an associations scene of this process already did.
void UcitajJednom();

// The line numbers a draw may pick from: 1 to this. A bank text that ends with a line feed has an
// empty last piece, which is not counted; a bank without one keeps its last line playable.
int BrojRedova();
// The stored line has 21 fields (more are ignored).
bool IspravanRed(int broj);
// The stored line's fields 1 to 21 as they stand in the bank (missing fields empty).
Polja PoljaReda(int broj);

// Draws a line number with the played-item memory under "pitanje_Asocijacije" and the cap, and
// appends it to the memory (IzaberiRed with the engine's generator): up to 30 draws for one not
// yet played (when all 30 are played, the next unplayed line after the 30th). A memory that holds
// every playable line starts over first, keeping `prethodni` (this game's earlier board, 0 for
// none). A line that does not hold 21 fields is never taken while the bank has one that does. 0
// when the bank has no playable line (the memory is left as it was).
int IzvuciBroj(const Util& util, int cap, int prethodni = 0);

// The board's shuffle (Rasporedi of AsocijacijePravila.hpp) with the engine's generator.
Polja Rasporedi(const Polja& red);

}  // namespace asocijacije
