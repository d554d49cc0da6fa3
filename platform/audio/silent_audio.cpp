/*
 * Keeps a mixer's bookkeeping without a device: play() appends a channel and hands out its index,
 * and the later calls look that index up to change or read its state. The calls that play, load,
 * stop or set a volume also append to one log, even when the clip is missing or the handle
 * unknown. The log holds the volume as passed, while the channel and music state hold it clamped.
 */
#include "platform/audio/silent_audio.hpp"

#include <algorithm>
#include <memory>

namespace platform {

namespace {
float clampVolume(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

bool SilentAudio::isMissing(const std::string& clip) const {
    // An empty name counts as missing, which also keeps music_ from being set to "", the value
    // that means no music.
    return clip.empty() || std::find(missing_.begin(), missing_.end(), clip) != missing_.end();
}

// The pointer goes into channels_, so it must not be kept across a play(), whose push_back may
// move the elements.
SilentAudio::Channel* SilentAudio::find(int handle) {
    if (handle < 0 || handle >= static_cast<int>(channels_.size())) return nullptr;
    return &channels_[static_cast<std::size_t>(handle)];
}

int SilentAudio::play(const std::string& clip, bool loop, float volume) {
    int handle = -1;
    if (!isMissing(clip)) {
        // The size before the push is the new index: with two channels present, the next handle is
        // 2.
        handle = static_cast<int>(channels_.size());
        channels_.push_back(Channel{clip, loop, clampVolume(volume), true});
    }
    calls_.push_back({AudioCall::Op::Play, clip, handle, loop, volume});
    return handle;
}

void SilentAudio::setVolume(int channel, float volume) {
    calls_.push_back({AudioCall::Op::SetVolume, "", channel, false, volume});
    if (Channel* c = find(channel)) c->volume = clampVolume(volume);
}

void SilentAudio::stop(int channel) {
    calls_.push_back({AudioCall::Op::Stop, "", channel, false, 0});
    if (Channel* c = find(channel)) c->playing = false;
}

void SilentAudio::stopAll() {
    calls_.push_back({AudioCall::Op::StopAll, "", -1, false, 0});
    for (Channel& c : channels_) c.playing = false;
}

bool SilentAudio::isPlaying(int channel) const {
    auto c = this->channel(channel);
    return c && c->playing;
}

void SilentAudio::playMusic(const std::string& clip, float volume) {
    calls_.push_back({AudioCall::Op::PlayMusic, clip, -1, true, volume});
    // A missing clip leaves the music already playing, and its volume, as they were.
    if (isMissing(clip)) return;
    music_ = clip;
    musicVolume_ = clampVolume(volume);
}

void SilentAudio::stopMusic() {
    calls_.push_back({AudioCall::Op::StopMusic, "", -1, false, 0});
    music_.clear();
}

bool SilentAudio::isMusicPlaying() const {
    return !music_.empty();
}

int SilentAudio::loadLowLatency(const std::string& clip) {
    int id = -1;
    if (!isMissing(clip)) {
        auto it = std::find(lowLatency_.begin(), lowLatency_.end(), clip);
        // Taken before push_back, which may invalidate the iterator. For a new clip the distance
        // equals the old size, its index after the push; a repeated clip gets its first ID back.
        id = static_cast<int>(it - lowLatency_.begin());
        if (it == lowLatency_.end()) lowLatency_.push_back(clip);
    }
    calls_.push_back({AudioCall::Op::LoadLowLatency, clip, id, false, 0});
    return id;
}

void SilentAudio::playLowLatency(int id, float volume) {
    std::string clip;
    if (id >= 0 && id < static_cast<int>(lowLatency_.size()))
        clip = lowLatency_[static_cast<std::size_t>(id)];
    calls_.push_back({AudioCall::Op::PlayLowLatency, clip, id, false, volume});
}

int SilentAudio::count(AudioCall::Op op, const std::string& clip) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const AudioCall& c) {
        // An empty clip name matches every call of that kind.
        return c.op == op && (clip.empty() || c.clip == clip);
    }));
}

std::optional<SilentAudio::Channel> SilentAudio::channel(int handle) const {
    if (handle < 0 || handle >= static_cast<int>(channels_.size())) return std::nullopt;
    return channels_[static_cast<std::size_t>(handle)];
}

std::vector<std::string> SilentAudio::playingClips() const {
    std::vector<std::string> out;
    for (const Channel& c : channels_)
        if (c.playing) out.push_back(c.clip);
    return out;
}

void SilentAudio::finishOneShots() {
    for (Channel& c : channels_)
        if (!c.loop) c.playing = false;
}

SilentAudio& installSilentAudio() {
    auto silent = std::make_unique<SilentAudio>();
    // The reference is taken before the move empties the pointer; the caller does not own the
    // object.
    SilentAudio& ref = *silent;
    setAudio(std::move(silent));
    return ref;
}

}  // namespace platform
