/*
 * Looks up scene objects by name and compares their canvas rectangles with the limits of the
 * portrait canvas or with each other, and checks font sizes in the frame's draw list. Failures
 * land in the calling test.
 */
#include "tests/support/layout_checks.hpp"

#include <gtest/gtest.h>

#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"

namespace test_support {

// A missing object ends this function at the ASSERT, so later names go unchecked, while the caller
// carries on.
void ExpectButtonsFit(const std::vector<std::string>& names) {
    for (const auto& name : names) {
        engine::Object* o = engine::find(name);
        ASSERT_NE(o, nullptr) << name;
        const engine::Rect r = o->canvasRect();
        EXPECT_GE(r.h, 120) << name;
        EXPECT_GE(r.x, 0) << name;
        EXPECT_LE(r.x + r.w, 1080) << name;
        EXPECT_GE(r.y, 0) << name;
        EXPECT_LE(r.y + r.h, 1920) << name;
    }
}

void ExpectApart(const std::vector<std::pair<std::string, std::string>>& pairs) {
    for (const auto& [a, b] : pairs) {
        engine::Object* oa = engine::find(a);
        engine::Object* ob = engine::find(b);
        ASSERT_TRUE(oa && ob) << a << " / " << b;
        const engine::Rect ra = oa->canvasRect(), rb = ob->canvasRect();
        // The comparisons are strict, so objects that only touch are apart: with x 0, width 100
        // and a neighbour at x 100, 100 < 100 is false.
        const bool overlap =
            ra.x < rb.x + rb.w && rb.x < ra.x + ra.w && ra.y < rb.y + rb.h && rb.y < ra.y + ra.h;
        EXPECT_FALSE(overlap) << a << " overlaps " << b;
    }
}

void ExpectReadableTexts() {
    for (const auto& item : engine::buildDrawList()) {
        if (item.kind != engine::DrawItem::Kind::Text || item.text.empty()) continue;
        // The sign alone decides: "+6" is left out at whatever size, "6" must reach 40.
        const bool labela = item.text[0] == '+' || item.text[0] == '-';
        if (!labela) {
            EXPECT_GE(item.fontSize, 40) << item.text;
        }
    }
}

}  // namespace test_support
