/*
 * Renders a draw list into a temporary surface with SDL's software renderer, then either copies
 * the pixels out or writes them as a PNG. Both ways share one helper that sets up, draws and
 * cleans up, and takes the last step as a callable. The windowless back end takes its screenshots
 * through the PNG path.
 */
#include "platform/sdl/offscreen_renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/sdl/draw_list_renderer.hpp"
#include "platform/sdl/sdl_libraries.hpp"

namespace platform::sdl {

namespace {

constexpr int kWidth = static_cast<int>(engine::kCanvasWidth);
constexpr int kHeight = static_cast<int>(engine::kCanvasHeight);

// Draws into a fresh canvas-sized surface and hands it to use(); screenshots are rare, so nothing
// is kept between calls.
template <typename Use>
std::optional<std::string> withRenderedSurface(const engine::DrawList& items, const DrawOptions& options,
                                               Use use) {
    std::string error;
    // Held until the function returns, so the libraries outlast the surface and renderer made
    // below.
    auto libraries = SdlLibraries::open(0, error);
    if (!libraries) return error;
    // RGBA32 means bytes in the order R, G, B, A on any machine, which lets renderToPicture copy
    // rows unchanged.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return std::string("cannot make a drawing surface: ") + SDL_GetError();
    std::optional<std::string> result;
    if (SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface)) {
        {
            // The inner block ends the drawer's life before the renderer it draws with is
            // destroyed.
            DrawListRenderer drawer(renderer, options);
            drawer.draw(items, kWidth, kHeight);
            // SDL may queue draw commands; presenting runs them, so the surface holds the finished
            // image before use() reads it.
            SDL_RenderPresent(renderer);
        }
        SDL_DestroyRenderer(renderer);
        // The surface is separate from the renderer and still valid here, but only until use()
        // returns.
        result = use(surface);
    } else {
        result = std::string("cannot make a software renderer: ") + SDL_GetError();
    }
    SDL_FreeSurface(surface);
    return result;
}

class OffscreenBackend final : public engine::Backend {
public:
    explicit OffscreenBackend(DrawOptions options) : options_(std::move(options)) {}
    std::vector<engine::InputEvent> pollEvents() override { return {}; }
    void present(const engine::DrawList&) override {}
    // Draws the list passed in, since present() remembers no frame.
    std::optional<std::string> saveScreenshot(const engine::DrawList& items,
                                              const std::string& path) override {
        return renderToPng(items, path, options_);
    }
    bool hasWindow() const override { return false; }

private:
    DrawOptions options_;
};

}  // namespace

std::optional<std::string> renderToPicture(const engine::DrawList& items, platform::Picture& out,
                                           const DrawOptions& options) {
    return withRenderedSurface(items, options, [&](SDL_Surface* s) -> std::optional<std::string> {
        // Reached only after a successful render, so on an error out keeps its old contents.
        out.width = s->w;
        out.height = s->h;
        out.rgba.resize(static_cast<std::size_t>(s->w) * s->h * 4);
        SDL_LockSurface(s);
        // Copied row by row because the surface's pitch may be larger than width * 4, while
        // out.rgba is tightly packed.
        for (int y = 0; y < s->h; ++y)
            std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * s->w * 4,
                        static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                        static_cast<std::size_t>(s->w) * 4);
        SDL_UnlockSurface(s);
        return std::nullopt;
    });
}

std::optional<std::string> renderToPng(const engine::DrawList& items, const std::string& path,
                                       const DrawOptions& options) {
    // Checked first, so an empty path costs no rendering.
    if (path.empty()) return std::string("no file name for the screenshot");
    return withRenderedSurface(items, options, [&](SDL_Surface* s) -> std::optional<std::string> {
        if (IMG_SavePNG(s, path.c_str()) != 0) return "cannot write " + path + ": " + IMG_GetError();
        return std::nullopt;
    });
}

std::unique_ptr<engine::Backend> makeSdlOffscreenBackend(DrawOptions options) {
    return std::make_unique<OffscreenBackend>(std::move(options));
}

}  // namespace platform::sdl
