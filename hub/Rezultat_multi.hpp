#pragma once
// The match result screen "Rezultat_multi": both players with name, picture, level, total and
// the six games' points (player 1 always on the left), the end of the match connection, the XP
// award with at most one level rise, the match end report, the lobby keep-alive, and the way back
// to the hub.

#include <string>

#include "hub/OcjenaPrefs.hpp"
#include "platform/engine/behaviour.hpp"
#include "services/Baza.hpp"

namespace engine {
class Object;
}

class Rezultat_multi : public engine::Behaviour {
public:
    void start() override;
    void onPause(bool paused) override;

    void PotvrdaNivoa();  // "OKBtn" on the level-up panel
    void Nazad();         // "Button"

    // The outcome of a match for its two totals: the report's code and the XP it brings. Winning
    // includes an opponent who left; a negative total never costs XP on a win or a draw.
    struct Ishod {
        std::string komanda;
        int nagrada;
    };
    static Ishod Odredi(int moji, int njegovi, bool napustio);

    engine::Object* igrac1Ime = nullptr;
    engine::Object* igrac2Ime = nullptr;
    engine::Object* igrac1Slika = nullptr;
    engine::Object* igrac2Slika = nullptr;
    engine::Object* igrac1Poeni = nullptr;
    engine::Object* igrac2Poeni = nullptr;
    engine::Object* txtLevel1 = nullptr;
    engine::Object* txtLevel2 = nullptr;
    engine::Object* igrac1Igre[6] = {};
    engine::Object* igrac2Igre[6] = {};
    engine::Object* osvojeniLevel = nullptr;
    engine::Object* okBtn = nullptr;
    engine::Object* dugme = nullptr;
    // Set in the scene.
    engine::Object* osvojeniXPPoeni = nullptr;
    engine::Object* noviLevel = nullptr;
    engine::Object* slikaLevelIgrac = nullptr;
    engine::Object* slikaLevelSuparnik = nullptr;
    engine::Object* btnIgrac1 = nullptr;
    engine::Object* btnIgrac2 = nullptr;

    std::string poeni;
    Baza baza;
    OcjenaPrefs ocjenaPrefs;

private:
    void Prikazi();
    void PodigniNivo();
};
