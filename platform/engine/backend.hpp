#pragma once
// The line between the engine and whatever shows it. The engine turns the active object tree into
// a flat, back-to-front list of draw items on the 1080x1920 canvas each frame; a back end (the SDL
// window, or the headless one) draws that list and reports input in canvas coordinates. Hit
// testing, scenes and time stay in the engine.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/picture.hpp"

namespace engine {

inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Color&, const Color&) = default;
};

// Canvas pixels: origin top-left, y grows downwards.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

enum class TextAlign { Left, Center, Right };

// How a button-like item should look; plain images and texts are Normal.
enum class Look { Normal, Pressed, Disabled };

struct DrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    Rect rect;
    Color color;        // tint for images (white = as drawn), fill colour for a panel, text colour
    float opacity = 1;  // multiplies color.a
    Look look = Look::Normal;

    // Image: a sprite name from assets/sprites ("" = a rounded panel filled with color), or a
    // picture in memory (a raw image), which wins over the sprite when set.
    std::string sprite;
    platform::PicturePtr picture;
    float cornerRadius = 0;  // for panels without a sprite

    // Text: UTF-8, "\n" breaks lines; wrap breaks long lines at the rect's width.
    std::string text;
    float fontSize = 48;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool wrap = true;
};

using DrawList = std::vector<DrawItem>;

struct InputEvent {
    // Text: letters typed on a physical keyboard (UTF-8). Key: a named key of it, "Backspace" or
    // "Enter". Both press the game's own on-screen keys (see typing.hpp).
    enum class Kind { PointerDown, PointerUp, Back, Pause, Resume, Quit, Text, Key };
    Kind kind = Kind::PointerDown;
    float x = 0, y = 0;  // canvas coordinates for pointer events
    std::string text;    // Text: what was typed; Key: the key's name
};

class Backend {
public:
    virtual ~Backend() = default;
    // Input that arrived since the last call, in order.
    virtual std::vector<InputEvent> pollEvents() = 0;
    // Shows one frame.
    virtual void present(const DrawList& items) = 0;
    // Draws the items into a PNG file; returns an error text, or nothing on success.
    virtual std::optional<std::string> saveScreenshot(const DrawList& items, const std::string& path) = 0;
    // False for the headless back end: time then runs only when a driver steps it.
    virtual bool hasWindow() const = 0;
};

}  // namespace engine
