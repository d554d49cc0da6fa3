#pragma once
// The code-breaking match's room messages in one place: the headers, a type per payload, its
// reader and its text. A reader takes a payload only when it has exactly its fields and every
// number is written as the game writes it and lies in its range; anything else is nothing, and the
// wait for that message goes on.
//
//   "3komb<round>"        "s1|s2|s3|s4"                      the secret, symbols 1 to 6
//   "3sinh<round>"        "0"                                the start handshake
//   "3red<round><row>"    "points|row|s1|s2|s3|s4"           a submitted row 1 to 6, cells 0 to 6
//   "3rez<round>"         "s1|s2|s3|s4"                      the last-chance row, cells 0 to 6

#include <optional>
#include <string>
#include <string_view>

#include "games/codebreak/KombinacijePravila.hpp"

namespace kombinacije {

std::string ZaglavljeTajne(int runda);
std::string ZaglavljeSinhronizacije(int runda);
std::string ZaglavljeReda(int runda, int red);
std::string ZaglavljeZadnjeSanse(int runda);

// "3komb": the secret the guesser drew.
std::optional<Red> ProcitajTajnu(std::string_view sadrzaj);
std::string TekstTajne(const Red& tajna);

// "3sinh": both sides send it, the guesser first, to start the round's clocks together.
inline constexpr std::string_view kSinhronizacija = "0";
bool JeSinhronizacija(std::string_view sadrzaj);

// "3red": a submitted row; a row forced by the clock may hold empty cells. The points are the
// sender's before the row's check; the receiver scores by the row number and does not use them.
struct PoslaniRed {
    int poeni = 0;
    int red = 0;
    Red polja{};
};
std::optional<PoslaniRed> ProcitajPoslaniRed(std::string_view sadrzaj);
std::string TekstPoslanogReda(const PoslaniRed& red);

// "3rez": the last chance's row 7, or four empty cells when its time ran out.
inline constexpr Red kIstekaoRed{};
std::optional<Red> ProcitajZadnjuSansu(std::string_view sadrzaj);
std::string TekstZadnjeSanse(const Red& red);

}  // namespace kombinacije
