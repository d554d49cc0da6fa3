#include "platform/sdl/sdl_mixer_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/audio/silent_audio.hpp"
#include "platform/sdl/draw_options.hpp"

namespace platform::sdl {

namespace {

constexpr int kClickChannels = 2;  // reserved: two clicks in quick succession may overlap
constexpr int kPlayGroup = 1;

// Clamps to 0..1 and scales to SDL_mixer's 0..128, so 0.5 gives 64 and 1.7 gives 128.
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Tries the name as given, then with each known ending; "Key2.ogg" also finds Key2.wav.
std::string findSoundNamed(const std::vector<std::string>& dirs, const std::string& name) {
    std::string path = findAsset(dirs, "sounds", name, {"", ".wav", ".ogg"});
    // Only a known sound ending is stripped, so the dot in a name like "v1.2" stays part of it.
    // The dot > 0 test keeps ".wav" from turning into an empty name.
    const auto dot = name.rfind('.');
    if (path.empty() && dot != std::string::npos && dot > 0) {
        const std::string ext = name.substr(dot);
        if (ext == ".wav" || ext == ".ogg")
            path = findAsset(dirs, "sounds", name.substr(0, dot), {".wav", ".ogg"});
    }
    return path;
}

std::string findSound(const std::vector<std::string>& dirs, const std::string& clip) {
    std::string path = findSoundNamed(dirs, clip);
    // Clips may be named by resource path ("Sound/win"); the files sit flat in sounds/.
    if (path.empty() && clip.find('/') != std::string::npos)
        path = findSoundNamed(dirs, clip.substr(clip.rfind('/') + 1));
    return path;
}

class SdlMixerAudio final : public platform::Audio {
public:
    explicit SdlMixerAudio(AudioOptions options) : options_(std::move(options)) {}

    bool open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("SDL audio: ") + SDL_GetError();
            return false;
        }
        subsystemOpen_ = true;
        // A driver that lists no output device has nothing to open, and opening anyway makes some
        // (ALSA) print a dozen lines of their own on every start. -1 means the driver cannot list
        // its devices, and its default one may still open.
        if (SDL_GetNumAudioDevices(0) == 0) {
            error = std::string("no sound device for the ") + SDL_GetCurrentAudioDriver() + " driver";
            return false;
        }
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, options_.bufferSamples) != 0) {
            error = std::string("SDL_mixer: ") + Mix_GetError();
            return false;
        }
        deviceOpen_ = true;
        const int total = std::max(options_.channels, kClickChannels + 1);
        Mix_AllocateChannels(total);
        Mix_ReserveChannels(kClickChannels);
        Mix_GroupChannels(kClickChannels, total - 1, kPlayGroup);
        owner_.assign(static_cast<std::size_t>(total), -1);
        return true;
    }

    // Playback is halted before the chunks are freed, since a channel must not go on reading a
    // freed chunk. The device closes after that, and the subsystem under it goes last. Null
    // entries are clips that failed to load.
    ~SdlMixerAudio() override {
        if (deviceOpen_) {
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
            for (auto& [name, chunk] : chunks_)
                if (chunk) Mix_FreeChunk(chunk);
            for (auto& [name, music] : music_)
                if (music) Mix_FreeMusic(music);
            Mix_CloseAudio();
        }
        Mix_Quit();
        if (subsystemOpen_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Returns -1 when the clip cannot be loaded or no channel is idle; a new clip does not cut off
    // one that is still playing. The handle tables change only after the mixer has accepted the
    // clip.
    int play(const std::string& clip, bool loop, float volume) override {
        Mix_Chunk* chunk = this->chunk(clip);
        if (!chunk) return -1;
        const int channel = Mix_GroupAvailable(kPlayGroup);
        if (channel < 0) return -1;              // every channel busy
        Mix_Volume(channel, mixVolume(volume));  // before it starts, so a clip that fades in starts silent
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
        const int handle = nextHandle_++;
        // Dropping the previous owner keeps channelOf_ at no more than one entry per channel,
        // however many clips are played.
        int& owner = owner_[static_cast<std::size_t>(channel)];
        if (owner >= 0) channelOf_.erase(owner);  // the old clip on this channel has ended
        owner = handle;
        channelOf_[handle] = channel;
        return handle;
    }

    void setVolume(int handle, float volume) override {
        if (int ch = channelFor(handle); ch >= 0) Mix_Volume(ch, mixVolume(volume));
    }

    void stop(int handle) override {
        if (int ch = channelFor(handle); ch >= 0) Mix_HaltChannel(ch);
    }

    // Starts above the reserved channels, so a click in progress and the music carry on.
    void stopAll() override {
        for (std::size_t ch = kClickChannels; ch < owner_.size(); ++ch) Mix_HaltChannel(static_cast<int>(ch));
    }

    // A finished clip keeps owning its channel until another starts there, so ownership alone does
    // not mean it can be heard.
    bool isPlaying(int handle) const override {
        const int ch = channelFor(handle);
        return ch >= 0 && Mix_Playing(ch) != 0;
    }

    // The volume is set before the early return, so asking again for the track that is playing
    // changes its loudness without restarting it.
    void playMusic(const std::string& clip, float volume) override {
        Mix_VolumeMusic(mixVolume(volume));
        if (clip == musicClip_ && Mix_PlayingMusic()) return;
        Mix_Music* music = this->music(clip);
        if (!music) return;
        if (Mix_PlayMusic(music, -1) == 0) musicClip_ = clip;
    }

    void stopMusic() override {
        Mix_HaltMusic();
        musicClip_.clear();
    }

    bool isMusicPlaying() const override { return Mix_PlayingMusic() != 0; }

    int loadLowLatency(const std::string& clip) override {
        Mix_Chunk* chunk = this->chunk(clip);
        if (!chunk) return -1;
        // Loading the same clip again gives the same ID. IDs are positions in pool_, which only
        // grows, so they stay valid.
        auto it = std::find(pool_.begin(), pool_.end(), chunk);
        if (it != pool_.end()) return static_cast<int>(it - pool_.begin());
        pool_.push_back(chunk);
        return static_cast<int>(pool_.size()) - 1;
    }

    void playLowLatency(int id, float volume) override {
        if (id < 0 || id >= static_cast<int>(pool_.size())) return;
        // Channels alternate 0, 1, 0, so a third quick click cuts off the first instead of waiting
        // for it to end.
        const int ch = nextClick_;
        nextClick_ = (nextClick_ + 1) % kClickChannels;
        Mix_Volume(ch, mixVolume(volume));
        Mix_PlayChannel(ch, pool_[static_cast<std::size_t>(id)], 0);
    }

private:
    // The mixer channel a handle still owns, or -1 once another clip has taken it over.
    int channelFor(int handle) const {
        auto it = channelOf_.find(handle);
        if (it == channelOf_.end()) return -1;
        return owner_[static_cast<std::size_t>(it->second)] == handle ? it->second : -1;
    }

    // The cache owns the chunk. play() and the click pool share its pointer, so it must not be
    // freed before the destructor runs.
    Mix_Chunk* chunk(const std::string& clip) {
        if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = nullptr;
        const std::string path = findSound(options_.assetDirs, clip);
        if (path.empty())
            std::fprintf(stderr, "kviz: sound \"%s\" not found\n", clip.c_str());
        else if (!(chunk = Mix_LoadWAV(path.c_str())))
            std::fprintf(stderr, "kviz: sound %s does not load: %s\n", path.c_str(), Mix_GetError());
        chunks_[clip] = chunk;
        return chunk;
    }

    Mix_Music* music(const std::string& clip) {
        if (auto it = music_.find(clip); it != music_.end()) return it->second;
        Mix_Music* music = nullptr;
        const std::string path = findSound(options_.assetDirs, clip);
        if (path.empty())
            std::fprintf(stderr, "kviz: music \"%s\" not found\n", clip.c_str());
        else if (!(music = Mix_LoadMUS(path.c_str())))
            std::fprintf(stderr, "kviz: music %s does not load: %s\n", path.c_str(), Mix_GetError());
        music_[clip] = music;
        return music;
    }

    AudioOptions options_;
    bool subsystemOpen_ = false;
    bool deviceOpen_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // null = missing, not asked for again
    std::map<std::string, Mix_Music*> music_;
    std::string musicClip_;
    std::vector<int> owner_;        // per mixer channel: the handle that last started on it
    std::map<int, int> channelOf_;  // handle -> mixer channel
    int nextHandle_ = 0;
    std::vector<Mix_Chunk*> pool_;  // low-latency IDs
    int nextClick_ = 0;
};

}  // namespace

// On failure the partly opened object is destroyed on return, which releases what open() had
// started.
std::unique_ptr<platform::Audio> makeSdlMixerAudio(const AudioOptions& options, std::string& error) {
    auto audio = std::make_unique<SdlMixerAudio>(options);
    if (!audio->open(error)) return nullptr;
    return audio;
}

bool installSdlAudio(const AudioOptions& options) {
    std::string error;
    auto audio = makeSdlMixerAudio(options, error);
    if (!audio) {
        std::fprintf(stderr, "kviz: no sound (%s); continuing silently\n", error.c_str());
        platform::setAudio(std::make_unique<platform::SilentAudio>());
        return false;
    }
    platform::setAudio(std::move(audio));
    return true;
}

}  // namespace platform::sdl
