#pragma once
// Sound through SDL2_mixer: clips from <assets>/sounds/<name>.wav or .ogg, each play on a free
// mixer channel with its own volume, music in a loop, and the key click from a pre-loaded chunk on
// channels kept for it so it never waits for a free one.
//
// play() returns a handle rather than the raw mixer channel: a channel is reused once its clip has
// ended, and a late stop() or setVolume() for the old clip must not touch the new one.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"

namespace platform::sdl {

struct AudioOptions {
    std::vector<std::string> assetDirs;  // searched in order for sounds/<clip>
    int channels = 16;
    int bufferSamples = 512;  // small, for a click that follows the key at once
};

// The SDL2_mixer service, or null with the reason when no audio device opens.
std::unique_ptr<platform::Audio> makeSdlMixerAudio(const AudioOptions& options, std::string& error);

// Installs the SDL2_mixer service as platform::audio(); without an audio device, installs the
// silent back end and logs one line. Returns true when real sound is on.
bool installSdlAudio(const AudioOptions& options);

}  // namespace platform::sdl
