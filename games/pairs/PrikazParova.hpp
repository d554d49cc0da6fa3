#pragma once
// The few writes the pairs scenes make to their objects, each safe on an object the layout lacks:
// the shared ones and the colour of a label's letters.

#include <string>

#include "platform/engine/object.hpp"
#include "util/Objekti.hpp"

namespace parovi {

using objekti::napisi;
using objekti::prikazi;

inline void bojaSlova(engine::Object* o, engine::Color c) {
    if (o) o->text().color = c;
}

}  // namespace parovi
