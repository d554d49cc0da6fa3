#pragma once
// The audio back end that makes no sound: it keeps the state a mixer would have (what plays, on
// which handle, looped or not, at what volume) and a log of every call, so tests can check what the
// game asked for. It is also what runs when no audio device exists.

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"

namespace platform {

struct AudioCall {
    enum class Op { Play, SetVolume, Stop, StopAll, PlayMusic, StopMusic, LoadLowLatency, PlayLowLatency };
    Op op = Op::Play;
    std::string clip;  // Play, PlayMusic, LoadLowLatency; for PlayLowLatency the clip of the ID
    int channel = -1;  // the handle (Play: the one returned), or the low-latency ID
    bool loop = false;
    float volume = 0;  // as the caller passed it
    friend bool operator==(const AudioCall&, const AudioCall&) = default;
};

class SilentAudio : public Audio {
public:
    struct Channel {
        std::string clip;
        bool loop = false;
        float volume = 0;  // clamped to 0..1, like a mixer does
        bool playing = false;
    };

    int play(const std::string& clip, bool loop, float volume) override;
    void setVolume(int channel, float volume) override;
    void stop(int channel) override;
    void stopAll() override;
    bool isPlaying(int channel) const override;

    void playMusic(const std::string& clip, float volume) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;

    int loadLowLatency(const std::string& clip) override;
    void playLowLatency(int id, float volume) override;

    // What was asked, in order.
    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // How many calls of one kind (and, when given, for one clip) were made.
    int count(AudioCall::Op op, const std::string& clip = "") const;

    // State of a handle that play() returned; nothing for an unknown handle.
    std::optional<Channel> channel(int handle) const;
    // Clips playing now (one-shots until finishOneShots(), loops until stopped), in handle order.
    std::vector<std::string> playingClips() const;
    const std::string& music() const { return music_; }  // "" when no music plays
    float musicVolume() const { return musicVolume_; }

    // Lets every clip that plays once reach its end; loops keep playing.
    void finishOneShots();
    // Makes play(), playMusic() and loadLowLatency() fail for a clip, as a missing file would.
    void setMissing(const std::string& clip) { missing_.push_back(clip); }

private:
    bool isMissing(const std::string& clip) const;
    Channel* find(int handle);

    std::vector<AudioCall> calls_;
    std::vector<Channel> channels_;  // index = handle; handles are never reused
    std::vector<std::string> lowLatency_;
    std::vector<std::string> missing_;
    std::string music_;
    float musicVolume_ = 0;
};

// Installs a fresh SilentAudio as the program's audio service and returns it (for tests).
SilentAudio& installSilentAudio();

}  // namespace platform
