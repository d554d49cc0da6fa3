/*
 * Simulates an ad network with timers and flags instead of real ads. Load calls only record a
 * request and its outcome; advance, called with the frame's seconds, counts the timers down, marks
 * ads as loaded and fires the rewarded events. The show calls use up a loaded ad, drawOverlay
 * paints what is showing, and handleClick gets clicks before the scene does. The AdScript is read
 * when a request or show is made, so it has to be set before that call.
 */
#include "platform/ads/ads.hpp"

#include <algorithm>
#include <cmath>

#include "platform/service/service_slot.hpp"

namespace platform {

namespace {

// Canvas pixels per phone point: 1080 / 360 = 3.
constexpr float kPointScale = engine::kCanvasWidth / 360.0f;

const engine::Color kPanel{235, 235, 240, 255};
const engine::Color kShade{10, 20, 45, 240};
const engine::Color kInk{40, 40, 40, 255};
const engine::Color kWhite{255, 255, 255, 255};

engine::DrawItem panel(engine::Rect r, engine::Color c, float radius) {
    engine::DrawItem item;
    item.kind = engine::DrawItem::Kind::Image;
    item.rect = r;
    item.color = c;
    item.cornerRadius = radius;
    return item;
}

engine::DrawItem label(engine::Rect r, std::string text, engine::Color c, float size) {
    engine::DrawItem item;
    item.kind = engine::DrawItem::Kind::Text;
    item.rect = r;
    item.color = c;
    item.text = std::move(text);
    item.fontSize = size;
    return item;
}

void fullScreen(engine::DrawList& out, std::string title) {
    out.push_back(panel({0, 0, engine::kCanvasWidth, engine::kCanvasHeight}, kShade, 0));
    out.push_back(label({60, 760, engine::kCanvasWidth - 120, 400}, std::move(title), kWhite, 64));
    // The button is drawn from the same rectangle that handleClick tests, so picture and hit area
    // cannot drift apart.
    engine::Rect close = Ads::closeButtonRect();
    out.push_back(panel(close, kWhite, close.w / 2));
    out.push_back(label(close, "X", kInk, 60));
}

}  // namespace

AdSize bannerSizeForScreen(int screenWidth) {
    return screenWidth >= 700 ? AdSize{360, 100} : AdSize{320, 82};
}

// A 320x82 banner at the bottom becomes 960x246 canvas pixels, centred at x = (1080 - 960) / 2 =
// 60, with y = 1920 - 246 = 1674.
engine::Rect adRect(AdSize size, AdPosition position) {
    float w = static_cast<float>(size.width) * kPointScale;
    float h = static_cast<float>(size.height) * kPointScale;
    float x = (engine::kCanvasWidth - w) / 2;
    float y = position == AdPosition::Top ? 0 : engine::kCanvasHeight - h;
    return {x, y, w, h};
}

engine::Rect Banner::rect() const {
    return adRect(size_, position_);
}

engine::Rect Ads::closeButtonRect() {
    return {engine::kCanvasWidth - 170, 50, 130, 130};
}

void Ads::initialize(const std::string& appId) {
    appId_ = appId;
    // An empty app ID leaves the ads uninitialised: banners and interstitials then never load, and
    // a rewarded load ends in the failed event.
    initialized_ = !appId.empty();
}

std::shared_ptr<Banner> Ads::createBanner(const std::string& unitId, AdSize size, AdPosition position) {
    auto banner = std::make_shared<Banner>();
    banner->unitId_ = unitId;
    banner->size_ = size;
    banner->position_ = position;
    // Decided once, at creation: a banner made before initialize stays empty even if initialize
    // follows.
    banner->requested_ = initialized_ && !unitId.empty() && script_.banner == AdOutcome::Succeed;
    banner->loadLeft_ = script_.loadSeconds;
    banners_.push_back(banner);
    return banner;
}

void Ads::destroyBanner(const std::shared_ptr<Banner>& banner) {
    // The caller's pointer stays valid, but the banner is no longer advanced, drawn or clickable.
    banners_.erase(std::remove(banners_.begin(), banners_.end(), banner), banners_.end());
}

void Ads::loadInterstitial(const std::string& unitId) {
    // A loaded interstitial is kept rather than loaded again. A call during loading does pass, and
    // restarts the wait.
    if (interstitialLoaded_ || interstitialShowing_) return;
    interstitialLoading_ = initialized_ && !unitId.empty() && script_.interstitial == AdOutcome::Succeed;
    interstitialLoadLeft_ = script_.loadSeconds;
}

bool Ads::showInterstitial() {
    if (!interstitialLoaded_ || interstitialShowing_) return false;
    // Showing uses the ad up, so the next one needs a new loadInterstitial.
    interstitialLoaded_ = false;
    interstitialShowing_ = true;
    return true;
}

void Ads::loadRewarded(const std::string& unitId) {
    if (rewardedShowing_) return;
    rewardedLoading_ = true;
    // A new request gives up a video that was already loaded, and showRewarded refuses until the
    // new load finishes.
    rewardedLoaded_ = false;
    rewardedLoadLeft_ = script_.loadSeconds;
    // Decided now, reported on a later frame like any other outcome.
    if (!initialized_) {
        rewardedFailure_ = "ads are not initialised";
    } else if (unitId.empty()) {
        rewardedFailure_ = "no ad unit";
    } else if (script_.rewardedLoad != AdOutcome::Succeed) {
        rewardedFailure_ = "no ad to show";
    } else {
        // An empty text means success; advance picks between the loaded and failed events by it.
        rewardedFailure_.clear();
    }
}

bool Ads::showRewarded() {
    // A refusal changes nothing, so the loaded video stays available.
    if (!rewardedLoaded_ || rewardedShowing_ || script_.rewardedShow == AdOutcome::Fail) return false;
    rewardedLoaded_ = false;
    rewardedShowing_ = true;
    rewardedLeft_ = std::max(0.0f, script_.rewardedSeconds);
    // A cancelled 5 s video closes when 2.5 s are left; -1 means no cancellation is planned.
    rewardedCancelAt_ = script_.rewardedShow == AdOutcome::Cancel ? rewardedLeft_ / 2 : -1;
    return true;
}

void Ads::closeRewarded(bool rewardedFirst) {
    // The state is reset before the handlers run, so they already see the video as closed and may
    // request the next one. The reward is reported before the closing.
    rewardedShowing_ = false;
    rewardedLeft_ = 0;
    // Copies, so a handler may replace the handlers while it runs.
    if (rewardedFirst) {
        if (auto h = rewarded_.rewarded) h();
    }
    if (auto h = rewarded_.closed) h();
}

void Ads::advance(float seconds) {
    // Written as a negation so that NaN, which fails every comparison, becomes 0 along with
    // negative steps.
    if (!(seconds >= 0)) seconds = 0;
    for (auto& b : banners_) {
        if (b->requested_ && !b->loaded_) {
            b->loadLeft_ -= seconds;
            if (b->loadLeft_ <= 0) b->loaded_ = true;
        }
    }
    if (interstitialLoading_) {
        interstitialLoadLeft_ -= seconds;
        if (interstitialLoadLeft_ <= 0) {
            interstitialLoading_ = false;
            interstitialLoaded_ = true;
        }
    }
    if (rewardedLoading_) {
        rewardedLoadLeft_ -= seconds;
        if (rewardedLoadLeft_ <= 0) {
            // Cleared before the event fires, so a handler that calls loadRewarded starts a new
            // load that is not wiped out afterwards.
            rewardedLoading_ = false;
            if (rewardedFailure_.empty()) {
                rewardedLoaded_ = true;
                if (auto h = rewarded_.loaded) h();
            } else {
                if (auto h = rewarded_.failed) h(rewardedFailure_);
            }
        }
    }
    if (rewardedShowing_) {
        rewardedLeft_ -= seconds;
        // The cancel point is tested before the end: a single long step that passes both still
        // closes without a reward.
        if (rewardedCancelAt_ >= 0 && rewardedLeft_ <= rewardedCancelAt_) {
            closeRewarded(false);
        } else if (rewardedLeft_ <= 0) {
            closeRewarded(true);
        }
    }
}

void Ads::drawOverlay(engine::DrawList& out) const {
    for (const auto& b : banners_) {
        if (!b->visible_ || !b->loaded_) continue;
        engine::Rect r = b->rect();
        out.push_back(panel(r, kPanel, 12));
        out.push_back(label(r, "Oglas", kInk, std::min(60.0f, r.h * 0.4f)));
    }
    if (interstitialShowing_) fullScreen(out, "Oglas\n\nZatvorite ga dugmetom X");
    if (rewardedShowing_) {
        // Rounded up, so 4.2 s left reads as 5 and 0 appears only when no time remains.
        int left = static_cast<int>(std::ceil(std::max(0.0f, rewardedLeft_)));
        fullScreen(out, "Video oglas\n\nNagrada za " + std::to_string(left) + " s");
    }
}

bool Ads::handleClick(float x, float y) {
    if (interstitialShowing_) {
        if (closeButtonRect().contains(x, y)) {
            interstitialShowing_ = false;
            if (auto h = interstitialClosed_) h();
        }
        // A full-screen ad takes clicks outside its button too, so nothing beneath it reacts.
        return true;
    }
    if (rewardedShowing_) {
        // Closing by hand before the countdown ends gives no reward.
        if (closeButtonRect().contains(x, y)) closeRewarded(false);
        return true;
    }
    for (const auto& b : banners_) {
        // Same condition as in drawOverlay, so a hidden or still empty banner lets the click
        // through to the scene.
        if (b->visible_ && b->loaded_ && b->rect().contains(x, y)) {
            ++bannerClicks_;
            return true;
        }
    }
    return false;
}

Ads& ads() {
    return ServiceSlot<Ads>::get();
}

void setAds(std::unique_ptr<Ads> replacement) {
    ServiceSlot<Ads>::set(std::move(replacement));
}

}  // namespace platform
