#pragma once
// Drawing a draw list without a window: SDL's software renderer on a 1080x1920 surface. Needs no
// display and no video driver, so the headless program and tests on CI can take screenshots.

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/backend.hpp"
#include "platform/base/picture.hpp"
#include "platform/sdl/draw_options.hpp"

namespace platform::sdl {

// Draws the items at canvas size into out; returns an error text, or nothing on success.
std::optional<std::string> renderToPicture(const engine::DrawList& items, platform::Picture& out,
                                           const DrawOptions& options = {});

// Draws the items at canvas size into a PNG file; returns an error text, or nothing on success.
std::optional<std::string> renderToPng(const engine::DrawList& items, const std::string& path,
                                       const DrawOptions& options = {});

// A back end with no window: no input, present() does nothing, screenshots through renderToPng.
std::unique_ptr<engine::Backend> makeSdlOffscreenBackend(DrawOptions options = {});

}  // namespace platform::sdl
