#pragma once
// The single-player pairs game, the fifth game of a series: one set drawn against the played-set
// memory, a random half of it, eight rows answered in order, 9 seconds each, 2 points per match
// into the series score, then the right pairs revealed and a 4 s countdown to the associations
// game.

#include "games/pairs/ParoviTabla.hpp"
#include "net/GameSceneFrame.hpp"
#include "platform/engine/routine.hpp"

class Parovi_single : public ParoviTabla<GameSceneFrame> {
public:
    static constexpr int kMaxBiranih = 200;
    static constexpr float kVrijemeReda = 9;

    // The scene "Parovi_single": its layout, this controller on "Main Camera", the label effect.
    static void Registruj();

    Parovi_single();

    void start() override;
    void update() override;

    void dugme_click(int a) override;
    engine::Routine DugmeClick2(int a);
    engine::Routine LoadLevel();

    engine::Object* vrijeme_txt = nullptr;
    engine::Object* poeni_txt = nullptr;
    engine::Object* Iskljuci = nullptr;
    engine::Object* SledecaIgra = nullptr;
    engine::Object* poenAnim = nullptr;
    engine::Object* canvas = nullptr;

private:
    // A pick is being judged or the game is over: further picks, also clicks made in code, do
    // nothing.
    bool sudim_ = false;
};
