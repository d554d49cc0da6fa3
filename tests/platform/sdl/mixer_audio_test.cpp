#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/audio/silent_audio.hpp"
#include "platform/sdl/sdl_mixer_audio.hpp"
#include "tests/platform/sdl/sdl_test_support.hpp"

namespace {

using platform::sdl::AudioOptions;

// Polls the condition every 5 ms until it holds or the limit runs out, so a passing test waits
// hardly longer than it must.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last look after the deadline, in case the condition came true during the final sleep.
    return condition();
}

class MixerAudio : public testing::Test {
protected:
    void SetUp() override {
        kviz_test::useHeadlessSdl();
        const auto sounds = dir_.path() / "sounds";
        kviz_test::writeWav(sounds / "tik.wav", 0.05);
        kviz_test::writeWav(sounds / "sat.wav", 0.5);
        kviz_test::writeWav(sounds / "Key2.wav", 0.02);  // asked for as "Key2.ogg"
        // The first directory does not exist, so finding any clip shows that the search goes on to
        // the next one.
        options_.assetDirs = {(dir_.path() / "missing").string(), dir_.str()};
        options_.channels = 4;
        std::string error;
        audio_ = platform::sdl::makeSdlMixerAudio(options_, error);
        // A skip in SetUp keeps the test body from running, so the tests may use audio_ without a
        // null check.
        if (!audio_) GTEST_SKIP() << "no dummy audio device: " << error;
    }

    // Members are destroyed in reverse order, so audio_ goes before the directory holding its
    // clips.
    test_support::TempDir dir_{"kviz-sdl-test"};
    AudioOptions options_;
    std::unique_ptr<platform::Audio> audio_;
};

TEST_F(MixerAudio, PlaysLoopsAndStopsClipsByHandle) {
    const int loop = audio_->play("sat", true, 0.0f);
    ASSERT_GE(loop, 0);
    EXPECT_TRUE(audio_->isPlaying(loop));
    const int once = audio_->play("tik", false, 1.0f);
    ASSERT_GE(once, 0);
    EXPECT_NE(once, loop);
    EXPECT_TRUE(eventually([&] { return !audio_->isPlaying(once); }, std::chrono::seconds(3)))
        << "a clip played once ends by itself";
    // Longer than the 0.5 s of "sat", so the clip must have started over to be still playing.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_TRUE(audio_->isPlaying(loop)) << "a looped clip outlives its length";
    audio_->setVolume(loop, 1.02f);  // above full: clamped, not an error
    audio_->stop(loop);
    EXPECT_FALSE(audio_->isPlaying(loop));
}

TEST_F(MixerAudio, AStaleHandleNeverTouchesTheClipThatReusedItsChannel) {
    const int first = audio_->play("tik", false, 1.0f);
    ASSERT_GE(first, 0);
    ASSERT_TRUE(eventually([&] { return !audio_->isPlaying(first); }, std::chrono::seconds(3)));
    // With few channels the next clips land on the one the first clip used.
    std::vector<int> later;
    // Two of the four channels are kept for clicks, so two looping clips fill the rest and one of
    // them must take the channel that first had.
    for (int i = 0; i < 2; ++i) later.push_back(audio_->play("sat", true, 0.5f));
    for (int h : later) ASSERT_GE(h, 0);
    audio_->stop(first);
    audio_->setVolume(first, 0);
    for (int h : later) EXPECT_TRUE(audio_->isPlaying(h));
    EXPECT_FALSE(audio_->isPlaying(first));
    audio_->stopAll();
    for (int h : later) EXPECT_FALSE(audio_->isPlaying(h));
}

TEST_F(MixerAudio, MissingClipsFailQuietlyAndFullChannelsRefuse) {
    EXPECT_EQ(audio_->play("nema", false, 1), -1);
    EXPECT_EQ(audio_->play("", false, 1), -1);
    EXPECT_EQ(audio_->loadLowLatency("nema"), -1);
    audio_->playLowLatency(-1, 1);  // ignored
    audio_->playLowLatency(99, 1);
    audio_->stop(12345);
    EXPECT_FALSE(audio_->isPlaying(-1));
    audio_->playMusic("nema", 0.3f);
    EXPECT_FALSE(audio_->isMusicPlaying());

    // Four channels, two kept for the click: the third looping clip finds no channel.
    EXPECT_GE(audio_->play("sat", true, 1), 0);
    EXPECT_GE(audio_->play("sat", true, 1), 0);
    EXPECT_EQ(audio_->play("sat", true, 1), -1);
}

TEST_F(MixerAudio, ClickPlaysFromThePoolEvenWhenEveryChannelIsBusy) {
    // Just "Key2.wav" exists, so a valid ID means the extension in the request does not decide
    // which file is found.
    const int id = audio_->loadLowLatency("Key2.ogg");
    ASSERT_GE(id, 0);
    EXPECT_EQ(audio_->loadLowLatency("Key2.ogg"), id) << "loading twice gives the same ID";
    const int a = audio_->play("sat", true, 1);
    const int b = audio_->play("sat", true, 1);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    // Five clicks are more than the two channels kept for them, which would push out a looping
    // clip if clicks could spill over.
    for (int i = 0; i < 5; ++i) audio_->playLowLatency(id, 1);
    EXPECT_TRUE(audio_->isPlaying(a));
    EXPECT_TRUE(audio_->isPlaying(b)) << "clicks never take a clip's channel";
}

TEST_F(MixerAudio, MusicLoopsUntilStopped) {
    audio_->playMusic("sat", 0.3f);
    EXPECT_TRUE(audio_->isMusicPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_TRUE(audio_->isMusicPlaying());
    audio_->playMusic("sat", 0.5f);  // already playing: keeps going
    EXPECT_TRUE(audio_->isMusicPlaying());
    audio_->stopAll();
    EXPECT_TRUE(audio_->isMusicPlaying()) << "stopping the clips leaves the music";
    audio_->stopMusic();
    EXPECT_FALSE(audio_->isMusicPlaying());
}

TEST(MixerAudioInstall, FallsBackToSilenceWithoutADevice) {
    kviz_test::useHeadlessSdl();
    // Has to follow useHeadlessSdl, which sets the same variable to "dummy".
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(platform::sdl::installSdlAudio({}));
    // The cast shows which implementation is in place: a false result from installSdlAudio must
    // still leave a usable audio object behind.
    auto* silent = dynamic_cast<platform::SilentAudio*>(&platform::audio());
    ASSERT_NE(silent, nullptr);
    EXPECT_GE(platform::audio().play("sat", false, 1), 0) << "the game goes on silently";
    platform::setAudio(nullptr);
}

// Without a sound device the start says so in one line of its own and goes on silently: the audio
// library's own error lines (ALSA prints a dozen when asked to open a device it does not have) do
// not reach the log. ALSA is given a configuration with no device at all, whatever this machine has.
TEST(MixerAudioInstall, WithoutASoundDeviceOneLineAndNoLinesOfTheAudioLibrary) {
    kviz_test::useHeadlessSdl();
    test_support::TempDir dir{"kviz-alsa-test"};
    setenv("ALSA_CONFIG_PATH", dir.write("asound.conf", "# no devices\n").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "alsa", 1);

    const std::string log = (dir.path() / "stderr.txt").string();
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int file = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    ::dup2(file, STDERR_FILENO);
    const bool sound = platform::sdl::installSdlAudio({});
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(file);

    EXPECT_FALSE(sound);
    EXPECT_NE(dynamic_cast<platform::SilentAudio*>(&platform::audio()), nullptr);
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("no sound"), std::string::npos) << lines[0];
    platform::setAudio(nullptr);
}

}  // namespace
