#pragma once
// The match record: who plays on this device and against whom, the side, and both players'
// totals and per-game points as enciphered numbers. One record lives for the whole run.

#include <string>

#include "platform/engine/backend.hpp"
#include "util/Slika.hpp"

class Igrac {
public:
    Igrac();

    std::string Ime;
    std::string ID;
    std::string SlikaURL;
    std::string Level;
    std::string StranaTxt;
    std::string Rjesenje;
    bool Strana = false;
    // The own picture as the hub shows it: an avatar, the guest picture or a downloaded one.
    ::Slika Slika;
    int Slika_Nova = 0;
    std::string Poeni;

    std::string Suparnik_Ime;
    std::string Suparnik_ID;
    std::string SuparnikSlikaURL;
    std::string SuparnikLevel;
    std::string Suparnik_Rjesenje;
    ::Slika Suparnik_Slika;
    int Suparnik_Slika_Nova = 0;
    std::string Suparnik_Poeni;

    std::string poenTvorka, poenRacunko, poenKombinacije, poenPitalo, poenParovi, poenAsocijacije;
    std::string Suparnik_poenTvorka, Suparnik_poenRacunko, Suparnik_poenKombinacije, Suparnik_poenPitalo,
        Suparnik_poenParovi, Suparnik_poenAsocijacije;

    engine::Color MojaPlava;
    engine::Color SlovaBoja;

    // Every one of the 14 score fields set to the enciphered 0 (done at each match set-up).
    void NulirajPoene();
};
