#pragma once
// Sound output as the game sees it: named clips from assets/sounds, played once or looped on a
// channel with a volume, music in a loop, and a low-latency path for the key click.

#include <memory>
#include <string>

namespace platform {

class Audio {
public:
    virtual ~Audio() = default;

    // Plays a clip ("sat", "zvono", ...) and returns its channel, or -1 when it cannot be played.
    virtual int play(const std::string& clip, bool loop, float volume) = 0;
    virtual void setVolume(int channel, float volume) = 0;
    virtual void stop(int channel) = 0;
    virtual void stopAll() = 0;
    virtual bool isPlaying(int channel) const = 0;

    virtual void playMusic(const std::string& clip, float volume) = 0;  // loops until stopped
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;

    // Low-latency pool: load once, get an ID, then play by ID (-1 when the load failed).
    virtual int loadLowLatency(const std::string& clip) = 0;
    virtual void playLowLatency(int id, float volume) = 0;
};

// The audio service the program runs with; a silent recorder until a back end installs another.
Audio& audio();
void setAudio(std::unique_ptr<Audio> backend);

}  // namespace platform
