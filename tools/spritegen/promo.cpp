/*
 * Draws eight frames of a 720 by 405 clip, each computed from its frame number alone. The number
 * becomes a phase, and the phase sets the sun's angle, the height of each tile and the size of the
 * small stars.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/spritegen/shapes.hpp"
#include "tools/spritegen/sprites.hpp"

namespace spritegen {

namespace {

constexpr int kFrames = 8;
constexpr int kWidth = 720;
constexpr int kHeight = 405;

// Letter tiles that hop one after another under a turning sun; the last frame leads back into
// the first.
Canvas frame(int k) {
    constexpr float pi = std::numbers::pi_v<float>;
    // Runs from 0 to 0.875; a phase of 1 would put the sun and the tiles back where frame 0 has
    // them.
    const float phase = static_cast<float>(k) / kFrames;
    Canvas c(kWidth, kHeight);
    // Negative everywhere means inside everywhere, so the gradient fills the whole canvas.
    c.fill([](float, float) { return -1.0f; },
           verticalGradient(rgb(70, 140, 235), rgb(20, 50, 130), 0, kHeight));

    // A twelve-pointed star looks the same after 30 degrees, so one such step per clip is enough.
    const float turn = 360.0f / 12.0f * phase;
    c.fill(star(600, 92, 74, 50, 12, turn), rgb(255, 214, 80, 0.9f));
    c.fill(circle(600, 92, 46), rgb(255, 236, 120));

    c.fill(roundRect(40, 330, 680, 405, 20), rgb(255, 255, 255, 0.15f));
    const Color marks[] = {rgb(235, 80, 80), rgb(245, 170, 30), rgb(60, 180, 110), rgb(40, 150, 230),
                           rgb(150, 90, 220)};
    for (int i = 0; i < 5; ++i) {
        const float x = 80 + 115.0f * static_cast<float>(i);
        // Each tile lags the one before by a fifth of a cycle and rests while the sine is
        // negative. At phase 0.25 tile 0 is at its peak, y 160, and tile 1 is at about y 208.
        const float hop = std::max(0.0f, std::sin(2 * pi * (phase - static_cast<float>(i) / 5.0f)));
        const float y = 230 - 70 * hop;
        c.fill(roundRect(x + 4, y + 10, x + 100, y + 106, 18), rgb(0, 0, 0, 0.3f));
        c.fill(roundRect(x, y, x + 96, y + 96, 18),
               verticalGradient(rgb(255, 255, 255), rgb(230, 232, 240), y, y + 96));
        c.fill(circle(x + 48, y + 48, 22), marks[i]);
    }
    const float twinkle = 0.5f + 0.5f * std::cos(2 * pi * phase);
    c.fill(star(110, 80, 18 + 8 * twinkle, 6, 4, 45 * phase), rgb(255, 255, 255, 0.9f));
    c.fill(star(300, 120, 10 + 6 * (1 - twinkle), 4, 4, 0), rgb(255, 255, 255, 0.8f));
    return c;
}

}  // namespace

std::vector<Sprite> drawPromo() {
    std::vector<Sprite> out;
    for (int k = 0; k < kFrames; ++k) out.push_back({"oglas_" + std::to_string(k), frame(k)});
    return out;
}

}  // namespace spritegen
