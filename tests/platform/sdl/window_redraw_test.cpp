// The window draws only what changed since its last frame, and nothing for a still screen, with
// the same pixels a full redraw gives.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/sdl/draw_list_renderer.hpp"
#include "platform/sdl/sdl_libraries.hpp"
#include "platform/sdl/sdl_window_backend.hpp"
#include "tests/platform/sdl/sdl_test_support.hpp"

namespace {

using engine::Color;
using engine::DrawItem;
using engine::DrawList;
using platform::sdl::DrawListRenderer;

// Leaves the item's kind at its default; sprite builds on this and differs just by naming an
// image.
DrawItem panel(engine::Rect r, Color c, float radius = 0) {
    DrawItem d;
    d.rect = r;
    d.color = c;
    d.cornerRadius = radius;
    return d;
}

DrawItem sprite(engine::Rect r, const std::string& name, Color tint = {255, 255, 255, 255}) {
    DrawItem d = panel(r, tint);
    d.sprite = name;
    return d;
}

DrawItem label(engine::Rect r, const std::string& s, float size = 60) {
    DrawItem d;
    d.kind = DrawItem::Kind::Text;
    d.rect = r;
    d.text = s;
    d.fontSize = size;
    d.color = {50, 50, 50, 255};
    return d;
}

// A screen like the hub's: panels, scaled sprites, a picture, texts that overflow their rects.
DrawList screen() {
    auto pic = std::make_shared<platform::Picture>();
    // Two by two pixels at four bytes each need exactly the 16 values given below.
    pic->width = pic->height = 2;
    pic->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    DrawItem avatar = panel({60, 60, 300, 300}, {255, 255, 255, 255});
    avatar.picture = pic;
    return {
        panel({40, 40, 1000, 500}, {255, 255, 255, 255}, 30),
        avatar,
        label({400, 100, 600, 80}, "Ana Anić"),
        sprite({100, 700, 880, 200}, "dugme"),
        label({100, 700, 880, 200}, "Jedan igrač", 72),
        sprite({100, 950, 880, 200}, "dugme", {200, 230, 255, 255}),
        label({100, 950, 880, 200}, "Dva igrača", 72),
        label({300, 1300, 200, 40}, "Tekst veći od svog mjesta, u tri reda", 56),
        panel({0, 1700, 1080, 220}, {0, 0, 0, 160}),
    };
}

// Pairs a memory surface with a software renderer that draws into it, so tests can read the pixels
// directly. It owns both handles and is passed by reference.
struct Surface {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Surface(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // A failed step leaves a null renderer, which the test that compares frames asserts on
        // before drawing.
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~Surface() {
        // The renderer goes first because it still refers to the surface.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // Offset of the first differing pixel, or -1.
    long firstDifference(const Surface& o) const {
        // Both surfaces must have the same size. Rows of 32-bit pixels lie back to back, so one
        // index walks the whole image, and the mask leaves alpha out of the comparison. In a 540
        // wide image, offset 488715 means x 15, y 905.
        const auto* a = static_cast<const std::uint32_t*>(surface->pixels);
        const auto* b = static_cast<const std::uint32_t*>(o.surface->pixels);
        for (long i = 0; i < static_cast<long>(surface->w) * surface->h; ++i)
            if ((a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF)) return i;
        return -1;
    }
};

class WindowRedraw : public testing::Test {
protected:
    void SetUp() override {
        // Runs before the video subsystem is opened, because SDL picks its driver at that moment.
        kviz_test::useHeadlessSdl();
        std::string error;
        libraries_ = platform::sdl::SdlLibraries::open(SDL_INIT_VIDEO, error);
        ASSERT_TRUE(libraries_) << error;
        // The sprite that screen() names is written into the folder given as the asset directory,
        // so the renderer has a real image to find.
        kviz_test::writeSprite(dir_.path(), "dugme", {240, 240, 250, 255}, {30, 120, 220, 200});
        options_.assetDirs = {dir_.str()};
    }

    test_support::TempDir dir_{"kviz-redraw-test"};
    platform::sdl::DrawOptions options_;
    // Declared last and so destroyed first, after the test body's own surfaces and renderers are
    // gone.
    std::unique_ptr<platform::sdl::SdlLibraries> libraries_;
};

TEST_F(WindowRedraw, ChangesRedrawnInPlaceGiveTheSamePixelsAsWholeFrames) {
    // Each step changes the screen as scenes do; after each, the frame drawn from its changes
    // must equal the same frame drawn whole.
    const std::vector<std::function<void(DrawList&)>> steps = {
        [](DrawList&) {},
        [](DrawList& l) { l[2].text = "Ana Anić 2"; },
        [](DrawList& l) { l[3].look = engine::Look::Pressed; },
        [](DrawList& l) { l[3].look = engine::Look::Normal; },
        [](DrawList& l) {
            // The dialog spans x 140 to 940 and y 400 to 1100, covering parts of both buttons.
            // When a later step erases it with its text, the items underneath have to be drawn
            // again.
            l.push_back(panel({140, 400, 800, 700}, {255, 255, 255, 255}, 40));
        },  // a dialog
        [](DrawList& l) {
            l.push_back(label({140, 400, 800, 700}, "Da li želite izaći?"));
        },
        [](DrawList& l) { l.erase(l.end() - 2, l.end()); },
        [](DrawList& l) { l[7].rect.y += 13.5f; },  // a moving text
        [](DrawList& l) { l[5].opacity = 0.5f; },
        [](DrawList& l) { l.erase(l.begin() + 1); },  // the picture goes
        [](DrawList& l) { l[0].rect.x += 1; },
    };
    // The scales differ in kind: exactly 0.5 without bars, then 1100/1920 = 0.573 with side bars
    // about 40.6 pixels wide, where edges fall between pixels, then 1 to 1.
    for (auto [w, h] : {std::pair{540, 960}, std::pair{700, 1100}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Surface partial(w, h), whole(w, h);
        ASSERT_TRUE(partial.renderer && whole.renderer) << SDL_GetError();
        // Lives through all the steps at one size, because it has to remember the previous frame
        // to work out what changed.
        DrawListRenderer changes(partial.renderer, options_, true);
        DrawList list = screen();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            // Steps build on each other, so their order matters: the indices used after the dialog
            // steps count on the dialog having been erased again.
            steps[i](list);
            changes.drawChanges(list, w, h);
            // A new renderer has no earlier frame to lean on, which makes its output the
            // reference.
            DrawListRenderer fresh(whole.renderer, options_, true);
            fresh.draw(list, w, h);
            EXPECT_EQ(partial.firstDifference(whole), -1);
        }
    }
}

TEST_F(WindowRedraw, OnlyAChangeIsDrawnAndAStillFrameNotAtAll) {
    Surface s(540, 960);
    DrawListRenderer r(s.renderer, options_, true);
    DrawList list = screen();
    // The return value says whether something was drawn; a first frame has nothing to compare with
    // and is drawn.
    EXPECT_TRUE(r.drawChanges(list, 540, 960));
    // A mark where nothing changes: a frame that redraws it would wipe it.
    const SDL_Rect mark{10, 900, 20, 20};
    // Painted straight onto the surface, unknown to the renderer. At scale 0.5 the mark lies
    // inside the bottom panel, which starts at y 850, so drawing the whole frame covers it.
    SDL_FillRect(s.surface, &mark, SDL_MapRGB(s.surface->format, 255, 0, 255));
    EXPECT_FALSE(r.drawChanges(list, 540, 960));
    // This text's rect is x 200 to 500 and y 50 to 90 in the window, far from the mark.
    list[2].text = "Mira";
    EXPECT_TRUE(r.drawChanges(list, 540, 960));
    const auto* px = static_cast<const std::uint32_t*>(s.surface->pixels);
    // Row 905, column 15 is a pixel inside the 20 by 20 mark that starts at 10, 900.
    EXPECT_EQ(px[905 * 540 + 15] & 0xFFFFFF, 0xFF00FFu) << "a changed text redraws only its place";
    r.forgetDrawnFrame();
    EXPECT_TRUE(r.drawChanges(list, 540, 960));
    EXPECT_NE(px[905 * 540 + 15] & 0xFFFFFF, 0xFF00FFu) << "a forgotten frame is drawn whole";
}

TEST_F(WindowRedraw, TheWindowShowsAStillScreenWithoutDrawingItAgain) {
    platform::sdl::WindowOptions options;
    options.size = {540, 960};
    options.draw = options_;
    std::string error;
    auto window = platform::sdl::SdlWindowBackend::open(options, error);
    ASSERT_TRUE(window) << error;
    // Fetches the back end's own renderer, so the mark lands in the same target that present draws
    // to.
    SDL_Renderer* renderer = SDL_GetRenderer(window->window());
    const DrawList list = screen();
    window->present(list);
    SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
    const SDL_Rect mark{10, 900, 20, 20};
    SDL_RenderFillRect(renderer, &mark);
    // Presents an unchanged list, so the mark has to survive.
    window->present(list);
    std::uint32_t seen = 0;
    const SDL_Rect one{15, 905, 1, 1};
    // Reads back a single pixel; the final 4 is the row length in bytes.
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &seen, 4), 0) << SDL_GetError();
    EXPECT_EQ(seen & 0xFFFFFF, 0xFF00FFu) << "the still frame was drawn again";

    // A window that was covered and shown again draws itself whole.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    // The back end learns of the exposure here, so the poll has to come before the next present.
    window->pollEvents();
    window->present(list);
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &seen, 4), 0);
    EXPECT_NE(seen & 0xFFFFFF, 0xFF00FFu);
}

}  // namespace
