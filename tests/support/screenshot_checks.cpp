#include "tests/support/screenshot_checks.hpp"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/sdl/draw_options.hpp"
#include "platform/sdl/font_cache.hpp"
#include "platform/sdl/offscreen_renderer.hpp"
#include "platform/sdl/text_layout.hpp"

namespace test_support {

namespace {

// Strict comparisons let rectangles share an edge: one ending at y 200 and one starting at y 200
// do not overlap.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Relative luminance of a colour, for the contrast of two colours.
double luminance(engine::Color c) {
    auto channel = [](std::uint8_t v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// Where the letters of a text land in its box, laid out as the renderer lays them out.
std::optional<engine::Rect> letters(platform::sdl::FontCache& fonts, const engine::Text& t,
                                    const engine::Rect& box) {
    const int size = static_cast<int>(t.fontSize + 0.5f);
    const platform::sdl::MeasureAt measure = [&](int px, std::string_view s) {
        TTF_Font* f = fonts.get(px, t.bold);
        int w = 0, h = 0;
        return f && TTF_SizeUTF8(f, std::string(s).c_str(), &w, &h) == 0 ? w : 0;
    };
    const platform::sdl::LineSkipAt skip = [&](int px) {
        TTF_Font* f = fonts.get(px, t.bold);
        return f ? TTF_FontLineSkip(f) : px;
    };
    if (size <= 0) return std::nullopt;
    const auto fitted = platform::sdl::fitLines(t.text, static_cast<int>(box.w + 0.5f),
                                                static_cast<int>(box.h + 0.5f), t.wrap, size, measure, skip);
    float widest = 0;
    for (const auto& line : fitted.lines)
        widest = std::max(widest, static_cast<float>(measure(fitted.pixelSize, line)));
    const float height = static_cast<float>(skip(fitted.pixelSize) * static_cast<int>(fitted.lines.size()));
    float x = box.x + (box.w - widest) / 2;
    if (t.align == engine::TextAlign::Left) x = box.x;
    if (t.align == engine::TextAlign::Right) x = box.x + box.w - widest;
    return engine::Rect{x, box.y + (box.h - height) / 2, widest, height};
}

void collectTexts(engine::Object* o, const engine::Object* except,
                  std::vector<std::pair<engine::Object*, engine::Rect>>& out,
                  platform::sdl::FontCache& fonts) {
    if (o == except || o->isDestroyed() || !o->activeSelf()) return;
    if (const engine::Text* t = o->textPart(); t && t->enabled && !t->text.empty() && t->color.a > 0) {
        if (auto r = letters(fonts, *t, o->canvasRect())) out.emplace_back(o, *r);
    }
    for (std::size_t i = 0; i < o->childCount(); ++i) collectTexts(o->child(i), except, out, fonts);
}

bool fontEngine() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        ADD_FAILURE() << "no font engine: " << TTF_GetError();
        return false;
    }
    return true;
}

}  // namespace

void expectCoversNoText(const std::string& name) {
    engine::Object* o = engine::find(name);
    ASSERT_NE(o, nullptr) << name;
    if (!fontEngine()) return;
    platform::sdl::FontCache fonts(platform::sdl::DrawOptions{}.fontDir);
    std::vector<std::pair<engine::Object*, engine::Rect>> texts;
    for (engine::Object* r : engine::roots()) collectTexts(r, o, texts, fonts);
    const engine::Rect box = o->canvasRect();
    for (const auto& [t, r] : texts) {
        EXPECT_FALSE(overlap(box, r)) << name << " covers \"" << t->text().text << "\" of " << t->name();
    }
}

void expectLettersInside(const std::string& name, const std::string& plate, float margin) {
    engine::Object* o = engine::find(name);
    engine::Object* p = engine::find(plate);
    ASSERT_TRUE(o && o->hasText()) << name;
    ASSERT_NE(p, nullptr) << plate;
    if (!fontEngine()) return;
    platform::sdl::FontCache fonts(platform::sdl::DrawOptions{}.fontDir);
    const auto r = letters(fonts, o->text(), o->canvasRect());
    ASSERT_TRUE(r.has_value()) << name;
    const engine::Rect f = p->canvasRect();
    EXPECT_TRUE(r->x >= f.x + margin && r->x + r->w <= f.x + f.w - margin && r->y >= f.y + margin &&
                r->y + r->h <= f.y + f.h - margin)
        << "\"" << o->text().text << "\" of " << name << " spans x " << r->x << ".." << r->x + r->w << ", y "
        << r->y << ".." << r->y + r->h << "; the face of " << plate << " is x " << f.x << ".." << f.x + f.w
        << ", y " << f.y << ".." << f.y + f.h;
}

void expectReadableOnItsPlate(const std::string& name) {
    engine::Object* o = engine::find(name);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_TRUE(o->hasText()) << name;
    const engine::Image* plate = o->imagePart();
    ASSERT_TRUE(plate && plate->enabled) << name << " has no plate of its own";
    EXPECT_GE(plate->color.a, 200) << name << ": a faint plate";
    const double a = luminance(o->text().color), b = luminance(plate->color);
    const double contrast = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    EXPECT_GE(contrast, 3.0) << name;
}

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

void expectTextFits(const std::vector<std::string>& names) {
    if (!fontEngine()) return;
    platform::sdl::FontCache fonts(platform::sdl::DrawOptions{}.fontDir);
    for (const auto& name : names) {
        engine::Object* o = engine::find(name);
        ASSERT_TRUE(o && o->hasText()) << name;
        const engine::Text& t = o->text();
        TTF_Font* font = fonts.get(static_cast<int>(t.fontSize + 0.5f), t.bold);
        ASSERT_NE(font, nullptr) << name;
        const engine::Rect r = o->canvasRect();
        const auto lines =
            platform::sdl::layoutLines(t.text, static_cast<int>(r.w), t.wrap, [font](std::string_view s) {
                int w = 0, h = 0;
                return TTF_SizeUTF8(font, std::string(s).c_str(), &w, &h) == 0 ? w : 0;
            });
        const int height = TTF_FontLineSkip(font) * static_cast<int>(lines.size());
        EXPECT_LE(height, r.h) << name << ": " << lines.size() << " lines of \"" << t.text << "\"";
    }
}

}  // namespace test_support
