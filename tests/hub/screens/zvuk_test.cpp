// The sound service as the games use it: latches, the clock's fade-in, the effects and music
// settings, and the one service that survives hub reloads. The silent back end records each call.

#include "services/Zvuk.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hub/Main_menu.hpp"
#include "platform/audio/silent_audio.hpp"
#include "platform/engine/engine.hpp"
#include "tests/hub/screens/scene_fixture.hpp"
#include "tests/support/table_rows.hpp"

namespace {

using Op = platform::AudioCall::Op;

class ZvukTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::createObject("Zvuk")->addBehaviour<Zvuk>();
    }
    // Tells whether the clip sounds at this moment. plays() counts starts instead, so a clip that
    // was started and then stopped gives 1 there and false here.
    bool playing(const std::string& clip) const {
        for (const auto& c : audio->playingClips()) {
            if (c == clip) return true;
        }
        return false;
    }
    int plays(const std::string& clip) const { return audio->count(Op::Play, clip); }
};

TEST_F(ZvukTest, CreationLoadsTheClickOnceAndEveryPlayClicks) {
    EXPECT_EQ(audio->count(Op::LoadLowLatency, Zvuk::kTipka), 1);
    Zvuk::Play(Zvuk::Tipka);
    Zvuk::Play(Zvuk::Tipka);
    EXPECT_EQ(audio->count(Op::PlayLowLatency, Zvuk::kTipka), 2);
    EXPECT_EQ(audio->count(Op::Play), 0);
}

// One step of a scripted sequence; the expectations are checked after the whole sequence.
struct Korak {
    char op;  // 'P' play, 'S' stop, 'R' reset
    int n;
};

// The expected outcome of one script: how often each clip was started over the whole run, and
// whether the clock and the bell still sound at its end. Both are needed, because a stopped clip
// and one that never started look alike at the end.
struct LatchCase {
    std::string name;
    std::vector<Korak> koraci;
    int satPlays, zvonoPlays, winPlays, losePlays;
    bool satPlaying, zvonoPlaying;
};

// Carries out the steps in order and calls izmedju after each one, the last included. The number
// of an 'R' step is not used.
void izvrsi(const std::vector<Korak>& koraci, std::function<void()> izmedju) {
    for (const auto& k : koraci) {
        if (k.op == 'P') Zvuk::Play(k.n);
        if (k.op == 'S') Zvuk::Stop(k.n);
        if (k.op == 'R') Zvuk::Reset();
        izmedju();
    }
}

void PrintTo(const LatchCase& c, std::ostream* os) {
    *os << c.name;
}
using Latches = test_support::WithRow<ZvukTest, LatchCase>;

TEST_P(Latches, StartTheClockAndTheBellOncePerRun) {
    const LatchCase& tc = GetParam();
    izvrsi(tc.koraci, [this] { driver.frames(1); });
    EXPECT_EQ(plays(Zvuk::kSat), tc.satPlays);
    EXPECT_EQ(plays(Zvuk::kZvono), tc.zvonoPlays);
    EXPECT_EQ(plays(Zvuk::kWin), tc.winPlays);
    EXPECT_EQ(plays(Zvuk::kLose), tc.losePlays);
    EXPECT_EQ(playing(Zvuk::kSat), tc.satPlaying);
    EXPECT_EQ(playing(Zvuk::kZvono), tc.zvonoPlaying);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Latches,
    ::testing::Values(
        LatchCase{"clock once", {{'P', 2}, {'P', 2}, {'P', 2}}, 1, 0, 0, 0, true, false},
        LatchCase{"stop keeps the latch", {{'P', 2}, {'S', 2}, {'P', 2}}, 1, 0, 0, 0, false, false},
        LatchCase{
            "reset re-arms the clock", {{'P', 2}, {'S', 2}, {'R', 0}, {'P', 2}}, 2, 0, 0, 0, true, false},
        LatchCase{"reset stops nothing", {{'P', 2}, {'P', 3}, {'R', 0}}, 1, 1, 0, 0, true, true},
        LatchCase{"bell once", {{'P', 3}, {'P', 3}}, 0, 1, 0, 0, false, true},
        LatchCase{"reset re-arms the bell", {{'P', 3}, {'R', 0}, {'P', 3}}, 0, 2, 0, 0, false, true},
        LatchCase{"stop 3 stops only the bell", {{'P', 2}, {'P', 3}, {'S', 3}}, 1, 1, 0, 0, true, false},
        LatchCase{"stop 0 stops both", {{'P', 2}, {'P', 3}, {'S', 0}}, 1, 1, 0, 0, false, false},
        LatchCase{"win stops clock and bell", {{'P', 2}, {'P', 3}, {'P', 4}}, 1, 1, 1, 0, false, false},
        LatchCase{"after win the clock and bell wait for reset",
                  {{'P', 2}, {'P', 3}, {'P', 4}, {'P', 2}, {'P', 3}},
                  1,
                  1,
                  1,
                  0,
                  false,
                  false},
        LatchCase{"lose stops them too", {{'P', 2}, {'P', 5}, {'R', 0}, {'P', 2}}, 2, 0, 0, 1, true, false},
        LatchCase{"the per-frame pattern below 1.2 s",
                  {{'P', 2}, {'P', 3}, {'S', 2}, {'P', 2}, {'P', 3}, {'S', 2}},
                  1,
                  1,
                  0,
                  0,
                  false,
                  true},
        LatchCase{"unknown numbers do nothing",
                  {{'P', 2}, {'S', 1}, {'S', 4}, {'S', 5}, {'S', -1}, {'P', 0}, {'P', 6}, {'P', -1}},
                  1,
                  0,
                  0,
                  0,
                  true,
                  false}),
    test_support::RowName{});

TEST_F(ZvukTest, EffectsOffSilenceEveryNumberButStopStillStops) {
    Zvuk::Play(Zvuk::Sat);
    Zvuk::Play(Zvuk::Zvono);
    Main_menu::efekti = false;
    audio->clearCalls();
    for (int n = -1; n <= 6; ++n) Zvuk::Play(n);
    EXPECT_TRUE(audio->calls().empty());
    // 4 and 5 with effects off leave the running clock and bell alone.
    EXPECT_TRUE(playing(Zvuk::kSat));
    EXPECT_TRUE(playing(Zvuk::kZvono));
    Zvuk::Stop(Zvuk::Svi);
    EXPECT_FALSE(playing(Zvuk::kSat));
    EXPECT_FALSE(playing(Zvuk::kZvono));
    // The latches were not touched while effects were off.
    Main_menu::efekti = true;
    Zvuk::Play(Zvuk::Sat);
    EXPECT_EQ(plays(Zvuk::kSat), 0);
}

TEST_F(ZvukTest, ClockFadesInOverFiftyOneStepsAndStopsItselfAfterFivePointOneSeconds) {
    Zvuk::Play(Zvuk::Sat);
    const int handle = audio->calls().back().channel;
    // The ramp's first step runs inside the call.
    ASSERT_EQ(audio->count(Op::SetVolume), 1);
    for (int f = 0; f < 100; ++f) {
        Zvuk::Play(Zvuk::Sat);  // a game clock calls this every frame
        driver.frames(1);
    }
    driver.seconds(2.0);
    std::vector<float> volumes;
    for (const auto& c : audio->calls()) {
        if (c.op == Op::SetVolume && c.channel == handle) volumes.push_back(c.volume);
    }
    ASSERT_EQ(volumes.size(), 51u);
    EXPECT_FLOAT_EQ(volumes.front(), 0.02f);
    EXPECT_FLOAT_EQ(volumes.back(), 1.02f);
    float expected = 0.0f;
    for (float v : volumes) {
        expected += 0.02f;
        EXPECT_EQ(v, expected);
    }
    EXPECT_EQ(plays(Zvuk::kSat), 1);
    EXPECT_FALSE(playing(Zvuk::kSat));
    EXPECT_EQ(audio->channel(handle)->volume, 1.0f);
}

TEST_F(ZvukTest, ClockStopsItselfBetweenFiveAndFivePointTwoSeconds) {
    Zvuk::Play(Zvuk::Sat);
    driver.seconds(5.0);
    EXPECT_TRUE(playing(Zvuk::kSat));
    driver.seconds(0.2);
    EXPECT_FALSE(playing(Zvuk::kSat));
}

TEST_F(ZvukTest, RampStandsStillAtTimeScaleZeroAndStopLeavesTheVolumeReached) {
    Zvuk::Play(Zvuk::Sat);
    const int handle = audio->calls().back().channel;
    driver.seconds(1.0);
    engine::setTimeScale(0);
    const int before = audio->count(Op::SetVolume);
    driver.seconds(3.0);
    EXPECT_EQ(audio->count(Op::SetVolume), before);
    EXPECT_TRUE(playing(Zvuk::kSat));
    engine::setTimeScale(1);
    Zvuk::Stop(Zvuk::Sat);
    const float reached = audio->channel(handle)->volume;
    EXPECT_GT(reached, 0.1f);
    driver.seconds(1.0);
    EXPECT_EQ(audio->count(Op::SetVolume), before);  // the ramp was cancelled
    EXPECT_EQ(audio->channel(handle)->volume, reached);
}

TEST_F(ZvukTest, ARestartedClockIsNotCutShortByTheEarlierRamp) {
    Zvuk::Play(Zvuk::Sat);
    driver.seconds(3.0);
    Zvuk::Reset();  // a new question without stopping the clock first
    Zvuk::Play(Zvuk::Sat);
    EXPECT_EQ(plays(Zvuk::kSat), 2);
    driver.seconds(3.0);  // past the first ramp's end, within the second's
    EXPECT_TRUE(playing(Zvuk::kSat));
    driver.seconds(2.5);
    EXPECT_FALSE(playing(Zvuk::kSat));
}

TEST_F(ZvukTest, MusicFollowsItsSettingOnly) {
    Zvuk::MuzikaPlay();
    Zvuk::MuzikaPlay();
    EXPECT_EQ(audio->count(Op::PlayMusic, Zvuk::kMuzika), 1);
    EXPECT_EQ(audio->music(), Zvuk::kMuzika);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.3f);
    Zvuk::Stop(Zvuk::Svi);
    Zvuk::Reset();
    Main_menu::efekti = false;
    EXPECT_EQ(audio->music(), Zvuk::kMuzika);
    Main_menu::muzika = false;
    Zvuk::MuzikaPlay();
    EXPECT_EQ(audio->music(), "");
    Zvuk::MuzikaPlay();  // off while nothing plays still asks for a stop
    EXPECT_EQ(audio->count(Op::StopMusic), 2);
    Main_menu::muzika = true;
    Zvuk::MuzikaPlay();
    EXPECT_EQ(audio->count(Op::PlayMusic, Zvuk::kMuzika), 2);
}

TEST_F(ZvukTest, ALaterCopyDestroysItselfAndTheFirstCarriesOn) {
    Zvuk::Play(Zvuk::Sat);
    Zvuk::MuzikaPlay();
    Zvuk* first = Zvuk::instance.get();
    engine::createObject("Zvuk")->addBehaviour<Zvuk>();
    driver.frames(1);
    EXPECT_EQ(engine::findAll("Zvuk").size(), 1u);
    EXPECT_EQ(Zvuk::instance.get(), first);
    EXPECT_EQ(audio->count(Op::LoadLowLatency), 1);
    Zvuk::Play(Zvuk::Sat);  // the latch carried on
    Zvuk::MuzikaPlay();
    EXPECT_EQ(plays(Zvuk::kSat), 1);
    EXPECT_EQ(audio->count(Op::PlayMusic), 1);
}

TEST_F(ZvukTest, TheServiceSurvivesASceneLoad) {
    Zvuk* first = Zvuk::instance.get();
    loadTestScene();
    ASSERT_NE(Zvuk::instance.get(), nullptr);
    EXPECT_EQ(Zvuk::instance.get(), first);
    Zvuk::Play(Zvuk::Sat);
    driver.seconds(1.0);
    EXPECT_GT(audio->count(Op::SetVolume), 5);  // the ramp runs on the kept object
}

}  // namespace
