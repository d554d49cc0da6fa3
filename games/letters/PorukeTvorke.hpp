#pragma once
// The letters match's room payloads, read strictly: a payload from the other phone that the game
// could not have sent is nothing, and the wait for it goes on. Round 2 uses the headers with "2".
//
//   "1slova"  "1slova2"    "<computer's word>|<tile 1>|…|<tile 12>"
//   "1sinh"   "1slova2Pr"  "0"
//   "1rez"    "1rez2"      "<the typed word>" (one blank when nothing was typed)
//   "1poeni"  "1poeni2"    "<better-word code 0-2>|<player 1's total>|<player 2's total>|
//                           <player 1's round points>|<player 2's round points>"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "games/letters/TvorkaPravila.hpp"

namespace tvorka {

// The most one round can give a player in a match: every tile, the length bonus and the
// better-word bonus. A peer's round points and totals beyond it are forged.
inline constexpr int kNajviseURundi = kPlocica + 5 + 5;

// The headers of a round (1 or 2).
const char* ZaglavljeSlova(int runda);
const char* ZaglavljeRijeci(int runda);
const char* ZaglavljePoena(int runda);
inline constexpr const char* kSinhronizacija = "1sinh";
inline constexpr const char* kSlovaPrimljena = "1slova2Pr";
// The payload of the two handshakes; the receiver reads none.
inline constexpr const char* kPotvrda = "0";

// A round's draw as it travels: the computer's word and the twelve tiles in tile order.
struct Slova {
    std::string rijec;
    std::array<std::string, kPlocica> slovo;
    friend bool operator==(const Slova&, const Slova&) = default;
};
// Exactly thirteen fields, a word that is not empty and twelve tile texts.
std::optional<Slova> ProcitajSlova(std::string_view sadrzaj);
std::string TekstSlova(const Slova& s);

// The own word of a round. The word is taken whole on receipt: the word check decides what it
// is worth.
std::string TekstRijeci(std::string_view rijec);

// Player 1's scoring of a round: the better-word code (0 none, 1 player 1, 2 player 2), both
// totals after the round and both round points.
struct Poeni {
    int kod = 0;
    int ukupno1 = 0;
    int ukupno2 = 0;
    int runda1 = 0;
    int runda2 = 0;
    friend bool operator==(const Poeni&, const Poeni&) = default;
};
// Five whole numbers from 0: a code up to 2, round points up to what one round gives and totals
// up to what `runda` rounds give.
std::optional<Poeni> ProcitajPoene(std::string_view sadrzaj, int runda);
std::string TekstPoena(const Poeni& p);

}  // namespace tvorka
