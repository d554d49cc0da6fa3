#pragma once
// The block confirmation of the opponent options, a new copy each time: "yes" switches both
// options off for the rest of the match and asks the backend to block the opponent. The opponent
// enters the local block list only when the backend confirms the block; otherwise the options
// come back as they were and a message says the block failed.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/routine.hpp"

namespace engine {
class Object;
}

class PorukaBlokada : public engine::Behaviour {
public:
    void awake() override;

    void DugmeDaClick();
    void DugmeNeClick();

    engine::Object* btnBlokiraj = nullptr;
    engine::Object* btnZahtjev = nullptr;
    engine::Object* porukaDijalog = nullptr;  // message box template for a failed block

private:
    engine::Routine PosaljiZahtjev();
    bool zahtjevPrije_ = false;
    bool zahtjevDugmePrije_ = false;
};
