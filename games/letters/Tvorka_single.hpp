#pragma once
// The single-player letters game, the first game of every series: twelve tiles, 61 seconds to
// build the longest word, the word scored, the computer's word shown, then a 4 s countdown to the
// numbers game. It carries the series score state (state/Serija.hpp) as its statics.

#include <string>

#include "games/letters/TvorkaTabla.hpp"
#include "net/GameSceneFrame.hpp"
#include "platform/engine/backend.hpp"
#include "platform/engine/routine.hpp"
#include "state/Serija.hpp"

namespace tvorka {

class Tvorka_single : public TvorkaTabla<GameSceneFrame>, public Serija {
public:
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
};

}  // namespace tvorka
