/*
 * Computes the scale and offsets that centre the canvas in a window, and uses them to convert
 * points and rectangles between the two.
 */
#include "platform/sdl/letterbox.hpp"

#include <algorithm>

namespace platform::sdl {

Letterbox fitCanvas(int windowWidth, int windowHeight) {
    // A window that is minimised or not yet laid out can report 0; keep the scale usable.
    const float w = static_cast<float>(std::max(windowWidth, 1));
    const float h = static_cast<float>(std::max(windowHeight, 1));
    Letterbox box;
    // The tighter axis decides: a 1920x1080 window gives min(1.78, 0.5625) = 0.5625, so the canvas
    // is 607.5 wide and offsetX is 656.25.
    box.scale = std::min(w / engine::kCanvasWidth, h / engine::kCanvasHeight);
    box.offsetX = (w - engine::kCanvasWidth * box.scale) / 2;
    box.offsetY = (h - engine::kCanvasHeight * box.scale) / 2;
    return box;
}

Point windowToCanvas(const Letterbox& box, float x, float y) {
    // Not clamped: a point over a bar lands outside the canvas.
    return {(x - box.offsetX) / box.scale, (y - box.offsetY) / box.scale};
}

Point canvasToWindow(const Letterbox& box, float x, float y) {
    return {box.offsetX + x * box.scale, box.offsetY + y * box.scale};
}

engine::Rect canvasToWindow(const Letterbox& box, const engine::Rect& r) {
    const Point p = canvasToWindow(box, r.x, r.y);
    return {p.x, p.y, r.w * box.scale, r.h * box.scale};
}

}  // namespace platform::sdl
