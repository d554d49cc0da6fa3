#pragma once
// Signed-distance shapes and the ways to combine them.

#include <utility>
#include <vector>

#include "tools/spritegen/canvas.hpp"

namespace spritegen {

using Point = std::pair<float, float>;

Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
Shape roundRect(float x0, float y0, float x1, float y1, float radius);
Shape segment(float ax, float ay, float bx, float by, float halfWidth);  // a stroke with round ends
Shape polygon(std::vector<Point> points);
Shape ring(float cx, float cy, float r, float halfWidth);
// Part of a ring from angle a0 to a1, in degrees clockwise from the right (y grows downwards).
Shape arc(float cx, float cy, float r, float halfWidth, float a0, float a1);
Shape star(float cx, float cy, float outer, float inner, int points, float rotationDeg = -90);

Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape rotated(Shape s, float cx, float cy, float degrees);
Shape moved(Shape s, float dx, float dy);

Paint verticalGradient(Color top, Color bottom, float y0, float y1);
// Lit from above: base lightened by `lighten` of white at y0, base itself at y1.
Paint litFromAbove(Color base, float y0, float y1, float lighten = 0.2f);

// A raised piece: its shadow `drop` pixels lower, then its face lit from above between y0 and y1.
void drawRaised(Canvas& c, const Shape& face, float drop, Color color, float y0, float y1);

}  // namespace spritegen
