#pragma once
// A picture drawn from shapes given as signed distances (negative inside, in pixels), so every
// edge comes out smooth without supersampling.

#include <cstdint>
#include <functional>
#include <vector>

namespace spritegen {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;  // 0 to 1, not premultiplied
};

inline const Color kWhite{1, 1, 1, 1};

Color rgb(int r, int g, int b, float a = 1.0f);
Color mix(Color a, Color b, float t);

using Shape = std::function<float(float x, float y)>;
using Paint = std::function<Color(float x, float y)>;

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void fill(const Shape& shape, Color color);
    void fill(const Shape& shape, const Paint& paint);

    // Straight-alpha RGBA bytes for the PNG writer.
    std::vector<std::uint8_t> rgba() const;

private:
    int width_, height_;
    std::vector<Color> px_;  // premultiplied
};

}  // namespace spritegen
