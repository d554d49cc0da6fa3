#pragma once
// The few writes the associations scenes make to their scene objects, each harmless when the
// layout lacks the object: the shared ones, whether an object shows, and a clock that stops at 0.

#include <cmath>
#include <string>

#include "platform/engine/object.hpp"
#include "util/Objekti.hpp"

namespace asocijacije {

using objekti::napisi;
using objekti::omoguci;
using objekti::prikazi;

inline bool prikazan(const engine::Object* o) {
    return o && o->activeSelf();
}

// Whole seconds of a clock, cut toward zero; a clock past zero shows 0.
inline std::string cijeli(float sekunde) {
    return std::to_string(static_cast<int>(std::trunc(sekunde > 0 ? sekunde : 0)));
}

}  // namespace asocijacije
