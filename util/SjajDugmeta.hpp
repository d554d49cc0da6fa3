#pragma once
// The answer glow of the games: an image over a button pulses three times, about 1.2 s in all,
// and hides itself. The colour code is "bj" white, "cr" red or "pl" blue; any other code keeps
// the image's colour.

#include <string>

#include "platform/engine/routine.hpp"

namespace engine {
class Object;
}

namespace sjaj_dugmeta {

// A routine of the scene controller that owns the image (a null image does nothing).
engine::Routine Pulsiraj(engine::Object* sjaj, std::string boja);

}  // namespace sjaj_dugmeta
