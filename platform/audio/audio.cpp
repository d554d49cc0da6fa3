#include "platform/audio/audio.hpp"

#include "platform/audio/silent_audio.hpp"

namespace platform {

namespace {
std::unique_ptr<Audio>& current() {
    static std::unique_ptr<Audio> backend = std::make_unique<SilentAudio>();
    return backend;
}
}  // namespace

Audio& audio() {
    return *current();
}

// Passing nothing puts a fresh silent recorder back, so audio() always has a service.
void setAudio(std::unique_ptr<Audio> backend) {
    current() = backend ? std::move(backend) : std::make_unique<SilentAudio>();
}

}  // namespace platform
