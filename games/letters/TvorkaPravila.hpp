#pragma once
// The letters game's rules with no program state: the game's letters and their case, the letter
// count, which list entries are long words, the draw of the tiles around a long word, the tile
// rule of a typed word, and the sorted index behind the word check. The caller hands in the
// random source and the list's entries.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/SlucajniBroj.hpp"

namespace tvorka {

inline constexpr int kPlocica = 12;

// The 30 tiles of the filler table, by number 1 to 30 (entry 0 unused).
extern const std::array<std::string_view, 31> kAbeceda;

// Upper and lower case of the game's letters (UTF-8, Latin letters; other characters unchanged).
std::string Velika(std::string_view tekst);
std::string Mala(std::string_view tekst);

// Letters of a typed or listed word, digraphs counting as one, whatever their case.
int BrojSlova(std::string_view rijec);
// A list entry (lower case) of nine to twelve letters, the words a round is drawn around.
bool JeDugaRijec(std::string_view unos);

struct Izvlacenje {
    std::string izabrana_rijec;  // upper case, digraphs as two capitals
    int broj_slova = 0;
    std::array<std::string, kPlocica> slovo;
};

// The draw around a given long word (entry of the list, lower case): its tiles, fillers from the
// table up to twelve, then the twelve shuffled; random numbers in that order.
Izvlacenje IzvuciOko(std::string_view dugaRijec, slucajno::Izvor slucajno);

// One of the 30 tile texts.
bool JePlocica(std::string_view tekst);
// The typed word splits into tiles that are all among the round's tiles (each tile used once).
// Tiles join without separator; a digraph tile is the only place a small letter follows a capital.
bool OdPlocica(std::string_view rijec, const std::string* plocice, int broj);

// A sorted index over entries 1 to n of a word list held elsewhere: the word check in O(log n)
// without a copy of the list. The list comes in as a function from an entry's number to its text.
class IndeksRijeci {
public:
    using Unos = const std::string& (*)(std::uint32_t broj);

    void Obnovi(int n, Unos unos);
    // Some indexed entry equals the word byte for byte.
    bool Sadrzi(std::string_view rijec, Unos unos) const;
    std::size_t Bajtova() const;
    void Isprazni();

private:
    std::vector<std::uint32_t> indeks_;
};

}  // namespace tvorka
