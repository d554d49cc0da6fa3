#pragma once
// The single-player letters game, the first game of every series: twelve tiles, 61 seconds to
// build the longest word, the word scored, the computer's word shown, then a 4 s countdown to the
// numbers game. Its statics are the score state of the whole single-player series: the total, one
// value per game (enciphered numbers) and whether the finished series may be reported, plus the
// two colours the later single-player games read.

#include <string>

#include "games/letters/TvorkaTabla.hpp"
#include "hub/SifrovaniBroj.hpp"
#include "net/GameSceneFrame.hpp"
#include "platform/engine/backend.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/state_reset.hpp"

class Tvorka_single : public TvorkaTabla<GameSceneFrame> {
public:
    // Series score state. An empty field reads as 0; NulirajSeriju() stores the enciphered 0 in
    // each, as the hub does when a series begins.
    static inline std::string poeni;
    static inline std::string poeni_tvorka;
    static inline std::string poeni_racunko;
    static inline std::string poeni_kombinacije;
    static inline std::string poeni_parovi;
    static inline std::string poeni_pitalo;
    static inline std::string poeni_asocijacije;
    static inline engine::Color MojaPlava{0, 58, 242, 255};
    static inline engine::Color SlovaBoja{50, 50, 50, 255};
    static inline bool SaljiRezultat = true;

    static void NulirajSeriju() {
        for (std::string* polje : {&poeni, &poeni_tvorka, &poeni_racunko, &poeni_kombinacije, &poeni_parovi,
                                   &poeni_pitalo, &poeni_asocijacije}) {
            SifrovaniBroj::Nula(*polje);
        }
    }

    // Points of a word in the list against the computer's word: 2 per letter, 5 more when it is
    // at least as long.
    static int Bodovi(const std::string& rijec, int slovaRacunara);

    // The scene "Tvorka_single": its layout, this controller on "Main Camera", the label effect.
    static void Registruj();

    Tvorka_single();

    void start() override;
    void update() override;

    void dugme_zavrsi(bool timeUp);
    void provjera_rijeci();
    engine::Routine LoadLevel();
    std::string Md5Sum(const std::string& text) const { return util.Md5Sum(text); }
    void popunjavanje_tipki() override;

    engine::Object* zavrsi_button = nullptr;
    engine::Object* vrijeme_text = nullptr;
    engine::Object* poeni_text = nullptr;
    engine::Object* nasa_rijec_text = nullptr;
    engine::Object* SledecaIgra = nullptr;
    engine::Object* poenAnim = nullptr;
    engine::Object* canvas = nullptr;

protected:
    bool ZvukNaNastavku() const override { return false; }

private:
    void inicijalizacija();
    // Set by the finish: a finished game is never scored again.
    bool zavrseno_ = false;

    static inline const engine::StateReset resetSerije_{"Tvorka_single.serija", [] {
                                                            NulirajSeriju();
                                                            MojaPlava = {0, 58, 242, 255};
                                                            SlovaBoja = {50, 50, 50, 255};
                                                            SaljiRezultat = true;
                                                        }};
};
