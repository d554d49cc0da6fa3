/*
 * Pushed input waits until a poll takes all of it, and presenting copies the newest draw list and
 * counts it instead of drawing.
 */
#include "platform/engine/headless_backend.hpp"

namespace engine {

std::vector<InputEvent> HeadlessBackend::pollEvents() {
    std::vector<InputEvent> out;
    out.swap(events_);
    return out;
}

void HeadlessBackend::present(const DrawList& items) {
    last_ = items;
    ++presented_;
}

std::optional<std::string> HeadlessBackend::saveScreenshot(const DrawList& items, const std::string& path) {
    if (!renderer_) return std::string("no renderer");
    return renderer_(items, path);
}

}  // namespace engine
