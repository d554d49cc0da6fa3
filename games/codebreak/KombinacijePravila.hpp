#pragma once
// The rules of the code-breaking game that need no scene: the secret's draw, the row check with
// its marks and the points of a solving row. The match's messages are in PorukeKombinacija.hpp.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "util/SlucajniBroj.hpp"

namespace kombinacije {

inline constexpr int kPolja = 4;
inline constexpr int kZnakova = 6;
inline constexpr int kRedova = 6;
// The last-chance row of a match.
inline constexpr int kZadnjaSansa = 7;

// Four symbol codes at positions 1 to 4; position 0 is never used. 0 is an empty cell.
using Red = std::array<int, kPolja + 1>;

struct Provjera {
    // "2" per right symbol in the right place, then "1" per right symbol in the wrong place, then
    // "0" for the rest: four characters that never tell which position they belong to.
    std::string komb;
    int na_mjestu = 0;
    int van_mjesta = 0;
    bool pogodjeno = false;
};

// The exact pass, then the misplaced pass with the secret's positions outside and the guess's
// inside, each position used at most once.
Provjera ProvjeriRed(const Red& tajna, const Red& red);

// Four independent draws of 1 to 6: repeats allowed.
Red IzvuciTajnu(slucajno::Izvor slucajno);
// The secret as its four digits joined.
std::string Cifre(const Red& red);
// "s1|s2|s3|s4".
std::string Polja(const Red& red);

// What a secret found with the check of row n is worth: 35 - 5n for rows 1 to 6, and the last
// chance's 5; anything else is worth nothing.
int BodoviZaRed(int red);

}  // namespace kombinacije
