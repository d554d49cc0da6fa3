#pragma once
// A free place on the canvas for a label that floats over a scene (the points label): the nearest
// spot to where it was asked for at which it covers none of the texts shown. Texts are taken at
// the size their letters take in their rectangle, estimated from the font size, so that a label
// may sit beside a short word in a wide field.

#include <vector>

#include "platform/engine/object.hpp"

namespace slobodno_mjesto {

// Canvas rectangles (top-left corner, y down) of the texts shown now, leaving out `osim` and
// everything under it.
std::vector<engine::Rect> Tekstovi(const engine::Object* osim);

// The letters of a text part in its canvas rectangle, as estimated.
engine::Rect Slova(const engine::Text& t, const engine::Rect& polje);

// The shift (canvas pixels, x right, y down) of least length that leaves `okvir` on the canvas and
// off every rectangle of `zauzeto`; no shift when `okvir` is free already or no place is.
engine::Vec2 Pomak(const engine::Rect& okvir, const std::vector<engine::Rect>& zauzeto);

}  // namespace slobodno_mjesto
