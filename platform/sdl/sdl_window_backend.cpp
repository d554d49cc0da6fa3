/*
 * Runs the game window on SDL: it opens the window and renderer, turns SDL events into engine
 * input and shows draw lists. pollEvents() empties SDL's queue through translate(), which also
 * tracks the pause state and marks the size as changed; the same poll later writes that size to
 * disk once it has settled. present() passes the items to the drawer and shows the result only if
 * something changed, so events that can spoil the window's pixels must make the drawer forget its
 * last frame. Mouse input is mapped with the window size, drawing with the renderer's output size.
 */
#include "platform/sdl/sdl_window_backend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sdl/draw_list_renderer.hpp"
#include "platform/sdl/graphics_driver_pin.hpp"
#include "platform/sdl/offscreen_renderer.hpp"
#include "platform/sdl/sdl_libraries.hpp"

namespace platform::sdl {

namespace {

constexpr std::uint64_t kSaveSizeAfterMs = 500;  // a drag sends many sizes; keep only where it stops

// Takes nine tenths of the usable height, capped at the canvas height, and derives the width from
// the canvas proportions. A usable height of 1000 gives at most 900. If the display cannot be
// queried the height stays 960, and it does not drop below 200 * 16 / 9 = 355.
WindowSize fitScreen() {
    SDL_Rect usable{0, 0, 0, 0};
    int h = 960;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        h = std::min(static_cast<int>(engine::kCanvasHeight), usable.h * 9 / 10);
    h = std::max(h, kMinWindowSide * 16 / 9);
    return {static_cast<int>(std::lround(h * engine::kCanvasWidth / engine::kCanvasHeight)), h};
}

}  // namespace

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<SdlWindowBackend> self(new SdlWindowBackend());
    self->options_ = options;
    // The first click on a window that is not in front should still press the button under it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    self->libraries_ = SdlLibraries::open(SDL_INIT_VIDEO | SDL_INIT_EVENTS, error);
    if (!self->libraries_) return nullptr;

    // A remembered size wins over the one in the options, and the screen is measured only when
    // neither gives a usable size.
    WindowSize size = options.size;
    if (auto remembered = loadWindowSize(options.dataDir)) size = *remembered;
    if (size.width <= 0 || size.height <= 0) size = fitScreen();
    // Counting the starting size as saved means a window that is never resized writes no file.
    self->savedSize_ = size;

    self->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!self->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // 200 * 9 / 16 is 112.5, which integer division cuts to 112; the + 1 rounds it up, for a
    // minimum of 113 by 200.
    SDL_SetWindowMinimumSize(self->window_, kMinWindowSide * 9 / 16 + 1, kMinWindowSide);

    // Acceleration is tried first; the software renderer is the fallback, so a machine without a
    // usable graphics driver can still show the game.
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    self->renderer_ = SDL_CreateRenderer(self->window_, -1, flags);
    if (!self->renderer_) self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!self->renderer_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    pinGraphicsDriverForLeakCheck();
    SDL_StartTextInput();
    // SDL's software renderer draws into the window's own surface, which keeps its pixels from
    // frame to frame; other renderers may hand back any buffer, so they redraw every change whole.
    SDL_RendererInfo info{};
    self->keepsPixels_ =
        SDL_GetRendererInfo(self->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    self->drawer_ = std::make_unique<DrawListRenderer>(self->renderer_, options.draw, self->keepsPixels_);
    return self;
}

// The size is read while the window still exists. The drawer was built on the renderer and the
// renderer on the window, so they go in that order; libraries_ is a member and is released after
// this body, which keeps SDL open until then. A failed open() also ends here, hence the null
// checks.
SdlWindowBackend::~SdlWindowBackend() {
    if (window_) rememberSize(true);
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

// Uses window coordinates, as mouse events do. On a high-DPI display the output size in present()
// can be larger, for example 800 pixels across for a window 400 wide.
Letterbox SdlWindowBackend::inputLetterbox() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return fitCanvas(w, h);
}

// The size check runs on every poll, even one without events, because the wait after a resize ends
// with no event to announce it.
std::vector<engine::InputEvent> SdlWindowBackend::pollEvents() {
    std::vector<engine::InputEvent> out;
    SDL_Event event;
    while (SDL_PollEvent(&event)) translate(event, out);
    rememberSize(false);
    return out;
}

void SdlWindowBackend::translate(const SDL_Event& event, std::vector<engine::InputEvent>& out) {
    using Kind = engine::InputEvent::Kind;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT) break;
            const Point p = windowToCanvas(inputLetterbox(), static_cast<float>(event.button.x),
                                           static_cast<float>(event.button.y));
            out.push_back(
                {event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp, p.x, p.y});
            break;
        }
        case SDL_KEYDOWN:
            switch (event.key.keysym.scancode) {
                case SDL_SCANCODE_ESCAPE:
                case SDL_SCANCODE_AC_BACK:
                    if (!event.key.repeat) out.push_back({Kind::Back});
                    break;
                case SDL_SCANCODE_BACKSPACE:  // held down, it deletes on, as in a text field
                    out.push_back({Kind::Key, 0, 0, "Backspace"});
                    break;
                case SDL_SCANCODE_RETURN:
                case SDL_SCANCODE_KP_ENTER:
                    if (!event.key.repeat) out.push_back({Kind::Key, 0, 0, "Enter"});
                    break;
                // Other keys are ignored here because their characters arrive as SDL_TEXTINPUT;
                // reporting both would enter each letter twice.
                default:
                    break;
            }
            break;
        case SDL_TEXTINPUT:  // letters as the keyboard layout makes them, "š" included
            out.push_back({Kind::Text, 0, 0, event.text.text});
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // Minimising and going to the background share paused_, so if both are reported
                // the engine still gets a single Pause, and a single Resume afterwards.
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!paused_) out.push_back({Kind::Pause});
                    paused_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    drawer_->forgetDrawnFrame();
                    if (paused_) out.push_back({Kind::Resume});
                    paused_ = false;
                    break;
                // The window's pixels may be gone although the draw list is unchanged, and
                // present() skips a frame like the last one.
                case SDL_WINDOWEVENT_EXPOSED:
                    drawer_->forgetDrawnFrame();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    drawer_->forgetDrawnFrame();
                    sizeDirty_ = true;
                    sizeChangedAt_ = SDL_GetTicks64();
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (!paused_) out.push_back({Kind::Pause});
            paused_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (paused_) out.push_back({Kind::Resume});
            paused_ = false;
            break;
        case SDL_QUIT:
            out.push_back({Kind::Quit});
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            drawer_->forgetDrawnFrame();
            break;
        default:
            break;
    }
}

// Without now, it waits until the size has been still for 500 ms: with changes at 1000 and 1200
// ms, the first poll from 1700 ms on saves. With now, used on closing, it skips the wait.
void SdlWindowBackend::rememberSize(bool now) {
    if (options_.dataDir.empty()) return;
    if (!now && (!sizeDirty_ || SDL_GetTicks64() - sizeChangedAt_ < kSaveSizeAfterMs)) return;
    // Cleared before the checks below, so a size that is refused or fails to save is not tried
    // again on every poll, only after another resize or on closing.
    sizeDirty_ = false;
    // A minimised window reports sizes that are no use on the next start.
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    WindowSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    // The size goes through the same parser that reads the file, so nothing is written that the
    // next start would reject.
    if (size == savedSize_ ||
        !parseWindowSize(std::to_string(size.width) + " " + std::to_string(size.height)))
        return;
    if (auto err = saveWindowSize(options_.dataDir, size))
        std::fprintf(stderr, "kviz: window size not remembered: %s\n", err->c_str());
    else
        savedSize_ = size;
}

void SdlWindowBackend::present(const engine::DrawList& items) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    // A frame like the last one is not drawn or shown again: a still screen costs no drawing.
    if (!drawer_->drawChanges(items, w, h, &changed_)) return;
    if (!keepsPixels_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // The software renderer draws into the window's surface; showing only the changed parts of
    // it spares copying the whole window to the display every frame.
    SDL_RenderFlush(renderer_);
    std::vector<SDL_Rect> rects;
    for (const PixelRect& r : changed_) rects.push_back({r.x, r.y, r.w, r.h});
    // With no rectangles to show, or when the partial update fails, the whole frame is presented
    // instead.
    if (rects.empty() ||
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0)
        SDL_RenderPresent(renderer_);
}

// Draws the items afresh offscreen instead of reading the window back, with the same draw options.
std::optional<std::string> SdlWindowBackend::saveScreenshot(const engine::DrawList& items,
                                                            const std::string& path) {
    return renderToPng(items, path, options_.draw);
}

std::unique_ptr<engine::Backend> makeSdlWindowBackend(const WindowOptions& options, std::string* error) {
    std::string reason;
    auto backend = SdlWindowBackend::open(options, reason);
    if (!backend && error) *error = reason;
    return backend;
}

}  // namespace platform::sdl
