/*
 * Checks how effectiveColor turns an item's colour, opacity and look into the colour that gets
 * drawn. The first test pins exact alpha values. The second compares looks with one another, so
 * the exact shades may change as long as pressed stays darker and disabled stays greyer and
 * fainter.
 */
#include "platform/sdl/look.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/sdl/sdl_test_support.hpp"

namespace {

using engine::Color;
using engine::DrawItem;
using engine::Look;
using platform::sdl::effectiveColor;

DrawItem item(Color c, float opacity, Look look) {
    DrawItem d;
    d.color = c;
    d.opacity = opacity;
    d.look = look;
    return d;
}

// Gap between the strongest and weakest channel, used as a measure of how colourful c is: {0, 58,
// 242} gives 242, and a pure grey gives 0.
int spread(Color c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

TEST(Look, OpacityFoldsIntoAlphaAndIsClamped) {
    struct Case {
        Color c;
        float opacity;
        // Half of 255 is 127.5 and must round up to 128; opacities 7 and -1 act as 1 and 0.
        std::uint8_t alpha;
    } cases[] = {
        {{10, 20, 30, 255}, 1, 255}, {{10, 20, 30, 255}, 0.5f, 128}, {{10, 20, 30, 128}, 0.5f, 64},
        {{10, 20, 30, 255}, 0, 0},   {{10, 20, 30, 255}, 7, 255},    {{10, 20, 30, 255}, -1, 0},
    };
    for (const auto& c : cases) {
        const Color out = effectiveColor(item(c.c, c.opacity, Look::Normal));
        EXPECT_EQ(out, (Color{c.c.r, c.c.g, c.c.b, c.alpha})) << "opacity " << c.opacity;
    }
}

TEST(Look, PressedIsDarkerAndDisabledIsGreyerAndFainter) {
    const Color colours[] = {{255, 255, 255, 255}, {0, 58, 242, 255}, {220, 40, 40, 255}, {30, 160, 90, 200}};
    for (const Color c : colours) {
        SCOPED_TRACE(testing::Message() << c);
        const Color normal = effectiveColor(item(c, 1, Look::Normal));
        const Color pressed = effectiveColor(item(c, 1, Look::Pressed));
        const Color disabled = effectiveColor(item(c, 1, Look::Disabled));
        EXPECT_LT(pressed.r + pressed.g + pressed.b, normal.r + normal.g + normal.b);
        EXPECT_LE(pressed.r, normal.r);
        EXPECT_LE(pressed.g, normal.g);
        EXPECT_LE(pressed.b, normal.b);
        EXPECT_EQ(pressed.a, normal.a);
        EXPECT_LT(disabled.a, normal.a);
        // White has spread 0, and 0 < 0 would fail, so greys skip this check.
        if (spread(normal) > 0) {
            EXPECT_LT(spread(disabled), spread(normal) / 2);
        }
    }
}

}  // namespace
