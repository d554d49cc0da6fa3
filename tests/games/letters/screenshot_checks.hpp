#pragma once
// The checks the game scenes' screenshot tests share, on top of a game's fixture: the drawn frame
// written to <bin>/screenshots for a person to look at, no shown text below 40 px, buttons large
// enough for a thumb and on the canvas, and objects that must not overlap.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/sdl/offscreen_renderer.hpp"

namespace letterstest {

template <class Fixture>
class ScreenshotChecks : public Fixture {
protected:
    void draw(const std::string& file) {
        platform::Picture pic;
        const auto err = platform::sdl::renderToPicture(engine::buildDrawList(), pic);
        ASSERT_FALSE(err.has_value()) << err.value_or("");
        const std::filesystem::path out = std::filesystem::path(KVIZ_BIN_DIR) / "screenshots";
        std::filesystem::create_directories(out);
        EXPECT_FALSE(platform::sdl::renderToPng(engine::buildDrawList(), (out / file).string()).has_value());
        for (const auto& item : engine::buildDrawList()) {
            if (item.kind == engine::DrawItem::Kind::Text && !item.text.empty()) {
                EXPECT_GE(item.fontSize, 40) << item.text;
            }
        }
    }
    void buttonsFit(const std::vector<std::string>& names) {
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
    void apart(const std::vector<std::pair<std::string, std::string>>& pairs) {
        for (const auto& [a, b] : pairs) {
            engine::Object* oa = engine::find(a);
            engine::Object* ob = engine::find(b);
            ASSERT_TRUE(oa && ob) << a << " / " << b;
            const engine::Rect ra = oa->canvasRect(), rb = ob->canvasRect();
            const bool overlap =
                ra.x < rb.x + rb.w && rb.x < ra.x + ra.w && ra.y < rb.y + rb.h && rb.y < ra.y + ra.h;
            EXPECT_FALSE(overlap) << a << " overlaps " << b;
        }
    }
};

}  // namespace letterstest
