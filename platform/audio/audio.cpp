#include "platform/audio/audio.hpp"

#include "platform/audio/silent_audio.hpp"
#include "platform/service/service_slot.hpp"

namespace platform {

Audio& audio() {
    return ServiceSlot<Audio, SilentAudio>::get();
}

// Passing nothing puts a fresh silent recorder back, so audio() always has a service.
void setAudio(std::unique_ptr<Audio> backend) {
    ServiceSlot<Audio, SilentAudio>::set(std::move(backend));
}

}  // namespace platform
