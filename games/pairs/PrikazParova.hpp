#pragma once
// The few writes the pairs scenes make to their objects, each safe on an object the layout lacks.

#include <string>

#include "platform/engine/object.hpp"

namespace parovi {

inline void prikazi(engine::Object* o, bool da) {
    if (o) o->setActive(da);
}

inline void napisi(engine::Object* o, const std::string& tekst) {
    if (o) o->text().set(tekst);
}

inline void bojaSlova(engine::Object* o, engine::Color c) {
    if (o) o->text().color = c;
}

}  // namespace parovi
