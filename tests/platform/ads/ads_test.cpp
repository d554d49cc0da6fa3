/*
 * Runs the simulated ads on time that the test moves by hand. A test initialises an Ads object,
 * scripts outcomes where it needs them, asks for an ad and then advances the clock, because loads
 * finish and countdowns run only in advance(). What happened is read from the overlay's draw list,
 * the click results and the recorded events. Clicks return true when an ad took them and false
 * when they belong to the scene below. The last test uses the process-wide object instead of its
 * own.
 */
#include "platform/ads/ads.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::AdOutcome;
using platform::AdPosition;
using platform::Ads;
using platform::AdSize;

namespace {

// A part of the text is enough, so the checks do not depend on what else an ad writes around it.
bool overlayHasText(const Ads& ads, const std::string& part) {
    engine::DrawList list;
    ads.drawOverlay(list);
    for (const auto& item : list) {
        if (item.kind == engine::DrawItem::Kind::Text && item.text.find(part) != std::string::npos)
            return true;
    }
    return false;
}

// Zero means that no ad draws anything at all, not even a background, which is stricter than a
// missing text.
size_t overlaySize(const Ads& ads) {
    engine::DrawList list;
    ads.drawOverlay(list);
    return list.size();
}

// Records the rewarded-video events in the order they fire.
struct Recorder {
    std::vector<std::string> events;
    // The handlers keep a pointer to this recorder, so it must stay in place for as long as time
    // advances with them installed. Their order in the list decides which event each one records,
    // and the failure's message is dropped.
    platform::RewardedHandlers handlers() {
        return {[this] { events.push_back("loaded"); },
                [this](const std::string&) { events.push_back("failed"); },
                [this] { events.push_back("rewarded"); }, [this] { events.push_back("closed"); }};
    }
};

void runSeconds(Ads& ads, float seconds) {
    // Time moves in steps of a 30th of a second, as in a frame loop, so timers meet many small
    // steps and not one jump. One second takes about 30 steps; rounding may add one more.
    for (float t = 0; t < seconds; t += 1.0f / 30) ads.advance(1.0f / 30);
}

}  // namespace

TEST(Ads, BannerSizeFollowsScreenWidth) {
    struct Case {
        int width;
        AdSize size;
    };
    // The sizes change between 699 and 700, so both sides of the limit are tried.
    for (const Case& c :
         {Case{320, {320, 82}}, Case{699, {320, 82}}, Case{700, {360, 100}}, Case{1080, {360, 100}}}) {
        EXPECT_EQ(platform::bannerSizeForScreen(c.width), c.size) << c.width;
    }
}

TEST(Ads, BannerShowsOnlyOnceLoadedAndWhileVisible) {
    Ads ads;
    ads.initialize("ca-app-test");
    auto banner = ads.createBanner("banner-unit", {360, 100}, AdPosition::Bottom);
    engine::Rect r = banner->rect();
    EXPECT_FLOAT_EQ(r.y + r.h, engine::kCanvasHeight);
    // Equal margins left and right: twice the left one plus the width gives the canvas. At full
    // width the left margin is 0.
    EXPECT_FLOAT_EQ(r.x * 2 + r.w, engine::kCanvasWidth);
    EXPECT_FLOAT_EQ(r.w, engine::kCanvasWidth);  // 360 points is the full width

    EXPECT_FALSE(banner->visible());
    // Showing before the load has finished is allowed. The wish is kept, and the banner appears
    // below without a second call.
    banner->show();
    EXPECT_EQ(overlaySize(ads), 0u) << "not loaded yet";
    // While nothing is drawn, a click at the banner's place goes through to the scene.
    EXPECT_FALSE(ads.handleClick(r.x + 10, r.y + 10));
    runSeconds(ads, 1);
    EXPECT_TRUE(banner->loaded());
    EXPECT_TRUE(overlayHasText(ads, "Oglas"));
    EXPECT_TRUE(ads.handleClick(r.x + 10, r.y + 10));
    EXPECT_FALSE(ads.handleClick(r.x + 10, r.y - 10));  // above the banner: the scene's click
    // Of the three clicks only the one on the drawn banner counts.
    EXPECT_EQ(ads.bannerClicks(), 1);
    banner->hide();
    EXPECT_EQ(overlaySize(ads), 0u);

    auto top = ads.createBanner("mrec-unit", platform::kMediumRectangle, AdPosition::Top);
    EXPECT_FLOAT_EQ(top->rect().y, 0);
    // The test still holds the banner after this, so show() can be called on it, but the service
    // no longer draws it.
    ads.destroyBanner(top);
    top->show();
    runSeconds(ads, 1);
    EXPECT_EQ(overlaySize(ads), 0u);
}

TEST(Ads, BannerThatCannotFillStaysEmpty) {
    struct Case {
        const char* name;
        bool initialise;
        std::string unit;
        AdOutcome outcome;
    };
    for (const Case& c :
         {Case{"not initialised", false, "unit", AdOutcome::Succeed},
          Case{"no unit", true, "", AdOutcome::Succeed}, Case{"no fill", true, "unit", AdOutcome::Fail}}) {
        SCOPED_TRACE(c.name);
        Ads ads;
        if (c.initialise) ads.initialize("app");
        // The outcome is set before the banner exists, because no separate load call follows that
        // could pick it up later.
        ads.script().banner = c.outcome;
        auto banner = ads.createBanner(c.unit, {320, 82}, AdPosition::Bottom);
        banner->show();
        // The other tests find their ads loaded after one second, so after two an empty overlay is
        // not just a slow load.
        runSeconds(ads, 2);
        EXPECT_FALSE(banner->loaded());
        EXPECT_EQ(overlaySize(ads), 0u);
    }
}

TEST(Ads, RewardedVideoFlows) {
    struct Case {
        const char* name;
        bool initialise;
        AdOutcome load, show;
        // What showRewarded() returns. A cancelled video is accepted, since it starts and is
        // closed later; one that cannot be shown is refused at once and adds no event.
        bool showAccepted;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"watched to the end",
         true,
         AdOutcome::Succeed,
         AdOutcome::Succeed,
         true,
         {"loaded", "rewarded", "closed"}},
        {"closed half-way", true, AdOutcome::Succeed, AdOutcome::Cancel, true, {"loaded", "closed"}},
        {"cannot be shown", true, AdOutcome::Succeed, AdOutcome::Fail, false, {"loaded"}},
        {"fails to load", true, AdOutcome::Fail, AdOutcome::Succeed, false, {"failed"}},
        {"network not initialised", false, AdOutcome::Succeed, AdOutcome::Succeed, false, {"failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ads ads;
        if (c.initialise) ads.initialize("app");
        ads.script().rewardedLoad = c.load;
        ads.script().rewardedShow = c.show;
        Recorder rec;
        ads.setRewardedHandlers(rec.handlers());
        ads.loadRewarded("rewarded-unit");
        // Checked before the clock moves: the result of a load, good or bad, is reported from
        // advance().
        EXPECT_TRUE(rec.events.empty()) << "no event inside the request";
        runSeconds(ads, 1);
        EXPECT_EQ(ads.showRewarded(), c.showAccepted);
        if (c.showAccepted) {
            EXPECT_TRUE(ads.rewardedShowing());
            EXPECT_TRUE(overlayHasText(ads, "Nagrada za 5 s"));
            // A little more than two seconds keeps clear of the moment the number changes: 5 - 2.1
            // leaves 2.9 s, shown rounded up as 3.
            runSeconds(ads, 2.1f);
            // The cancelled video may be gone by now, so the countdown is read only while one is
            // still running.
            if (ads.rewardedShowing()) {
                EXPECT_TRUE(overlayHasText(ads, "Nagrada za 3 s"));
            }
        }
        // Longer than the rest of the countdown, so a video watched to the end has closed by
        // itself.
        runSeconds(ads, 6);
        EXPECT_FALSE(ads.rewardedShowing());
        // The whole list is compared, so a reward after the closing, a second one or an extra
        // event fails as well.
        EXPECT_EQ(rec.events, c.events);
        EXPECT_EQ(overlaySize(ads), 0u);
    }
}

TEST(Ads, ClosingTheRewardedVideoGivesNoReward) {
    Ads ads;
    ads.initialize("app");
    Recorder rec;
    ads.setRewardedHandlers(rec.handlers());
    ads.loadRewarded("unit");
    runSeconds(ads, 1);
    ASSERT_TRUE(ads.showRewarded());
    EXPECT_TRUE(ads.handleClick(500, 1000));  // the video takes every click...
    EXPECT_TRUE(ads.rewardedShowing());
    // The button's place belongs to the class and not to one ad; the interstitial below is closed
    // at the same spot.
    engine::Rect close = Ads::closeButtonRect();
    EXPECT_TRUE(ads.handleClick(close.x + 5, close.y + 5));  // ...and closes on its button
    EXPECT_FALSE(ads.rewardedShowing());
    // This runs past the five seconds of the countdown, to show that no reward arrives after the
    // early closing.
    runSeconds(ads, 6);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "closed"}));
    EXPECT_FALSE(ads.showRewarded()) << "a video is shown once";
}

TEST(Ads, HandlersCanBeDroppedBeforeTheyFire) {
    Ads ads;
    ads.initialize("app");
    Recorder rec;
    ads.setRewardedHandlers(rec.handlers());
    ads.loadRewarded("unit");
    // Only the callbacks are dropped. The load goes on, which is why the video is ready at the end
    // although nobody was told.
    ads.setRewardedHandlers({});  // the scene that asked has gone
    runSeconds(ads, 1);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_TRUE(ads.rewardedLoaded());
}

TEST(Ads, InterstitialLoadsShowsAndCloses) {
    Ads ads;
    ads.initialize("app");
    int closed = 0;
    ads.setInterstitialClosedHandler([&] { ++closed; });
    EXPECT_FALSE(ads.showInterstitial());
    ads.loadInterstitial("interstitial-unit");
    EXPECT_FALSE(ads.interstitialLoaded());
    runSeconds(ads, 1);
    ASSERT_TRUE(ads.interstitialLoaded());
    ASSERT_TRUE(ads.showInterstitial());
    // Showing uses up the loaded ad, so another show needs another load.
    EXPECT_FALSE(ads.interstitialLoaded());
    EXPECT_TRUE(overlayHasText(ads, "Oglas"));
    EXPECT_TRUE(ads.handleClick(100, 1500));
    EXPECT_TRUE(ads.interstitialShowing());
    engine::Rect close = Ads::closeButtonRect();
    EXPECT_TRUE(ads.handleClick(close.x + 1, close.y + 1));
    EXPECT_FALSE(ads.interstitialShowing());
    // Exactly one: neither the refused show at the start nor the click beside the button reported
    // a closing.
    EXPECT_EQ(closed, 1);

    // A second object keeps the scripted failure apart from the state left by the ad above.
    Ads empty;
    empty.initialize("app");
    empty.script().interstitial = AdOutcome::Fail;
    empty.loadInterstitial("unit");
    runSeconds(empty, 2);
    EXPECT_FALSE(empty.interstitialLoaded());
    EXPECT_FALSE(empty.showInterstitial());
}

TEST(Ads, GlobalAdsCanBeReset) {
    platform::ads().initialize("app");
    EXPECT_TRUE(platform::ads().initialized());
    // Passing null does not leave the program without ads: the next call gets an object that is
    // not initialised. It also keeps this test's initialisation from reaching later ones.
    platform::setAds(nullptr);
    EXPECT_FALSE(platform::ads().initialized());
}
