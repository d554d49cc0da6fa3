#pragma once
// The numbers match's room payloads, read strictly: a payload from the other phone that the game
// could not have sent is nothing, and the wait for it goes on. Round 2's headers end in "2".
//
//   "2start"  "<target>|<number 1>|…|<number 6>"
//   "2sinh"   "0"
//   "2kraj"   "0"
//   "2rez"    "<answer>|<expression>" (the expression possibly empty)
//   "2pob"    "<winner 0-2>|<points 0, 10 or 15>"

#include <optional>
#include <string>
#include <string_view>

#include "games/numbers/RacunkoZadatak.hpp"

namespace racunko {

inline constexpr const char* kZadatak = "2start";
inline constexpr const char* kSinhronizacija = "2sinh";
inline constexpr const char* kKraj = "2kraj";
inline constexpr const char* kRezultat = "2rez";
inline constexpr const char* kPresuda = "2pob";
// A header of round 1 or 2.
std::string ZaglavljeRunde(const char* zaglavlje, int runda);
// The payload of the two handshakes; the receiver reads none.
inline constexpr const char* kPotvrda = "0";

// Exactly seven whole numbers that a draw can give.
std::optional<Zadatak> ProcitajZadatak(std::string_view sadrzaj);
std::string TekstZadatka(const Zadatak& z);

// A player's result of a round: the answer (0 for none) and the expression behind it.
struct Rezultat {
    long long odgovor = 0;
    std::string izraz;
    friend bool operator==(const Rezultat&, const Rezultat&) = default;
};
// An answer that is a whole number of at least 0, then at most the expression. The expression is
// only shown: one the builder could not have written reads as empty, and the answer still counts.
std::optional<Rezultat> ProcitajRezultat(std::string_view sadrzaj);
// The own answer as the game shows it (plain digits, "0" for no valid answer) and the expression.
std::string TekstRezultata(double odgovor, std::string_view izraz);

// A round's verdict: the winner (0 nobody, 1 player 1, 2 player 2) and the points.
struct Presuda {
    int pobjednik = 0;
    int poeni = 0;
    friend bool operator==(const Presuda&, const Presuda&) = default;
};
std::optional<Presuda> ProcitajPresudu(std::string_view sadrzaj);
std::string TekstPresude(const Presuda& p);

}  // namespace racunko
