#pragma once
// The desktop look: background colours and how the pressed and disabled button states change the
// colour an item is drawn with.

#include "platform/engine/backend.hpp"

namespace platform::sdl {

inline constexpr engine::Color kCanvasBackground{24, 42, 74, 255};  // calm dark blue behind the scene
inline constexpr engine::Color kLetterboxBars{12, 20, 36, 255};     // the bars around the canvas
inline constexpr engine::Color kMissingSprite{170, 170, 180,
                                              255};  // stand-in for a sprite file that is missing
inline constexpr engine::Color kMissingSpriteMark{90, 90, 100, 255};

// The colour to draw with: the item's colour with its opacity folded into alpha, darkened when
// pressed, greyed and faded when disabled.
engine::Color effectiveColor(const engine::DrawItem& item);

}  // namespace platform::sdl
