#pragma once
// The ad network as the game sees it, played by a stand-in of our own: banners, an interstitial and
// a rewarded video, drawn as plain panels over the game. Tests script each step to succeed, fail
// or be cancelled. Loads finish and events fire only inside advance(), never inside the call that
// asked, so a handler always runs on a later frame than its request.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/backend.hpp"

namespace platform {

struct AdSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// The hub's bottom banner: 320x82, or 360x100 on a screen at least 700 wide.
AdSize bannerSizeForScreen(int screenWidth);
inline constexpr AdSize kMediumRectangle{300, 250};

enum class AdPosition { Top, Bottom };
// Where a banner of that size and place sits on the 1080x1920 canvas, so layouts can keep clear.
engine::Rect adRect(AdSize size, AdPosition position);
enum class AdOutcome { Succeed, Fail, Cancel };

struct AdScript {
    AdOutcome banner = AdOutcome::Succeed;        // Fail: the banner never fills
    AdOutcome interstitial = AdOutcome::Succeed;  // Fail: never loads
    AdOutcome rewardedLoad = AdOutcome::Succeed;  // Fail: the failed event
    // Fail: showing is refused; Cancel: the viewer closes it half-way, with no reward.
    AdOutcome rewardedShow = AdOutcome::Succeed;
    float loadSeconds = 0.5f;
    float rewardedSeconds = 5.0f;
};

class Banner {
public:
    void show() { visible_ = true; }
    void hide() { visible_ = false; }
    bool visible() const { return visible_; }
    bool loaded() const { return loaded_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    const std::string& unitId() const { return unitId_; }
    // Where it sits on the 1080x1920 canvas (ad sizes are in phone points, three canvas pixels each).
    engine::Rect rect() const;

private:
    friend class Ads;
    std::string unitId_;
    AdSize size_;
    AdPosition position_ = AdPosition::Bottom;
    bool visible_ = false;
    bool loaded_ = false;
    bool requested_ = false;
    float loadLeft_ = 0;
};

struct RewardedHandlers {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failed;
    std::function<void()> rewarded;
    std::function<void()> closed;
};

class Ads {
public:
    void initialize(const std::string& appId);
    bool initialized() const { return initialized_; }
    const std::string& appId() const { return appId_; }

    // A banner that loads its ad after a moment; hidden until shown.
    std::shared_ptr<Banner> createBanner(const std::string& unitId, AdSize size, AdPosition position);
    void destroyBanner(const std::shared_ptr<Banner>& banner);

    void loadInterstitial(const std::string& unitId);
    bool interstitialLoaded() const { return interstitialLoaded_; }
    bool showInterstitial();  // false when none is loaded
    bool interstitialShowing() const { return interstitialShowing_; }
    void setInterstitialClosedHandler(std::function<void()> handler) {
        interstitialClosed_ = std::move(handler);
    }

    void loadRewarded(const std::string& unitId);
    bool rewardedLoaded() const { return rewardedLoaded_; }
    bool showRewarded();  // false when none is loaded or showing is refused
    bool rewardedShowing() const { return rewardedShowing_; }
    float rewardedSecondsLeft() const { return rewardedLeft_; }
    void setRewardedHandlers(RewardedHandlers handlers) { rewarded_ = std::move(handlers); }

    // The frame step: finishes loads, counts the video down, fires events.
    void advance(float seconds);
    // Panels for the visible banners and a showing full-screen ad, on top of the scene.
    void drawOverlay(engine::DrawList& out) const;
    // A click on an ad panel: closes a full-screen ad on its close button. True when the ad took the
    // click, so the scene below must not see it.
    bool handleClick(float x, float y);

    AdScript& script() { return script_; }
    int bannerClicks() const { return bannerClicks_; }

    static engine::Rect closeButtonRect();

private:
    void closeRewarded(bool rewardedFirst);

    bool initialized_ = false;
    std::string appId_;
    AdScript script_;
    std::vector<std::shared_ptr<Banner>> banners_;

    bool interstitialLoading_ = false, interstitialLoaded_ = false, interstitialShowing_ = false;
    float interstitialLoadLeft_ = 0;
    std::function<void()> interstitialClosed_;

    bool rewardedLoading_ = false, rewardedLoaded_ = false, rewardedShowing_ = false;
    float rewardedLoadLeft_ = 0, rewardedLeft_ = 0, rewardedCancelAt_ = -1;
    std::string rewardedFailure_;
    RewardedHandlers rewarded_;
    int bannerClicks_ = 0;
};

// The ads the game uses; setAds(nullptr) starts a fresh stand-in (tests do this between cases).
Ads& ads();
void setAds(std::unique_ptr<Ads> ads);

}  // namespace platform
