#pragma once
// Fitting the 1080x1920 canvas into a window of any shape: uniform scale, centred, with bars on
// the sides or at the top and bottom.

#include "platform/engine/backend.hpp"

namespace platform::sdl {

struct Letterbox {
    float scale = 1;    // window pixels per canvas pixel
    float offsetX = 0;  // where the canvas's top-left corner lies in the window
    float offsetY = 0;
};

struct Point {
    float x = 0, y = 0;
};

Letterbox fitCanvas(int windowWidth, int windowHeight);
Point windowToCanvas(const Letterbox& box, float x, float y);
Point canvasToWindow(const Letterbox& box, float x, float y);
engine::Rect canvasToWindow(const Letterbox& box, const engine::Rect& r);

}  // namespace platform::sdl
