#pragma once
// The few writes the associations scenes make to their scene objects, each harmless when the
// layout lacks the object.

#include <cmath>
#include <string>

#include "platform/engine/object.hpp"

namespace asocijacije {

inline void prikazi(engine::Object* o, bool da) {
    if (o) o->setActive(da);
}

inline bool prikazan(const engine::Object* o) {
    return o && o->activeSelf();
}

inline void napisi(engine::Object* o, const std::string& tekst) {
    if (o) o->text().set(tekst);
}

inline void omoguci(engine::Object* o, bool da) {
    if (o) o->button().interactable = da;
}

// Whole seconds of a clock, cut toward zero; a clock past zero shows 0.
inline std::string cijeli(float sekunde) {
    return std::to_string(static_cast<int>(std::trunc(sekunde > 0 ? sekunde : 0)));
}

}  // namespace asocijacije
