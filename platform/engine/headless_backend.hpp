#pragma once
// The back end with no window: draws nothing, reports the input handed to it and lends its
// screenshots to a renderer set from outside (the offscreen SDL renderer), if any.

#include <functional>
#include <vector>

#include "platform/engine/backend.hpp"

namespace engine {

class HeadlessBackend : public Backend {
public:
    using Renderer = std::function<std::optional<std::string>(const DrawList&, const std::string& path)>;

    explicit HeadlessBackend(Renderer renderer = {}) : renderer_(std::move(renderer)) {}
    void setRenderer(Renderer renderer) { renderer_ = std::move(renderer); }
    void push(const InputEvent& event) { events_.push_back(event); }

    std::vector<InputEvent> pollEvents() override;
    void present(const DrawList& items) override;
    std::optional<std::string> saveScreenshot(const DrawList& items, const std::string& path) override;
    bool hasWindow() const override { return false; }

    // The last list presented (tests look at what would have been drawn).
    const DrawList& lastFrame() const { return last_; }
    int framesPresented() const { return presented_; }

private:
    Renderer renderer_;
    std::vector<InputEvent> events_;
    DrawList last_;
    int presented_ = 0;
};

}  // namespace engine
