#pragma once
// The score state of the whole single-player series: the total, one value per game (enciphered
// numbers) and whether the finished series may be reported, plus the two colours the single-player
// games read. The letters game's controller (tvorka::Tvorka_single), the first game of every
// series, derives from this class, so inside the letters game the fields read as
// `Tvorka_single::poeni` and alike; every other game, the hub and the frame name the series.

#include <string>

#include "platform/engine/backend.hpp"
#include "platform/engine/state_reset.hpp"
#include "util/BojeIgre.hpp"
#include "util/SifrovaniBroj.hpp"

class Serija {
public:
    // An empty field reads as 0; NulirajSeriju() stores the enciphered 0 in each, as the hub does
    // when a series begins.
    static inline std::string poeni;
    static inline std::string poeni_tvorka;
    static inline std::string poeni_racunko;
    static inline std::string poeni_kombinacije;
    static inline std::string poeni_parovi;
    static inline std::string poeni_pitalo;
    static inline std::string poeni_asocijacije;
    static inline engine::Color MojaPlava{boje_igre::kMojaPlava};
    static inline engine::Color SlovaBoja{boje_igre::kSlovaBoja};
    static inline bool SaljiRezultat = true;

    static void NulirajSeriju() {
        for (std::string* polje : {&poeni, &poeni_tvorka, &poeni_racunko, &poeni_kombinacije, &poeni_parovi,
                                   &poeni_pitalo, &poeni_asocijacije}) {
            SifrovaniBroj::Nula(*polje);
        }
    }

private:
    static inline const engine::StateReset resetSerije_{"Serija", [] {
                                                            NulirajSeriju();
                                                            MojaPlava = boje_igre::kMojaPlava;
                                                            SlovaBoja = boje_igre::kSlovaBoja;
                                                            SaljiRezultat = true;
                                                        }};
};
