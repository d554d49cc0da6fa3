/*
 * Shapes are functions from a point to a signed distance: negative inside, zero on the edge,
 * positive outside. The makers capture their parameters by value, and the combiners wrap other
 * shapes and call them for each point, so nothing is drawn until a canvas fills with the result.
 * Paints work the same way but return a colour.
 */
#include "tools/spritegen/shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace spritegen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float radians(float deg) {
    return deg * kPi / 180.0f;
}

}  // namespace

Shape circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Shape ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        const float nx = (x - cx) / rx, ny = (y - cy) / ry;
        const float k = std::hypot(nx, ny);
        // First-order distance: exact on the edge, which is all the smoothing needs.
        const float gx = nx / rx, gy = ny / ry;
        const float grad = std::hypot(gx, gy);
        // Divides k - 1 by the slope of k, which is grad / k. With radii 14 and 10, a point 16 to
        // the right gives 2. At the centre the slope is undefined, so the shorter radius stands in
        // as the depth.
        return grad > 0 ? (k - 1) * k / grad : -std::min(rx, ry);
    };
}

Shape roundRect(float x0, float y0, float x1, float y1, float radius) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // Half-sizes of the core left after taking off the corner radius, which is added back at the
    // end. The radius should be at most half the shorter side, or these turn negative.
    const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    return [=](float x, float y) {
        const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Shape segment(float ax, float ay, float bx, float by, float halfWidth) {
    return [=](float x, float y) {
        const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        const float len2 = dx * dx + dy * dy;
        // Clamping to the ends is what rounds them; a segment of no length becomes a disc.
        const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(px - dx * t, py - dy * t) - halfWidth;
    };
}

Shape polygon(std::vector<Point> pts) {
    return [pts = std::move(pts)](float x, float y) {
        float d = 1e9f;
        bool inside = false;
        const std::size_t n = pts.size();
        // j trails i and starts at the last point, which closes the outline. With no points the
        // loop is skipped and everything counts as outside.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const auto [xi, yi] = pts[i];
            const auto [xj, yj] = pts[j];
            const float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
            const float len2 = ex * ex + ey * ey;
            const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
            d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
            // Counts edges crossed to the right of the point; an odd count is inside. The
            // half-open test on y counts a shared corner once and skips level edges, so the
            // division is never by zero.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        }
        return inside ? -d : d;
    };
}

Shape ring(float cx, float cy, float r, float halfWidth) {
    return [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - r) - halfWidth; };
}

Shape arc(float cx, float cy, float r, float halfWidth, float a0, float a1) {
    const float span = a1 - a0;
    const float ex0 = cx + r * std::cos(radians(a0)), ey0 = cy + r * std::sin(radians(a0));
    const float ex1 = cx + r * std::cos(radians(a1)), ey1 = cy + r * std::sin(radians(a1));
    return [=](float x, float y) {
        float a = std::atan2(y - cy, x - cx) * 180.0f / kPi - a0;
        // Brings the angle past a0 into 0 to 360. For an arc from -50 to 230, straight up gives
        // -90 + 50 = -40, then 320, which is beyond the span of 280 and so in the opening.
        a = std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f);
        if (a <= span) return std::abs(std::hypot(x - cx, y - cy) - r) - halfWidth;
        // Outside the sweep the nearer end point decides, which gives round ends. a1 must not be
        // below a0, or only those ends remain.
        return std::min(std::hypot(x - ex0, y - ey0), std::hypot(x - ex1, y - ey1)) - halfWidth;
    };
}

Shape star(float cx, float cy, float outer, float inner, int points, float rotationDeg) {
    std::vector<Point> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        // Outer and inner corners alternate in equal steps, 36 degrees for five points, with an
        // outer one first at rotationDeg.
        const float a = radians(rotationDeg + 180.0f * static_cast<float>(i) / static_cast<float>(points));
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return polygon(std::move(pts));
}

Shape unite(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape subtract(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape rotated(Shape s, float cx, float cy, float degrees) {
    // The sample point is turned backwards so that the shape turns forwards, clockwise for
    // positive degrees since y grows downwards.
    const float c = std::cos(radians(-degrees)), sn = std::sin(radians(-degrees));
    return [s = std::move(s), cx, cy, c, sn](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        return s(cx + dx * c - dy * sn, cy + dx * sn + dy * c);
    };
}

Shape moved(Shape s, float dx, float dy) {
    return [s = std::move(s), dx, dy](float x, float y) { return s(x - dx, y - dy); };
}

Paint verticalGradient(Color top, Color bottom, float y0, float y1) {
    // Beyond y0 and y1 the end colours hold. The two must differ, as their difference is the
    // divisor.
    return [=](float, float y) { return mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Paint litFromAbove(Color base, float y0, float y1, float lighten) {
    return verticalGradient(mix(base, kWhite, lighten), base, y0, y1);
}

void drawRaised(Canvas& c, const Shape& face, float drop, Color color, float y0, float y1) {
    c.fill(moved(face, 0, drop), rgb(0, 0, 0, 0.25f));
    c.fill(face, litFromAbove(color, y0, y1));
}

}  // namespace spritegen
