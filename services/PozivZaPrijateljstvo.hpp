#pragma once
// The friend-request notice, in the hub and in the game scenes: whoever finds requests waiting
// shows it; it hides itself 5 s later, and a click on it opens the request list "ListaZahtjeva"
// when the scene has one.

#include "platform/engine/behaviour.hpp"

class PozivZaPrijateljstvo : public engine::Behaviour {
public:
    static constexpr double kVidljivSekundi = 5;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void ZatvoriPoziv();
    void PozivClick();
};
