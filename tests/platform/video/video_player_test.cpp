/*
 * Moves a VideoPlayer through time by hand with advance(), so no test waits on a clock. makePlayer
 * supplies a looping clip of three frames, and its script sets how long preparation takes or makes
 * it fail. Preparation has to finish during an advance() before a frame is shown, and stop()
 * throws it away again.
 */
#include "platform/video/video_player.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::VideoPlayer;

namespace {

VideoPlayer makePlayer() {
    VideoPlayer p;
    p.setClip({{"promo_0", "promo_1", "promo_2"}, 10});  // 0.1 s a frame
    p.script().prepareSeconds = 0.05f;
    return p;
}

}  // namespace

TEST(VideoPlayer, PreparesThenPlaysAndLoops) {
    VideoPlayer p = makePlayer();
    int prepared = 0;
    p.setPreparedHandler([&] { ++prepared; });
    EXPECT_EQ(p.currentFrame(), "");
    p.prepare();
    EXPECT_EQ(prepared, 0) << "not inside the call";
    EXPECT_EQ(p.currentFrame(), "");
    p.advance(0.05f);
    ASSERT_EQ(prepared, 1);
    EXPECT_TRUE(p.isPrepared());
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.currentFrame(), "promo_0");

    p.play();
    std::vector<std::string> shown;
    // Seven steps of one frame each from promo_0 pass the end of the clip twice and stop at 7 mod
    // 3 = 1, promo_1.
    for (int i = 0; i < 7; ++i) {
        p.advance(0.1f);
        shown.push_back(p.currentFrame());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"promo_1", "promo_2", "promo_0", "promo_1", "promo_2",
                                               "promo_0", "promo_1"}));
    // A long frame step moves several frames at once.
    p.advance(0.25f);
    // 0.7 s plus 0.25 s is 0.95 s, which lies in frame 9, and 9 mod 3 = 0.
    EXPECT_EQ(p.currentFrame(), "promo_0");
    EXPECT_EQ(prepared, 1);
}

TEST(VideoPlayer, StopRewindsAndNeedsANewPreparation) {
    VideoPlayer p = makePlayer();
    int prepared = 0;
    p.setPreparedHandler([&] { ++prepared; });
    p.play();  // prepares first
    // This step only completes the preparation; playing then starts by itself because play() was
    // already asked for.
    p.advance(0.05f);
    EXPECT_TRUE(p.isPlaying());
    p.advance(0.1f);
    EXPECT_EQ(p.currentFrame(), "promo_1");

    p.stop();
    EXPECT_FALSE(p.isPlaying());
    EXPECT_FALSE(p.isPrepared());
    EXPECT_EQ(p.currentFrame(), "");
    p.prepare();
    p.advance(0.05f);
    EXPECT_EQ(prepared, 2);
    EXPECT_EQ(p.currentFrame(), "promo_0") << "plays from the start again";
}

TEST(VideoPlayer, HiddenBeforePreparationCompletesThenShownAgain) {
    VideoPlayer p = makePlayer();
    int prepared = 0;
    p.setPreparedHandler([&] { ++prepared; });
    p.prepare();
    p.advance(0.01f);
    // Only 0.01 s of the 0.05 s preparation has passed, so the handler has not run yet.
    p.stop();  // hidden
    p.setPreparedHandler(nullptr);
    p.advance(1);
    EXPECT_EQ(prepared, 0);
    p.setPreparedHandler([&] { ++prepared; });  // shown again
    p.prepare();
    p.prepare();  // a second request while preparing changes nothing
    p.advance(0.05f);
    // A preparation wrongly queued by the second prepare() would complete here and raise the count
    // to 2.
    p.advance(0.05f);
    EXPECT_EQ(prepared, 1);
}

TEST(VideoPlayer, ClipsThatNeverPrepareOrEndWithoutLooping) {
    VideoPlayer failing = makePlayer();
    failing.script().preparationFails = true;
    int prepared = 0;
    failing.setPreparedHandler([&] { ++prepared; });
    failing.play();
    // Ten seconds in all, far beyond the 0.05 s a working clip needs.
    for (int i = 0; i < 100; ++i) failing.advance(0.1f);
    EXPECT_EQ(prepared, 0);
    EXPECT_FALSE(failing.isPlaying());
    EXPECT_EQ(failing.currentFrame(), "");

    VideoPlayer empty;
    empty.setClip({});
    empty.play();
    empty.advance(1);
    EXPECT_FALSE(empty.isPrepared());
    EXPECT_EQ(empty.currentFrame(), "");

    VideoPlayer once = makePlayer();
    once.setLooping(false);
    once.play();
    once.advance(0.05f);
    // 0.5 s runs past the 0.3 s clip; without looping the player stops and keeps showing the last
    // frame.
    for (int i = 0; i < 5; ++i) once.advance(0.1f);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(once.currentFrame(), "promo_2");
}
