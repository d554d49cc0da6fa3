#include "platform/engine/widgets.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::uint8_t channel(float v) {
    float c = std::clamp(v, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}
}  // namespace

Color colorf(float r, float g, float b, float a) {
    return Color{channel(r), channel(g), channel(b), channel(a)};
}

void Button::click() {
    // A copy: a handler may change the list or destroy the button.
    auto handlers = handlers_;
    for (auto& h : handlers) {
        if (h) h();
    }
}

void Toggle::setIsOn(bool on) {
    if (on == on_) return;
    on_ = on;
    auto handlers = handlers_;
    for (auto& h : handlers) {
        if (h) h(on);
    }
}

}  // namespace engine
