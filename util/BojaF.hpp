#pragma once
// A working colour in 0..1 floats, as the effects fade it: the alpha may step past 0 or 1 and is
// clamped only where it is written to a widget.

#include <algorithm>
#include <cmath>

#include "platform/engine/backend.hpp"

struct BojaF {
    float r = 1, g = 1, b = 1, a = 1;

    static BojaF Iz(engine::Color c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

    engine::Color UBoju() const {
        auto bajt = [](float v) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        return {bajt(r), bajt(g), bajt(b), bajt(a)};
    }
};
