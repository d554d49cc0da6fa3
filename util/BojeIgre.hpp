#pragma once
// The game's own two colours, the starting values of `MojaPlava` and `SlovaBoja` in both the
// series score state and the match record: the blue of right answers and of player 2's marks,
// the dark grey of letters.

#include "platform/engine/backend.hpp"

namespace boje_igre {

inline constexpr engine::Color kMojaPlava{0, 58, 242, 255};
inline constexpr engine::Color kSlovaBoja{50, 50, 50, 255};

}  // namespace boje_igre
