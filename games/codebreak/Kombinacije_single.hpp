#pragma once
// The single-player code-breaking game, the third game of every series: one board of six rows
// against a 91-second clock, worth 35 - 5n points when the secret is found with row n and 0
// otherwise, added to the series score; then a 4 s countdown to the quiz.

#include "games/codebreak/KombinacijeTabla.hpp"
#include "net/GameSceneFrame.hpp"
#include "platform/engine/routine.hpp"

class Kombinacije_single : public KombinacijeTabla<GameSceneFrame> {
public:
    static constexpr float kVrijeme = 91;

    // The scene "Kombinacije_single": its layout, this controller on "Main Camera", the label effect.
    static void Registruj();

    Kombinacije_single();

    void start() override;
    void update() override;

    void dugme_provjeri_click();
    void kraj();
    engine::Routine LoadLevel();

    engine::Object* vrijeme_text = nullptr;
    engine::Object* poeni_text = nullptr;
    engine::Object* SledecaIgra = nullptr;
    engine::Object* poenAnim = nullptr;
    engine::Object* canvas = nullptr;

protected:
    void Pogodio() override;

private:
    void inicijalizacija();
    // Set by kraj: the game is scored once and the board stays locked.
    bool zavrseno_ = false;
};
