#pragma once
// What the scene controllers do to their objects many times over, each a no-op for an object the
// layout does not have: show or hide it, set its text, and show a clock in whole seconds.

#include <cmath>
#include <string>

#include "platform/engine/object.hpp"

namespace scena {

inline void prikazi(engine::Object* o, bool da) {
    if (o) o->setActive(da);
}

inline void napisi(engine::Object* o, const std::string& tekst) {
    if (o) o->text().set(tekst);
}

// Seconds of a clock as it shows them: cut toward zero.
inline std::string cijeli(float v) {
    return std::to_string(static_cast<int>(std::trunc(v)));
}

}  // namespace scena
