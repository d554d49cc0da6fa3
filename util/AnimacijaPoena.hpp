#pragma once
// The floating points label: a copy of a label template that shows "+N" where points were won,
// grows, holds, fades while still growing, and removes itself. Util::AnimacijaPoena fills the
// fields and activates the copy; from there the label runs on its own.

#include <string>

#include "platform/engine/behaviour.hpp"
#include "util/BojaF.hpp"

namespace engine {
class Object;
}

class AnimacijaPoena : public engine::Behaviour {
public:
    engine::Object* poenAnim = nullptr;  // the label (the component's own object when unset)
    int po = 0;
    engine::Object* canvas = nullptr;
    float x = 0;
    float y = 0;
    std::string boja;  // "cr" red, "pl" blue, anything else keeps the template's colour
    BojaF c;

    void start() override;

    static constexpr float kPocetniFont = 8;

private:
    engine::Routine Animacija();
};
