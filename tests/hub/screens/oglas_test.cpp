// The promotion: invisible until its clip is prepared, looping while shown, stopped when hidden,
// prepared afresh at the next showing, and a tap to the promoted app's store page.

#include "hub/Oglas.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/store/store_links.hpp"
#include "tests/hub/screens/scene_fixture.hpp"

namespace {

// Holds one hidden object with an image, a button and the promotion behaviour. Each test decides
// when it is shown and reads the image's alpha to learn whether the clip has become visible.
class OglasTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        hubServices();
        platform::store::reset();
        platform::store::setOpener({"true"});  // opens nothing
        platform::store::configure({"ba.primjer.kviz", "Moja_Firma", "ba.primjer.drugi"});
        loadTestScene();
        objekat = engine::createObject("Oglas");
        objekat->image().color = engine::Color{255, 255, 255, 255};
        objekat->button();
        objekat->setActive(false);
        oglas = objekat->addBehaviour<Oglas>();
        // A tenth of a second is three frames at 30 frames a second, which is where the lower
        // bound of 3 in the tests comes from.
        oglas->videoPlayer.script().prepareSeconds = 0.1f;
    }
    void TearDown() override {
        // The store settings are global, so they are cleared here and do not reach the next test.
        platform::store::reset();
        ScreenFixture::TearDown();
    }
    int alpha() const { return objekat->image().color.a; }
    // Frames until the image becomes visible (the clip is ready), at most 60.
    int framesUntilVisible() {
        // The count starts at 1, so the result is the number of frames run, and -1 is left for a
        // clip that did not appear.
        for (int f = 1; f <= 60; ++f) {
            driver.frames(1);
            if (alpha() == 255) return f;
            // Until the clip is ready only full transparency is accepted, so a gradual appearance
            // would fail here.
            EXPECT_EQ(alpha(), 0);
        }
        return -1;
    }
    engine::Object* objekat = nullptr;
    Oglas* oglas = nullptr;
};

TEST_F(OglasTest, TheClipIsTheShippedFramesLoopingFromTheFirst) {
    ASSERT_GE(oglas->videoToPlay.frames.size(), 2u);
    EXPECT_EQ(oglas->videoToPlay.frames[0], "oglas_0");
    EXPECT_TRUE(oglas->videoPlayer.looping());
    EXPECT_FALSE(oglas->videoPlayer.isPlaying());  // never plays by itself
    objekat->setActive(true);
    const int ready = framesUntilVisible();
    EXPECT_GE(ready, 3);
    EXPECT_LE(ready, 5);
    EXPECT_TRUE(oglas->videoPlayer.isPlaying());
    EXPECT_EQ(objekat->image().sprite, "oglas_0");
    const std::size_t n = oglas->videoToPlay.frames.size();
    std::vector<std::string> seen;
    for (int f = 0; f < 90; ++f) {
        driver.frames(1);
        // Repeats of one sprite are collapsed, which leaves the order of the frames whatever time
        // each one stays up. Entry n is then the first frame of the second round.
        if (seen.empty() || seen.back() != objekat->image().sprite) seen.push_back(objekat->image().sprite);
    }
    ASSERT_GT(seen.size(), n);  // it came round again
    EXPECT_EQ(seen[n], "oglas_0");
    EXPECT_EQ(seen[n - 1], oglas->videoToPlay.frames.back());
}

TEST_F(OglasTest, HiddenBeforeReadyThenShownAgainPlaysOnceWhenReady) {
    objekat->setActive(true);
    driver.frames(1);
    EXPECT_EQ(alpha(), 0);
    objekat->setActive(false);
    // Ten frames are about a third of a second, well past the 0.1 needed, so a preparation left
    // running would show up as playback while hidden.
    driver.frames(10);  // the preparation would have finished by now
    EXPECT_FALSE(oglas->videoPlayer.isPlaying());
    objekat->setActive(true);
    const int ready = framesUntilVisible();
    // Three frames again means that the clip was prepared anew and the finished earlier
    // preparation was not reused.
    EXPECT_GE(ready, 3);
    EXPECT_TRUE(oglas->videoPlayer.isPlaying());
    EXPECT_EQ(oglas->videoPlayer.frameIndex(), 0);
}

TEST_F(OglasTest, HiddenWhilePlayingStopsAndTheNextShowingStartsOver) {
    objekat->setActive(true);
    ASSERT_GT(framesUntilVisible(), 0);
    driver.frames(20);
    // Confirms that playback has left the first frame; otherwise starting over could not be told
    // from carrying on.
    EXPECT_GT(oglas->videoPlayer.frameIndex(), 0);
    objekat->setActive(false);
    driver.frames(1);
    EXPECT_FALSE(oglas->videoPlayer.isPlaying());
    objekat->setActive(true);
    driver.frames(1);
    EXPECT_EQ(alpha(), 0);  // invisible again until the new preparation completes
    ASSERT_GT(framesUntilVisible(), 0);
    EXPECT_EQ(objekat->image().sprite, "oglas_0");
}

TEST_F(OglasTest, AClipThatNeverPreparesStaysInvisible) {
    oglas->videoPlayer.script().preparationFails = true;
    objekat->setActive(true);
    // The helper gives up after 60 frames, twenty times the preparation time set in SetUp, and has
    // checked alpha 0 on each of them.
    EXPECT_EQ(framesUntilVisible(), -1);
    EXPECT_FALSE(oglas->videoPlayer.isPlaying());
}

TEST_F(OglasTest, ATapOpensThePromotedAppWithoutAClick) {
    objekat->setActive(true);
    driver.frames(1);
    ASSERT_FALSE(driver.click("Oglas"));
    EXPECT_EQ(platform::store::openCount(), 1);
    // The third configured identifier is the promoted app; the first, this app's own package, must
    // not be opened here.
    EXPECT_NE(platform::store::lastOpened().find("ba.primjer.drugi"), std::string::npos)
        << platform::store::lastOpened();
    EXPECT_EQ(clicks(), 0);
}

TEST_F(OglasTest, TheHelpStartPageCarriesThePromotion) {
    openScene("Pomoc");
    // This is the promotion built into the help scene, not the object made in SetUp, so its clip
    // keeps the preparation time it came with.
    auto* naStranici = engine::find("Oglas");
    ASSERT_NE(naStranici, nullptr);
    ASSERT_NE(naStranici->getBehaviour<Oglas>(), nullptr);
    driver.frames(10);
    EXPECT_TRUE(naStranici->getBehaviour<Oglas>()->videoPlayer.isPlaying());
    ASSERT_FALSE(driver.click("PravilaBtn"));
    driver.frames(2);
    // Nobody hides the promotion directly: opening the rules takes its page away, and that alone
    // must stop the clip.
    EXPECT_FALSE(naStranici->getBehaviour<Oglas>()->videoPlayer.isPlaying());
}

}  // namespace
