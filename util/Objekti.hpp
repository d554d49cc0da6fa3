#pragma once
// The four things a scene controller does to its objects all the time, each safe on an object the
// layout lacks (a null pointer): show or hide it, write its text, let its button react or not,
// and the whole seconds a clock label shows.

#include <cmath>
#include <string>

#include "platform/engine/object.hpp"

namespace objekti {

inline void prikazi(engine::Object* o, bool da) {
    if (o) o->setActive(da);
}

inline void napisi(engine::Object* o, const std::string& tekst) {
    if (o) o->text().set(tekst);
}

inline void omoguci(engine::Object* o, bool da) {
    if (o) o->button().interactable = da;
}

// Truncated toward zero, as the game clocks show them.
inline std::string cijeli(float sekunde) {
    return std::to_string(static_cast<int>(std::trunc(sekunde)));
}

}  // namespace objekti
