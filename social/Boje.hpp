#pragma once
// The colours of the login and new-account forms (0..255) beside the toolkit's standard ones.

#include "platform/engine/widgets.hpp"

namespace boje_forme {

// The field whose keyboard was opened last.
inline const engine::Color kPoljeAktivno{255, 255, 163, 255};
inline const engine::Color kSvijetloZuta{255, 255, 140, 255};
inline const engine::Color kSiva{100, 100, 100, 255};

}  // namespace boje_forme
