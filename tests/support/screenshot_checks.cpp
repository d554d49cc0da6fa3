/*
 * Draws the current frame to a PNG and checks the same draw list for small text, and separately
 * measures named objects on the canvas. The overlap checks build on each other: a list of names
 * becomes pairs, and each pair is compared by rectangle. Problems are recorded as failures of the
 * running test.
 */
#include "tests/support/screenshot_checks.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/sdl/offscreen_renderer.hpp"

namespace test_support {

namespace {

// Strict comparisons let rectangles share an edge: one ending at y 200 and one starting at y 200
// do not overlap.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

void saveScreenshot(const std::string& file) {
    const std::filesystem::path out = std::filesystem::path(KVIZ_BIN_DIR) / "screenshots";
    std::filesystem::create_directories(out);
    // The list is built once, so the texts checked below are those that were drawn into the
    // picture.
    const auto list = engine::buildDrawList();
    // The game's own pictures, so the shots show what a player sees.
    platform::sdl::DrawOptions options;
    options.assetDirs = {KVIZ_ASSETS_DIR};
    const auto err = platform::sdl::renderToPng(list, (out / file).string(), options);
    // The renderer returns a message on failure and nothing on success; value_or keeps the
    // streamed text valid in both cases.
    EXPECT_FALSE(err.has_value()) << err.value_or("");
    for (const auto& item : list) {
        if (item.kind == engine::DrawItem::Kind::Text && !item.text.empty()) {
            EXPECT_GE(item.fontSize, 40) << item.text;
        }
    }
}

void expectThumbSized(const std::vector<std::string>& buttons) {
    for (const auto& name : buttons) {
        engine::Object* o = engine::find(name);
        // ASSERT leaves only this function: the names after a missing one are not measured, but
        // the caller continues.
        ASSERT_NE(o, nullptr) << name;
        const engine::Rect r = o->canvasRect();
        EXPECT_GE(r.h, 120) << name;
        EXPECT_GE(r.x, 0) << name;
        EXPECT_LE(r.x + r.w, 1080) << name;
        EXPECT_GE(r.y, 0) << name;
        EXPECT_LE(r.y + r.h, 1920) << name;
    }
}

void expectApart(const std::vector<std::pair<std::string, std::string>>& pairs) {
    for (const auto& [a, b] : pairs) {
        engine::Object* oa = engine::find(a);
        engine::Object* ob = engine::find(b);
        ASSERT_TRUE(oa && ob) << a << " / " << b;
        EXPECT_FALSE(overlap(oa->canvasRect(), ob->canvasRect())) << a << " overlaps " << b;
    }
}

// Starting j after i gives each pair once and no object paired with itself: A, B, C become A-B,
// A-C and B-C. With fewer than two names there is nothing to compare and the check passes.
void expectAllApart(const std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j) pairs.emplace_back(names[i], names[j]);
    expectApart(pairs);
}

}  // namespace test_support
