#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/scene.hpp"
#include "platform/sdl/draw_list_renderer.hpp"
#include "platform/sdl/font_cache.hpp"
#include "platform/sdl/look.hpp"
#include "platform/sdl/offscreen_renderer.hpp"
#include "platform/sdl/text_layout.hpp"
#include "tests/platform/sdl/sdl_test_support.hpp"

namespace {

using engine::Color;
using engine::DrawItem;
using engine::DrawList;
using engine::Look;
using engine::Rect;
using engine::TextAlign;
using kviz_test::near;
using kviz_test::pixel;
using platform::Picture;
using platform::sdl::kCanvasBackground;

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kBlue{0, 58, 242, 255};
constexpr Color kLetterGrey{50, 50, 50, 255};
constexpr Color kStarYellow{240, 200, 40, 255};

DrawItem panel(Rect r, Color c, float radius = 0, Look look = Look::Normal) {
    DrawItem d;
    d.rect = r;
    d.color = c;
    d.cornerRadius = radius;
    d.look = look;
    return d;
}

DrawItem sprite(Rect r, const std::string& name, Color tint = kWhite) {
    DrawItem d;
    d.rect = r;
    d.sprite = name;
    d.color = tint;
    return d;
}

// Sets the kind explicitly, unlike panel and sprite, which leave the default in place. Wrapping is
// on unless a test turns it off.
DrawItem text(Rect r, const std::string& s, float size, Color c, TextAlign align = TextAlign::Center,
              bool wrap = true) {
    DrawItem d;
    d.kind = DrawItem::Kind::Text;
    d.rect = r;
    d.text = s;
    d.fontSize = size;
    d.color = c;
    d.align = align;
    d.wrap = wrap;
    return d;
}

platform::PicturePtr fourColours() {
    auto p = std::make_shared<Picture>();
    p->width = 2;
    p->height = 2;
    // Rows run from the top, four bytes to a pixel: red and green above, blue and white below.
    // Pixel (0, 1) starts at byte (1 * 2 + 0) * 4 = 8, which is the blue one.
    p->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    return p;
}

// Pixels inside r that stand out from the colour behind them.
struct Ink {
    // The bounds start inverted so that the first hit replaces them. With count 0 they stay that
    // way and width() is a large negative number, so check count before relying on the bounds.
    // bands counts runs of inked rows, which for text means lines.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, count = 0, bands = 0;
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

// Scans the part of r that lies within the picture, so a rect reaching past the edges is fine.
// Alpha is ignored.
Ink inkIn(const Picture& p, Rect r, Color behind) {
    Ink ink;
    bool previousRow = false;
    for (int y = std::max(0, int(r.y)); y < std::min(p.height, int(r.y + r.h)); ++y) {
        bool row = false;
        for (int x = std::max(0, int(r.x)); x < std::min(p.width, int(r.x + r.w)); ++x) {
            const Color c = pixel(p, x, y);
            // The three channel differences are added up: 29 in each gives 87 and passes as
            // background, 30 in each gives 90 and counts as ink. This leaves out the faintest edge
            // smoothing.
            if (std::abs(c.r - behind.r) + std::abs(c.g - behind.g) + std::abs(c.b - behind.b) < 90) continue;
            row = true;
            ++ink.count;
            ink.x0 = std::min(ink.x0, x);
            ink.x1 = std::max(ink.x1, x);
            ink.y0 = std::min(ink.y0, y);
            ink.y1 = std::max(ink.y1, y);
        }
        // A band begins where an inked row follows an empty one, so two lines of text with a blank
        // row between them give 2.
        if (row && !previousRow) ++ink.bands;
        previousRow = row;
    }
    return ink;
}

// Usual alpha blending over an opaque background: a channel of 255 at alpha 128 over 0 gives 128.
// The result is opaque, as the canvas is.
Color blend(Color top, Color under) {
    const float a = top.a / 255.0f;
    auto mix = [&](int t, int u) { return static_cast<std::uint8_t>(std::lround(t * a + u * (1 - a))); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 255};
}

class OffscreenRender : public testing::Test {
protected:
    void SetUp() override {
        kviz_test::useHeadlessSdl();
        assets_ = dir_.path() / "assets";
        kviz_test::writeSprite(assets_, "zvijezda", kWhite, kStarYellow);
        // The missing directory comes first, so a sprite that shows up also proves that the search
        // moves on.
        options_.assetDirs = {(dir_.path() / "nowhere").string(), assets_.string()};
    }

    // The error text is dereferenced only when the expectation fails, which is when err holds one.
    // The size checks catch a picture that would put the fixed pixel positions in the tests out of
    // range.
    Picture render(const DrawList& items) {
        Picture out;
        auto err = platform::sdl::renderToPicture(items, out, options_);
        EXPECT_FALSE(err) << *err;
        EXPECT_EQ(out.width, 1080);
        EXPECT_EQ(out.height, 1920);
        return out;
    }

    // A menu-like screen with one of everything the back end draws.
    DrawList sample() const {
        return {
            text({40, 80, 1000, 140}, "Kviz — čćđšž ČĆĐŠŽ", 72, kWhite),
            panel({90, 260, 900, 520}, kWhite, 40),
            text({130, 290, 820, 460},
                 "Dobro došli! Čeka vas šest igara: slova, brojevi, šifra, kviz, parovi i asocijacije.", 48,
                 kLetterGrey),
            sprite({90, 840, 200, 200}, "zvijezda"),
            [] {
                DrawItem d = panel({340, 840, 200, 200}, kWhite);
                d.picture = fourColours();
                return d;
            }(),
            sprite({590, 840, 200, 200}, "nema_je"),
            [] {
                DrawItem d = panel({840, 840, 150, 150}, kWhite);
                auto broken = std::make_shared<Picture>();
                broken->width = 5;
                broken->height = 5;  // and no pixels at all
                d.picture = broken;
                return d;
            }(),
            panel({90, 1120, 900, 160}, kBlue, 30),
            text({90, 1120, 900, 160}, "Igraj", 56, kWhite),
            panel({90, 1320, 900, 160}, kBlue, 30, Look::Pressed),
            text({90, 1320, 900, 160}, "Pritisnuto", 56, kWhite),
            panel({90, 1520, 900, 160}, kBlue, 30, Look::Disabled),
            [] {
                DrawItem d = text({90, 1520, 900, 160}, "Nedostupno", 56, kWhite);
                // The label is an item of its own, so it needs the disabled look as well as the
                // panel beneath it.
                d.look = Look::Disabled;
                return d;
            }(),
        };
    }

    test_support::TempDir dir_{"kviz-sdl-test"};
    std::filesystem::path assets_;
    platform::sdl::DrawOptions options_;
};

TEST_F(OffscreenRender, SampleScreenShowsEveryKindOfItemWhereItWasPut) {
    const Picture shot = render(sample());

    // Colours are packed into 24 bits without alpha. Steps of 3 take 360 by 640 samples, enough to
    // tell a varied screen from a blank one without reading two million pixels.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < shot.height; y += 3)
        for (int x = 0; x < shot.width; x += 3) {
            const Color c = pixel(shot, x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 50u) << "the screenshot is nearly blank";

    EXPECT_TRUE(near(pixel(shot, 5, 5), kCanvasBackground, 0));
    // x = 110 lies between the panel's edge at 90 and the text rect's start at 130, so no letter
    // can disturb the exact match.
    EXPECT_TRUE(near(pixel(shot, 110, 520), kWhite, 0)) << pixel(shot, 110, 520);
    // The corner's arc is centred on (130, 300) with radius 40. This pixel is 30 from the centre
    // and so inside, while (91, 261) is about 55 away and so outside.
    EXPECT_TRUE(near(pixel(shot, 100, 300), kWhite, 0)) << "inside the rounded corner";
    EXPECT_TRUE(near(pixel(shot, 91, 261), kCanvasBackground, 2)) << "the corner is round, not square";

    // The sprite spans x 90 to 290 and changes colour at 190. Both samples keep well away from
    // that line, where scaling may mix the halves.
    EXPECT_TRUE(near(pixel(shot, 120, 940), kWhite)) << pixel(shot, 120, 940);
    EXPECT_TRUE(near(pixel(shot, 260, 940), kStarYellow)) << pixel(shot, 260, 940);

    // Each source pixel covers a 100 by 100 block. The samples sit about 10 px from the outer
    // corners, far from the middle, where smooth scaling would mix neighbours.
    EXPECT_TRUE(near(pixel(shot, 350, 850), {255, 0, 0, 255})) << pixel(shot, 350, 850);
    EXPECT_TRUE(near(pixel(shot, 530, 850), {0, 255, 0, 255})) << pixel(shot, 530, 850);
    EXPECT_TRUE(near(pixel(shot, 350, 1030), {0, 0, 255, 255})) << pixel(shot, 350, 1030);
    EXPECT_TRUE(near(pixel(shot, 530, 1030), kWhite)) << pixel(shot, 530, 1030);

    const Ink placeholder = inkIn(shot, {590, 840, 200, 200}, kCanvasBackground);
    EXPECT_GT(placeholder.count, 200 * 200 / 2) << "a missing sprite must still show";
    EXPECT_EQ(inkIn(shot, {840, 840, 150, 150}, kCanvasBackground).count, 0)
        << "a broken picture draws nothing";

    // Rows 300 to 740 leave out the 40 px at the top and bottom where the rounded corners let the
    // background in, which would otherwise count as ink.
    const Ink paragraph = inkIn(shot, {90, 300, 900, 440}, kWhite);  // the panel without its corners
    EXPECT_GT(paragraph.count, 2000);
    EXPECT_GE(paragraph.bands, 3) << "the paragraph wraps to the panel";
    EXPECT_GE(paragraph.x0, 130);
    EXPECT_LE(paragraph.x1, 950);

    // The three buttons are 200 px apart, so the same spot is read in each: inside the rounded
    // corner, whose centre is about 18 px away with a radius of 30, and left of the centred label.
    const Color normal = pixel(shot, 110, 1135);
    const Color pressed = pixel(shot, 110, 1335);
    const Color disabled = pixel(shot, 110, 1535);
    EXPECT_TRUE(near(normal, kBlue, 0)) << normal;
    // The expected shades come from effectiveColor itself, so this checks that the renderer
    // applies it, and the probe needs no rect.
    DrawItem probe = panel({}, kBlue, 0, Look::Pressed);
    EXPECT_TRUE(near(pressed, platform::sdl::effectiveColor(probe))) << pressed;
    probe.look = Look::Disabled;
    // A disabled colour is partly transparent, so the canvas shows through and has to be blended
    // in. The pressed one keeps its full alpha and is compared directly.
    EXPECT_TRUE(near(disabled, blend(platform::sdl::effectiveColor(probe), kCanvasBackground))) << disabled;
    EXPECT_LT(pressed.r + pressed.g + pressed.b, normal.r + normal.g + normal.b);
    EXPECT_LT(std::abs(disabled.b - disabled.r), std::abs(normal.b - normal.r) / 2);
    for (int y : {1120, 1320, 1520})
        EXPECT_GT(inkIn(shot, {90, float(y), 900, 160}, pixel(shot, 110, y + 15)).count, 300)
            << "label at " << y;
}

TEST_F(OffscreenRender, PngFileHoldsTheSameScreen) {
    const std::string file = (dir_.path() / "shot.png").string();
    auto err = platform::sdl::renderToPng(sample(), file, options_);
    ASSERT_FALSE(err) << *err;
    // Optional copy for looking at by eye. The variable must name an existing directory, since
    // copy_file throws when it cannot write there.
    if (const char* keep = std::getenv("KVIZ_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / "sdl-sample.png",
                                   std::filesystem::copy_options::overwrite_existing);

    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loaded surface may have another pixel format. RGBA32 fixes the byte order in memory to
    // red, green, blue, alpha, which is what pixel() reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a new surface, so the loaded one can go at once, before the check below
    // can leave the test.
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    Picture back;
    back.width = rgba->w;
    back.height = rgba->h;
    // Copied row by row because a surface's pitch may be larger than width * 4, while Picture has
    // no padding.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        back.rgba.insert(back.rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    EXPECT_EQ(back.width, 1080);
    EXPECT_EQ(back.height, 1920);
    EXPECT_TRUE(near(pixel(back, 110, 520), kWhite, 0));
    EXPECT_TRUE(near(pixel(back, 110, 1135), kBlue, 0));
    EXPECT_TRUE(near(pixel(back, 5, 5), kCanvasBackground, 0));
}

TEST_F(OffscreenRender, ReportsFilesItCannotWrite) {
    // Two ways to fail: no file name at all, and a file in directories that do not exist.
    for (const std::string& path :
         {std::string(), (dir_.path() / "no" / "such" / "dir" / "x.png").string()}) {
        auto err = platform::sdl::renderToPng(sample(), path, options_);
        ASSERT_TRUE(err) << "'" << path << "'";
        EXPECT_FALSE(err->empty());
    }
}

TEST_F(OffscreenRender, WithoutItsFontTheScreenStillDrawsEverythingButText) {
    // options_ belongs to this test's own fixture object, so the missing font directory does not
    // carry over to other tests.
    options_.fontDir = (dir_.path() / "no-fonts").string();
    const Picture shot = render(sample());
    EXPECT_TRUE(near(pixel(shot, 110, 520), kWhite, 0));
    EXPECT_TRUE(near(pixel(shot, 110, 1135), kBlue, 0));
    // With the panel white and the letters gone, nothing in the paragraph's area may differ from
    // white.
    EXPECT_EQ(inkIn(shot, {90, 300, 900, 440}, kWhite).count, 0);
}

TEST_F(OffscreenRender, OffscreenBackendHasNoWindowAndSavesScreenshots) {
    auto backend = platform::sdl::makeSdlOffscreenBackend(options_);
    EXPECT_FALSE(backend->hasWindow());
    EXPECT_TRUE(backend->pollEvents().empty());
    backend->present(sample());
    const auto file = dir_.path() / "b.png";
    EXPECT_FALSE(backend->saveScreenshot(sample(), file.string()));
    // file_size throws if the file is absent, so this also confirms that the false result above
    // went with a written file.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

TEST_F(OffscreenRender, FontsCoverTheLettersOfTheGame) {
    ASSERT_EQ(TTF_Init(), 0);
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        const std::string path = options_.fontDir + "/" + file;
        TTF_Font* font = TTF_OpenFont(path.c_str(), 40);
        ASSERT_NE(font, nullptr) << path;
        // Code points of č, ć, đ, š, ž and their capitals.
        for (Uint32 ch : {0x10Du, 0x107u, 0x111u, 0x161u, 0x17Eu, 0x10Cu, 0x106u, 0x110u, 0x160u, 0x17Du})
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, ch)) << file << " U+" << std::hex << ch;
        TTF_CloseFont(font);
    }
    TTF_Quit();

    // Decoded as UTF-8, the marked letters take the room of their plain forms and carry marks above.
    const Picture shot = render({text({100, 200, 900, 120}, "ČĆĐŠŽ čćđšž", 60, kWhite, TextAlign::Left),
                                 text({100, 400, 900, 120}, "CCDSZ ccdsz", 60, kWhite, TextAlign::Left)});
    // Measured over the canvas's full width rather than the text's rect, so that letters running
    // past the rect are counted too.
    const Ink marked = inkIn(shot, {0, 200, 1080, 120}, kCanvasBackground);
    const Ink plain = inkIn(shot, {0, 400, 1080, 120}, kCanvasBackground);
    ASSERT_GT(plain.count, 0);
    ASSERT_GT(marked.count, 0);
    // The marked text has 11 characters but 21 bytes. Taking each byte for a letter would draw far
    // more glyphs than the plain line has and push the ratio over the limit.
    const double ratio = double(marked.width()) / plain.width();
    EXPECT_GT(ratio, 0.9);
    EXPECT_LT(ratio, 1.15);
    // Subtracting each rect's top makes the two lines comparable; the marks must rise more than 3
    // px above the plain capitals.
    EXPECT_LT(marked.y0 - 200, plain.y0 - 400 - 3) << "the carons and acutes reach above the capitals";
}

TEST_F(OffscreenRender, TextAlignsInItsRectAndCentresVertically) {
    struct Case {
        TextAlign align;
        const char* name;
    } cases[] = {{TextAlign::Left, "left"}, {TextAlign::Center, "center"}, {TextAlign::Right, "right"}};
    // Spans x 100 to 980 and y 600 to 900, so the expected centre is (540, 750).
    const Rect r{100, 600, 880, 300};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole canvas is searched, so text that lands outside its rect is seen. The
        // tolerances below allow for the blank margins that glyphs carry around their ink.
        const Ink ink =
            inkIn(render({text(r, "Kviz", 60, kWhite, c.align)}), {0, 0, 1080, 1920}, kCanvasBackground);
        ASSERT_GT(ink.count, 0);
        if (c.align == TextAlign::Left) {
            EXPECT_NEAR(ink.x0, r.x, 12);
        }
        if (c.align == TextAlign::Center) {
            EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, r.x + r.w / 2, 6);
        }
        if (c.align == TextAlign::Right) {
            EXPECT_NEAR(ink.x1, r.x + r.w, 12);
        }
        EXPECT_NEAR((ink.y0 + ink.y1) / 2.0, r.y + r.h / 2, 15);
    }
    const Ink small = inkIn(render({text(r, "Kviz", 40, kWhite)}), r, kCanvasBackground);
    const Ink large = inkIn(render({text(r, "Kviz", 80, kWhite)}), r, kCanvasBackground);
    // Twice the font size should give about twice the ink height; 0.3 absorbs rounding to whole
    // pixels.
    EXPECT_NEAR(double(large.height()) / small.height(), 2.0, 0.3);
}

TEST_F(OffscreenRender, TextWrapsToItsWidthOnlyWhenAsked) {
    const std::string longText = "Odgovorite na pitanje prije nego što istekne vrijeme na satu";
    const Rect r{340, 400, 400, 1000};
    // Searching the whole canvas lets the bounds below catch a line that sticks out of the rect's
    // 340 to 740.
    const Ink wrapped = inkIn(render({text(r, longText, 40, kWhite)}), {0, 0, 1080, 1920}, kCanvasBackground);
    EXPECT_GE(wrapped.bands, 3);
    EXPECT_GE(wrapped.x0, r.x);
    EXPECT_LE(wrapped.x1, r.x + r.w);

    const Ink single = inkIn(render({text(r, longText, 40, kWhite, TextAlign::Center, false)}),
                             {0, 0, 1080, 1920}, kCanvasBackground);
    EXPECT_EQ(single.bands, 1);
    EXPECT_GT(single.width(), r.w) << "without wrapping the line runs past the rect";
    EXPECT_NEAR((single.x0 + single.x1) / 2.0, r.x + r.w / 2, 8) << "and stays centred";

    // Wrapping is off here as well, so the second band can come only from the newline in the text.
    const Ink lines = inkIn(render({text(r, "Prvi red\nDrugi red", 40, kWhite, TextAlign::Center, false)}),
                            {0, 0, 1080, 1920}, kCanvasBackground);
    EXPECT_EQ(lines.bands, 2);
}

// The answer fields of the games as their scenes lay them out: rectangle on the canvas and font size.
struct Field {
    Rect rect;
    float fontSize = 0;
};

Field fieldOfScene(const std::string& scene, const std::string& name) {
    const auto saved = engine::assetFolders();
    engine::setAssetFolders({KVIZ_ASSETS_DIR});
    Field f;
    const auto layout = engine::readAsset("scenes/" + scene + ".json");
    EXPECT_TRUE(layout) << scene;
    if (layout) {
        EXPECT_EQ(engine::loadLayout(*layout), std::nullopt) << scene;
        if (engine::Object* o = engine::find(name); o && o->hasText()) {
            f.rect = o->canvasRect();
            f.fontSize = o->text().fontSize;
        } else {
            ADD_FAILURE() << scene << " has no text " << name;
        }
    }
    engine::resetEngine();
    engine::setAssetFolders(saved);
    return f;
}

// Words too wide for their field are drawn whole: the text shrinks until the longest word fits,
// lines break only between words, and what is drawn stays inside the field. A text that wraps onto
// more lines than its field holds shrinks too.
TEST_F(OffscreenRender, LongWordsShrinkToTheirFieldInsteadOfBreaking) {
    struct Case {
        const char* scene;
        const char* field;
        const char* text;
        std::vector<std::string> lines;
        bool wordTooWide;  // else: too many lines at the field's own size
    };
    const Case cases[] = {
        {"Asocijacije_single", "Button_1_text", "POMORANDŽE", {"POMORANDŽE"}, true},
        {"Asocijacije_single", "Button_6_text", "TRADICIONALNA", {"TRADICIONALNA"}, true},
        {"Asocijacije_single", "Button_11_text", "BESTEŽINSKO STANJE", {"BESTEŽINSKO", "STANJE"}, true},
        {"Pitalo_single",
         "Text1",
         "Elektroencefalografija i magnetnorezonantna tomografija",
         {"Elektroencefalografija i", "magnetnorezonantna tomografija"},
         false},
        {"Parovi_single", "Text1-1", "Elektroencefalografija", {"Elektroencefalografija"}, true},
    };
    ASSERT_EQ(TTF_Init(), 0);
    platform::sdl::FontCache fonts(options_.fontDir);
    const platform::sdl::MeasureAt measure = [&](int size, std::string_view s) {
        int w = 0, h = 0;
        TTF_Font* f = fonts.get(size, false);
        return f && TTF_SizeUTF8(f, std::string(s).c_str(), &w, &h) == 0 ? w : 0;
    };
    const platform::sdl::LineSkipAt lineSkip = [&](int size) {
        TTF_Font* f = fonts.get(size, false);
        return f ? TTF_FontLineSkip(f) : size;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.field + " " + c.text);
        const Field f = fieldOfScene(c.scene, c.field);
        ASSERT_GT(f.fontSize, 0);
        const int size = static_cast<int>(f.fontSize);
        int widest = 0;
        std::istringstream words(c.text);
        for (std::string w; words >> w;) widest = std::max(widest, measure(size, w));
        if (c.wordTooWide) {
            ASSERT_GT(widest, f.rect.w) << "the case needs a word wider than its field";
        } else {
            ASSERT_GT(platform::sdl::layoutLines(
                          c.text, static_cast<int>(f.rect.w), true,
                          [&](std::string_view s) {
                              return measure(size, s);
                          }).size() *
                          lineSkip(size),
                      f.rect.h)
                << "the case needs more lines than its field holds";
        }

        // The lines as laid out with the game's font: whole words, each inside the field.
        const auto fitted = platform::sdl::fitLines(
            c.text, static_cast<int>(f.rect.w), static_cast<int>(f.rect.h), true, size, measure, lineSkip);
        EXPECT_EQ(fitted.lines, c.lines);
        EXPECT_LT(fitted.pixelSize, size);
        for (const auto& line : fitted.lines) EXPECT_LE(measure(fitted.pixelSize, line), f.rect.w) << line;

        // And as drawn.
        const Ink ink =
            inkIn(render({text(f.rect, c.text, f.fontSize, kWhite)}), {0, 0, 1080, 1920}, kCanvasBackground);
        ASSERT_GT(ink.count, 0);
        EXPECT_GE(ink.x0, f.rect.x);
        EXPECT_LE(ink.x1, f.rect.x + f.rect.w);
        EXPECT_GE(ink.y0, f.rect.y);
        EXPECT_LE(ink.y1, f.rect.y + f.rect.h);
        EXPECT_LE(ink.height(), static_cast<int>(c.lines.size()) * lineSkip(size))
            << "more lines than whole words make";
    }
}

TEST_F(OffscreenRender, CachedTexturesFollowTheItems) {
    // The software renderer draws straight into this surface, so its pixels can be read after each
    // frame.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(TTF_Init(), 0);
    auto at = [&](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return Color{p[0], p[1], p[2], p[3]};
    };
    {
        // One drawer serves all the frames below, so whatever it caches carries over from one to
        // the next. The inner scope ends its life before TTF_Quit and before the renderer it uses
        // is destroyed.
        platform::sdl::DrawListRenderer drawer(renderer, options_);
        auto solid = [](Color c) {
            auto p = std::make_shared<Picture>();
            p->width = p->height = 1;
            p->rgba = {c.r, c.g, c.b, c.a};
            return p;
        };
        // A cache that went by the picture's address alone could show red again in the second
        // round, when a new picture is given the freed address.
        for (Color c : {Color{255, 0, 0, 255}, Color{0, 255, 0, 255}, Color{0, 0, 255, 255}}) {
            DrawItem d = panel({100, 100, 100, 100}, kWhite);
            d.picture = solid(c);  // each picture dies after its frame; its address may come back
            drawer.draw({d}, 1080, 1920);
            EXPECT_TRUE(near(at(150, 150), c)) << at(150, 150) << " wanted " << c;
        }
        // Same text in another colour, then another text in the same place.
        auto snapshot = [&] {
            // A copy is needed because the next draw overwrites the surface, and it lets inkIn and
            // pixel work on the frame.
            Picture p;
            p.width = 1080;
            p.height = 1920;
            for (int y = 0; y < 1920; ++y) {
                const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
                p.rgba.insert(p.rgba.end(), row, row + 1080 * 4);
            }
            return p;
        };
        const Rect r{0, 300, 1080, 200};
        drawer.draw({text(r, "8", 150, {255, 0, 0, 255})}, 1080, 1920);
        const Ink eight = inkIn(snapshot(), r, kCanvasBackground);
        ASSERT_GT(eight.count, 0);
        drawer.draw({text(r, "8", 150, {0, 255, 0, 255})}, 1080, 1920);
        const Picture green = snapshot();
        // The shape is the same, so the amount of ink should be too. The fifth allows for edge
        // pixels that cross inkIn's threshold differently in another colour.
        EXPECT_NEAR(inkIn(green, r, kCanvasBackground).count, eight.count, eight.count / 5);
        // Middle column, 3 px below the top edge: inside the upper stroke of the 8. A texture
        // reused from the red frame would fail here.
        const Color top = pixel(green, (eight.x0 + eight.x1) / 2, eight.y0 + 3);
        EXPECT_GT(top.g, 200) << top;
        EXPECT_LT(top.r, 60) << top;
        drawer.draw({text(r, "1", 150, {0, 255, 0, 255})}, 1080, 1920);
        // A 1 covers much less than an 8, so a count near the old one would mean that the cached
        // text was not replaced.
        EXPECT_LT(inkIn(snapshot(), r, kCanvasBackground).count, eight.count * 3 / 4) << "still shows the 8";
    }
    TTF_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace

namespace {

// The window draws through the same renderer at its own size: the canvas scaled and centred.
TEST(LetterboxedDrawing, ScalesTheCanvasIntoTheOutputBetweenBars) {
    kviz_test::useHeadlessSdl();
    struct Case {
        int w, h;
    } cases[] = {{1000, 1000}, {540, 1200}, {1920, 1080}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        {
            platform::sdl::DrawListRenderer drawer(renderer, {});
            // A red square in the canvas's top-left quarter, and an item that pokes out of the canvas.
            drawer.draw({panel({0, 0, 540, 960}, {255, 0, 0, 255}), panel({-500, 1700, 3000, 400}, kWhite)},
                        c.w, c.h);
        }
        Picture p;
        p.width = c.w;
        p.height = c.h;
        for (int y = 0; y < c.h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
            p.rgba.insert(p.rgba.end(), row, row + c.w * 4);
        }
        const auto box = platform::sdl::fitCanvas(c.w, c.h);
        // Takes canvas coordinates, so the same three points can be checked at any output size.
        auto at = [&](float cx, float cy) {
            const auto w = platform::sdl::canvasToWindow(box, cx, cy);
            return pixel(p, int(w.x), int(w.y));
        };
        EXPECT_TRUE(near(at(270, 480), {255, 0, 0, 255})) << at(270, 480);
        EXPECT_TRUE(near(at(800, 480), kCanvasBackground)) << at(800, 480);
        EXPECT_TRUE(near(at(800, 1800), kWhite)) << at(800, 1800);
        // Outside the canvas only the bars show, even where an item reaches past the edge.
        if (box.offsetX >= 2) {
            // Canvas row 1800 runs through the white item, so without clipping this pixel would be
            // white.
            EXPECT_TRUE(
                near(pixel(p, 0, int(box.offsetY + 1800 * box.scale)), platform::sdl::kLetterboxBars));
            EXPECT_TRUE(near(pixel(p, c.w - 1, c.h / 2), platform::sdl::kLetterboxBars));
        }
        if (box.offsetY >= 2) {
            EXPECT_TRUE(near(pixel(p, c.w / 2, 0), platform::sdl::kLetterboxBars));
            EXPECT_TRUE(near(pixel(p, c.w / 2, c.h - 1), platform::sdl::kLetterboxBars));
        }
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
}

}  // namespace
