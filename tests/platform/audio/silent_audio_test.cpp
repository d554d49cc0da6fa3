/*
 * Checks the audio service that makes no sound but keeps the state of its channels and a log of
 * the calls. play() gives a handle for one running clip, loadLowLatency() an ID for a clip that
 * can be played many times, and music runs apart from both. No time passes here, so clips played
 * once end when the test says so. The last test swaps the process-wide service.
 */
#include "platform/audio/silent_audio.hpp"

#include <gtest/gtest.h>

namespace {

using platform::AudioCall;
using platform::SilentAudio;
using Op = platform::AudioCall::Op;

TEST(SilentAudio, KeepsTheStateAMixerWouldHave) {
    SilentAudio a;
    const int clock = a.play("zvukSat", true, 0.0f);
    const int bell = a.play("ring3", false, 1.0f);
    ASSERT_GE(clock, 0);
    ASSERT_GE(bell, 0);
    EXPECT_NE(clock, bell);
    // The clips are listed in the order in which they were started.
    EXPECT_EQ(a.playingClips(), (std::vector<std::string>{"zvukSat", "ring3"}));

    // Volumes are held within 0 to 1: 1.02 is kept as 1 and -3 as 0. The last step leaves the
    // clock at 0, which the check after stop() relies on.
    struct Step {
        float set;
        float kept;
    } steps[] = {{0.02f, 0.02f}, {0.5f, 0.5f}, {1.02f, 1.0f}, {-3.0f, 0.0f}};
    for (const auto& s : steps) {
        a.setVolume(clock, s.set);
        EXPECT_FLOAT_EQ(a.channel(clock)->volume, s.kept) << "set " << s.set;
    }

    a.finishOneShots();
    EXPECT_FALSE(a.isPlaying(bell)) << "a clip played once ends";
    EXPECT_TRUE(a.isPlaying(clock)) << "a loop does not";
    a.stop(clock);
    EXPECT_FALSE(a.isPlaying(clock));
    EXPECT_FLOAT_EQ(a.channel(clock)->volume, 0.0f) << "stopping keeps the volume it had reached";

    // The same clip gets a new handle, so code that still holds the old one cannot stop the new
    // sound.
    const int again = a.play("zvukSat", true, 0.0f);
    EXPECT_NE(again, clock) << "handles are never reused";
    a.stop(clock);  // a stale handle
    EXPECT_TRUE(a.isPlaying(again));

    a.stopAll();
    EXPECT_TRUE(a.playingClips().empty());
    // Asking about a handle that was never given out yields nothing, and the calls below must pass
    // without effect.
    EXPECT_FALSE(a.channel(999));
    EXPECT_FALSE(a.isPlaying(-1));
    a.setVolume(-1, 1);  // unknown handles are ignored
    a.stop(999);
}

TEST(SilentAudio, LogsEveryCallInOrder) {
    SilentAudio a;
    const int click = a.loadLowLatency("Key2.ogg");
    const int h = a.play("win", false, 0.8f);
    a.setVolume(h, 0.4f);
    a.playLowLatency(click, 1);
    a.playMusic("muzika", 0.3f);
    a.stop(h);
    a.stopMusic();
    a.stopAll();
    // Calls on a running clip are logged by handle and without its name. Music has no handle and
    // is logged with -1, and it is marked as looping although the caller never says so.
    const std::vector<AudioCall> want{
        {Op::LoadLowLatency, "Key2.ogg", click, false, 0},
        {Op::Play, "win", h, false, 0.8f},
        {Op::SetVolume, "", h, false, 0.4f},
        {Op::PlayLowLatency, "Key2.ogg", click, false, 1},
        {Op::PlayMusic, "muzika", -1, true, 0.3f},
        {Op::Stop, "", h, false, 0},
        {Op::StopMusic, "", -1, false, 0},
        {Op::StopAll, "", -1, false, 0},
    };
    EXPECT_EQ(a.calls(), want);
    EXPECT_EQ(a.count(Op::Play), 1);
    // With a clip name the count covers only that clip, without one every call of the kind.
    EXPECT_EQ(a.count(Op::Play, "win"), 1);
    EXPECT_EQ(a.count(Op::Play, "lose"), 0);
    a.clearCalls();
    EXPECT_TRUE(a.calls().empty());
}

TEST(SilentAudio, MusicAndTheClickPool) {
    SilentAudio a;
    EXPECT_FALSE(a.isMusicPlaying());
    a.playMusic("muzika", 0.3f);
    EXPECT_TRUE(a.isMusicPlaying());
    EXPECT_EQ(a.music(), "muzika");
    EXPECT_FLOAT_EQ(a.musicVolume(), 0.3f);
    a.stopAll();
    EXPECT_TRUE(a.isMusicPlaying()) << "stopping the clips leaves the music";
    a.stopMusic();
    EXPECT_FALSE(a.isMusicPlaying());

    const int k = a.loadLowLatency("Key2.ogg");
    EXPECT_GE(k, 0);
    // Loading a clip again gives the ID it already has, so callers may load without checking
    // first.
    EXPECT_EQ(a.loadLowLatency("Key2.ogg"), k);
    EXPECT_NE(a.loadLowLatency("Key1.ogg"), k);
    for (int i = 0; i < 3; ++i) a.playLowLatency(k, 1);
    // The caller passes only the ID; the log turns it back into the clip's name, so it can be
    // counted by name.
    EXPECT_EQ(a.count(Op::PlayLowLatency, "Key2.ogg"), 3);
    a.playLowLatency(42, 1);
    EXPECT_EQ(a.calls().back().clip, "") << "an unknown ID is logged and plays nothing";
}

TEST(SilentAudio, MissingClipsFailLikeAMissingFile) {
    SilentAudio a;
    // The mark covers every way to start a clip. Two of them report it with -1; playMusic()
    // returns nothing, so the music state is asked instead.
    a.setMissing("ring3");
    EXPECT_EQ(a.play("ring3", false, 1), -1);
    EXPECT_EQ(a.play("", false, 1), -1);
    EXPECT_EQ(a.loadLowLatency("ring3"), -1);
    a.playMusic("ring3", 1);
    EXPECT_FALSE(a.isMusicPlaying());
    EXPECT_TRUE(a.playingClips().empty());
    EXPECT_EQ(a.count(Op::Play, "ring3"), 1) << "the attempt is still logged";
}

TEST(AudioService, StartsSilentAndCanBeReplaced) {
    // This expects that no earlier test in the same process has left another service installed.
    EXPECT_NE(dynamic_cast<SilentAudio*>(&platform::audio()), nullptr);
    SilentAudio& installed = platform::installSilentAudio();
    EXPECT_EQ(&platform::audio(), &installed);
    platform::audio().play("win", false, 1);
    EXPECT_EQ(installed.count(Op::Play, "win"), 1);

    // Null brings back a silent service. Its empty log shows that it is a new one, as the
    // installed one had recorded "win".
    platform::setAudio(nullptr);
    auto* fresh = dynamic_cast<SilentAudio*>(&platform::audio());
    ASSERT_NE(fresh, nullptr) << "there is always a service";
    EXPECT_TRUE(fresh->calls().empty());
}

}  // namespace
