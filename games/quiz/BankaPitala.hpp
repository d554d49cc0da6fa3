#pragma once
// The quiz bank and the question draw, shared by both quiz scenes. The bank is the enciphered text
// asset "k": one question a line, "<question>|<right answer 1-4>|<answer 1>|…|<answer 4>". It is
// loaded once per process into Main_menu's quiz arrays, question k at slot k. The played-item
// memory (the decimal numbers of the questions already drawn) keeps a player from meeting the
// same question again; a draw tries up to 30 numbers for one not in it (IzborPitala.hpp).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "games/quiz/IzborPitala.hpp"

namespace pitalo {

inline constexpr const char* kAsset = "banks/k";
inline constexpr const char* kMemorija = "pitanje_Pitalo";
// Memory caps: a longer stored list restarts as "0" when a quiz scene starts.
inline constexpr int kKapaSingle = 2000;
inline constexpr int kKapaMulti = 3000;

// Fills the quiz arrays from a plain bank text and sets Main_menu::ukupno_pitanja. Empty lines and
// lines the game cannot ask (fewer than six fields, a right answer that is not 1 to 4) are
// skipped, and lines past the arrays' slots are left out; each kind is logged once.
void UcitajTekst(std::string_view tekst);
// Loads the asset "k" (missing or undecipherable: an empty bank, logged).
void ucitavanje_pitanja();
// Loads the bank unless a quiz scene of this process already did (the flag is set first, so a
// load that fails is not tried again).
void UcitajJednom();

// One drawn question with its answers in the order shown.
struct Izvlacenje {
    int broj_pitanja = 0;
    std::array<std::string, 5> odgovor{};  // 1 to 4
    int tacan = 0;                         // position 1 to 4 of the right answer
};

// The draw over the loaded bank with the engine's generator (IzaberiPitanje), its answers in the
// order shown. The bank must not be empty.
Izvlacenje Izvuci(std::vector<std::string>& Birano, std::vector<int>& ovajKviz);
// The shuffle of question n's answers, given the shown order of answer numbers 1 to 4.
Izvlacenje Rasporedi(int n, const std::array<int, 4>& redoslijed);

}  // namespace pitalo
