// The named colours stand for the fractions the scenes were given; a named colour that drifts
// from its fractions would recolour every text and image that takes it.

#include <gtest/gtest.h>

#include "platform/engine/widgets.hpp"

namespace {

struct NamedColour {
    const char* name;
    engine::Color named;
    engine::Color fromFractions;
};

TEST(NamedColours, EqualTheFractionsTheyStandFor) {
    const NamedColour cases[] = {
        {"white", engine::kWhite, engine::colorf(1, 1, 1)},
        {"black", engine::kBlack, engine::colorf(0, 0, 0)},
        {"red", engine::kRed, engine::colorf(1, 0, 0)},
        {"green", engine::kGreen, engine::colorf(0, 1, 0)},
        {"blue", engine::kBlue, engine::colorf(0, 0, 1)},
        {"yellow", engine::kYellow, engine::colorf(1, 235.0f / 255, 4.0f / 255)},
        {"yellow as the toolkit writes it", engine::kYellow, engine::colorf(1.0f, 0.92156863f, 0.015686275f)},
        {"yellow at 0.3", engine::withAlpha(engine::kYellow, 0.3f),
         engine::colorf(1, 235.0f / 255, 4.0f / 255, 0.3f)},
        {"opacity below 0 clamps", engine::withAlpha(engine::kRed, -0.5f), engine::colorf(1, 0, 0, 0)},
        {"opacity above 1 clamps", engine::withAlpha(engine::kBlue, 1.5f), engine::colorf(0, 0, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.named, c.fromFractions);
    }
}

}  // namespace
