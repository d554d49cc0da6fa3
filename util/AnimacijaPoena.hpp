#pragma once
// The floating points label: a copy of a label template that shows "+N" where points were won,
// grows, holds, fades while still growing, and removes itself. Util::AnimacijaPoena fills the
// fields and activates the copy; from there the label runs on its own. It never covers a text
// shown when it starts: it moves to the nearest free place, and it reads on a light plate.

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
    static constexpr float kNajveciFont = kPocetniFont + 90;  // after growing twice by 0 + 1 + ... + 9

private:
    engine::Routine Animacija();
    // The light plate behind the figures, sized to them at the current font size and faded with
    // them, so that red and blue read on dark and bright scenes alike.
    void Plocica();
    // Moves the label off the texts shown, to the nearest place where, at its largest, it covers
    // none of them.
    void NaSlobodnoMjesto();
};
