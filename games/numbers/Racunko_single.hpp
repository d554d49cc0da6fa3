#pragma once
// The single-player numbers game, the second game of every series: one puzzle against a
// 71-second clock, the answer scored by its distance from the target into the series score state,
// then a 4 s countdown to the code-breaking game.

#include "games/numbers/RacunkoTabla.hpp"
#include "net/GameSceneFrame.hpp"
#include "platform/engine/routine.hpp"

class Racunko_single : public RacunkoTabla<GameSceneFrame> {
public:
    // Points of an answer against the target: 25 exact, 15 one off, 10 up to five off, 5 up to
    // ten off; nothing for no valid answer (0) or further off.
    static int Bodovi(double odgovor, int cilj);

    // The scene "Racunko_single": its layout, this controller on "Main Camera", the label and
    // blink effects.
    static void Registruj();

    Racunko_single();

    void start() override;
    void update() override;
    void dugme_izracunaj(bool a) override;
    engine::Routine LoadLevel();

    engine::Object* vrijeme_text = nullptr;
    engine::Object* rezultat_text = nullptr;
    engine::Object* poeni_text = nullptr;
    engine::Object* SledecaIgra = nullptr;
    engine::Object* poenAnim = nullptr;
    engine::Object* canvas = nullptr;

private:
    // Set by the compute: a round is scored once.
    bool izracunato_ = false;
};
