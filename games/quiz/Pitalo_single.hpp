#pragma once
// The single-player quiz, the fourth game of every series: ten questions of 11 seconds each. A
// right answer adds 6 to the series, a wrong one takes 3 away, a time-out or a skip changes
// nothing. After each answer a 2 s pause, after the tenth a 4 s countdown to the pairs game.

#include "games/quiz/PitaloTabla.hpp"
#include "net/GameSceneFrame.hpp"
#include "platform/engine/routine.hpp"

class Pitalo_single : public PitaloTabla<GameSceneFrame> {
public:
    static constexpr int kPitanja = 10;
    static constexpr float kVrijemePitanja = 11;

    // The scene "Pitalo_single": its layout, this controller on "Main Camera", the label effect.
    static void Registruj();

    Pitalo_single();

    void start() override;
    void update() override;

    void sledece_pitanje();
    void odgovor_button_click(int a) override;
    engine::Routine Pauza();
    engine::Routine LoadLevel();
    void PozivZaIgruClick() override;

    int redni_broj = 0;

    engine::Object* vrijeme_txt = nullptr;
    engine::Object* poeni_txt = nullptr;
    engine::Object* rb_pitanja = nullptr;
    engine::Object* SledecaIgra = nullptr;
    engine::Object* poenAnim = nullptr;
    engine::Object* canvas = nullptr;

private:
    // The question on the board has been judged; nothing judges it again.
    bool odgovoreno_ = true;
};
