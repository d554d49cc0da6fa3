/*
 * Works out an item's final colour in floats, applying opacity first and then the button state,
 * and rounds to bytes once at the end.
 */
#include "platform/sdl/look.hpp"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {
std::uint8_t toByte(float v) {
    // Clamping comes first because a value outside 0 to 255 would not survive the narrowing cast.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}
}  // namespace

engine::Color effectiveColor(const engine::DrawItem& item) {
    float r = item.color.r, g = item.color.g, b = item.color.b;
    float a = item.color.a * std::clamp(item.opacity, 0.0f, 1.0f);
    switch (item.look) {
        case engine::Look::Normal:
            break;
        case engine::Look::Pressed:
            r *= 0.72f;
            g *= 0.72f;
            b *= 0.72f;
            break;
        case engine::Look::Disabled: {
            // Mostly grey, lifted a little towards light so dark buttons stay readable, and half faded.
            const float grey = 0.30f * r + 0.59f * g + 0.11f * b;
            // White has grey 255 and target 244, ending at 247; black has target 40, ending at 30.
            const float target = grey * 0.8f + 40.0f;
            r = r * 0.25f + target * 0.75f;
            g = g * 0.25f + target * 0.75f;
            b = b * 0.25f + target * 0.75f;
            a *= 0.5f;
            break;
        }
    }
    return {toByte(r), toByte(g), toByte(b), toByte(a)};
}

}  // namespace platform::sdl
