#pragma once
// The one-button message box: a code path puts a fixed text into the box and shows it; the box's
// only button hides it again. There is no queue: a later message overwrites the text.

#include <string>

#include "platform/engine/behaviour.hpp"

namespace engine {
class Object;
}

class PorukaDijalog : public engine::Behaviour {
public:
    void awake() override;
    void DugmeClick();

    // Sets the first text among the box's children (depth first) and shows the box.
    static void Prikazi(engine::Object* box, const std::string& poruka);

    engine::Object* porukaDijalog = nullptr;
    engine::Object* dugme = nullptr;
    engine::Object* text = nullptr;
};
