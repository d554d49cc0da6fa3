/*
 * Paints shapes onto a grid of pixels and turns the result into bytes. Both fill overloads end in
 * the same loop, which blends the new colour over the old in premultiplied form; rgba undoes that
 * form at the end.
 */
#include "tools/spritegen/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace spritegen {

Color rgb(int r, int g, int b, float a) {
    return Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                 static_cast<float>(b) / 255.0f, a};
}

// t is not clamped: 0 gives a, 1 gives b, and values outside extrapolate.
Color mix(Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), px_(static_cast<std::size_t>(width * height), Color{0, 0, 0, 0}) {}

void Canvas::fill(const Shape& shape, Color color) {
    fill(shape, [color](float, float) { return color; });
}

void Canvas::fill(const Shape& shape, const Paint& paint) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const float cy = static_cast<float>(y) + 0.5f;
            // Sampled at the pixel's centre: a distance of -0.5 or less covers it fully, 0 half,
            // and 0.5 or more not at all.
            const float coverage = std::clamp(0.5f - shape(cx, cy), 0.0f, 1.0f);
            if (coverage <= 0) continue;
            const Color c = paint(cx, cy);
            const float a = c.a * coverage;
            Color& d = px_[static_cast<std::size_t>(y * width_ + x)];
            d.r = c.r * a + d.r * (1 - a);
            d.g = c.g * a + d.g * (1 - a);
            d.b = c.b * a + d.b * (1 - a);
            d.a = a + d.a * (1 - a);
        }
    }
}

std::vector<std::uint8_t> Canvas::rgba() const {
    std::vector<std::uint8_t> out;
    out.reserve(px_.size() * 4);
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (const Color& p : px_) {
        const float a = p.a;
        // Clear pixels would divide by zero. White at alpha 0.5 is stored as 0.5 in all four
        // channels and comes out as 255, 255, 255, 128.
        const float inv = a > 0 ? 1.0f / a : 0.0f;
        out.push_back(byte(p.r * inv));
        out.push_back(byte(p.g * inv));
        out.push_back(byte(p.b * inv));
        out.push_back(byte(a));
    }
    return out;
}

}  // namespace spritegen
