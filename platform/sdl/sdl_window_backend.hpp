#pragma once
// The desktop window: a resizable portrait window showing the canvas letterboxed, mouse clicks
// reported in canvas coordinates, Escape and the Android back key as Back, minimise and restore as
// Pause and Resume, closing as Quit. The window size is remembered in the data folder.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/backend.hpp"
#include "platform/sdl/changed_region.hpp"
#include "platform/sdl/draw_options.hpp"
#include "platform/sdl/letterbox.hpp"
#include "platform/sdl/window_size_file.hpp"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform::sdl {

class SdlLibraries;
class DrawListRenderer;

struct WindowOptions {
    std::string title = "kviz";
    std::string dataDir;  // where the window size is remembered; "" = not remembered
    DrawOptions draw;
    WindowSize size;     // used when nothing is remembered; 0x0 = fit the screen
    bool vsync = false;  // the engine paces frames itself
};

class SdlWindowBackend final : public engine::Backend {
public:
    static std::unique_ptr<SdlWindowBackend> open(const WindowOptions& options, std::string& error);
    ~SdlWindowBackend() override;

    std::vector<engine::InputEvent> pollEvents() override;
    void present(const engine::DrawList& items) override;
    std::optional<std::string> saveScreenshot(const engine::DrawList& items,
                                              const std::string& path) override;
    bool hasWindow() const override { return true; }

    SDL_Window* window() const { return window_; }
    // How a point of the window (in window coordinates, as SDL reports the mouse) maps to the canvas.
    Letterbox inputLetterbox() const;

private:
    SdlWindowBackend() = default;
    void translate(const SDL_Event& event, std::vector<engine::InputEvent>& out);
    void rememberSize(bool now);

    WindowOptions options_;
    std::unique_ptr<SdlLibraries> libraries_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DrawListRenderer> drawer_;
    bool keepsPixels_ = false;        // SDL's software renderer: the window surface keeps each frame
    std::vector<PixelRect> changed_;  // what the last frame drew
    bool paused_ = false;
    bool sizeDirty_ = false;
    std::uint64_t sizeChangedAt_ = 0;
    WindowSize savedSize_;
};

// Opens the game window; null (with the reason in error when given) when there is no display.
std::unique_ptr<engine::Backend> makeSdlWindowBackend(const WindowOptions& options,
                                                      std::string* error = nullptr);

}  // namespace platform::sdl
