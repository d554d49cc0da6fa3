#include "platform/sdl/letterbox.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::sdl::fitCanvas;
using platform::sdl::windowToCanvas;

struct FitCase {
    int w, h;
    float scale, offsetX, offsetY;
};

TEST(Letterbox, FitsTheCanvasInsideAnyWindowCentred) {
    const FitCase cases[] = {
        {1080, 1920, 1.0f, 0, 0},                  // exact
        {540, 960, 0.5f, 0, 0},                    // same shape, smaller
        {1000, 1000, 1000.0f / 1920, 218.75f, 0},  // square: bars left and right
        {1920, 1080, 1080.0f / 1920, 656.25f, 0},  // landscape
        {540, 1200, 0.5f, 0, 120},                 // taller than the canvas: bars top and bottom
        {2160, 3840, 2.0f, 0, 0},                  // high-density output
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const auto box = fitCanvas(c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_NEAR(box.offsetX, c.offsetX, 1e-3);
        EXPECT_NEAR(box.offsetY, c.offsetY, 1e-3);
    }
}

struct MapCase {
    int w, h;
    float wx, wy;  // window point
    float cx, cy;  // canvas point
};

TEST(Letterbox, MapsWindowPointsToCanvasPointsThroughTheBars) {
    const MapCase cases[] = {
        {1080, 1920, 540, 960, 540, 960},        {540, 960, 270, 480, 540, 960}, {540, 960, 0, 0, 0, 0},
        {540, 960, 540, 960, 1080, 1920},        {1000, 1000, 218.75f, 0, 0, 0},  // left edge of the canvas
        {1000, 1000, 500, 500, 540, 960},                                         // centre stays centre
        {1000, 1000, 781.25f, 1000, 1080, 1920},                                  // bottom-right corner
        {1000, 1000, 100, 500, -228.0f, 960},  // in the left bar: outside the canvas
        {540, 1200, 270, 120, 540, 0},         // top of the canvas below the top bar
        {540, 1200, 270, 60, 540, -120},       // in the top bar
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.wx << "," << c.wy);
        const auto box = fitCanvas(c.w, c.h);
        const auto p = windowToCanvas(box, c.wx, c.wy);
        EXPECT_NEAR(p.x, c.cx, 0.01);
        EXPECT_NEAR(p.y, c.cy, 0.01);
        const auto back = platform::sdl::canvasToWindow(box, p.x, p.y);
        EXPECT_NEAR(back.x, c.wx, 0.01);
        EXPECT_NEAR(back.y, c.wy, 0.01);
    }
}

TEST(Letterbox, AnEmptyWindowStillGivesAUsableScale) {
    for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 500}, std::pair{-3, 10}}) {
        const auto box = fitCanvas(w, h);
        EXPECT_GT(box.scale, 0);
        const auto p = windowToCanvas(box, 0, 0);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
}

}  // namespace
