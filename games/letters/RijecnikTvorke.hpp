#pragma once
// The letters game's word list and draw, shared by both letters scenes: the list is loaded once
// per process into Main_menu's arrays, a sorted index over it answers the word check in O(log n),
// and a draw picks a long word and fills twelve tiles around it.

#include <array>
#include <string>
#include <string_view>

namespace tvorka {

inline constexpr int kPlocica = 12;
inline constexpr const char* kAsset = "banks/s";

// The 30 tiles of the filler table, by number 1 to 30 (entry 0 unused).
extern const std::array<std::string_view, 31> kAbeceda;

// Upper and lower case of the game's letters (UTF-8, Latin letters; other characters unchanged).
std::string Velika(std::string_view tekst);
std::string Mala(std::string_view tekst);

// Letters of a typed or listed word, digraphs counting as one, whatever their case.
int BrojSlova(std::string_view rijec);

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

struct Izvlacenje {
    std::string izabrana_rijec;  // upper case, digraphs as two capitals
    int broj_slova = 0;
    std::array<std::string, kPlocica> slovo;
};

// One round's draw from the loaded list, random numbers in the order word, fillers, shuffle.
Izvlacenje Izvuci();
// The draw around a given long word (entry of the list, lower case).
Izvlacenje IzvuciOko(std::string_view dugaRijec);

// One of the 30 tile texts.
bool JePlocica(std::string_view tekst);
// The typed word splits into tiles that are all among the round's tiles (each tile used once).
// Tiles join without separator; a digraph tile is the only place a small letter follows a capital.
bool OdPlocica(std::string_view rijec, const std::string* plocice, int broj);

}  // namespace tvorka
