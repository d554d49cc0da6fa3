/*
 * Plays a social network locally: calls put closures on a queue and poll() runs them in the order
 * they were made. Login works only after a successful init answer has been delivered, and graph
 * requests only after the login answer has. Init and login fix their outcome when called, while a
 * graph request looks at the login state and the script when it is delivered.
 */
#include "platform/social_sdk/social_sdk.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/service/service_slot.hpp"

namespace platform {

namespace {

bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads an integer query parameter such as width=300 from "a=1&width=300".
int parameter(const std::string& query, const std::string& name, int fallback) {
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string pair = query.substr(start, end - start);
        // The equals sign is part of the match, so width does not match widthMax=5; the first
        // match decides.
        if (pair.rfind(name + "=", 0) == 0) {
            std::string value = pair.substr(name.size() + 1);
            // Four digits at most keeps stoi from overflowing; width=12345 or width=-5 gives the
            // fallback.
            if (allDigits(value) && value.size() <= 4) return std::stoi(value);
            return fallback;
        }
        start = end + 1;
    }
    return fallback;
}

}  // namespace

SocialSdk::SocialSdk() : identity_{"100000000000001", "Igrač"} {}

void SocialSdk::init(std::function<void()> done) {
    // Read now, so a later change to the script does not alter this call.
    bool ok = script_.initSucceeds;
    queue_.push_back([this, ok, done = std::move(done)] {
        if (ok) initialized_ = true;
        if (done) done();
    });
}

void SocialSdk::logInWithReadPermissions(const std::vector<std::string>&,
                                         std::function<void(const SocialLoginResult&)> done) {
    SocialLoginResult result;
    if (!initialized_) {
        result.error = "the social network is not initialised";
    } else if (!allDigits(identity_.id)) {
        result.error = "no social identity is configured";
    } else if (script_.login == SocialOutcome::Fail) {
        result.error = "login failed";
    } else if (script_.login == SocialOutcome::Cancel) {
        result.cancelled = true;
    }
    // A successful login takes effect on delivery, just before the callback, so done() already
    // sees isLoggedIn() as true.
    queue_.push_back([this, result, done = std::move(done)] {
        if (result.error.empty() && !result.cancelled) loggedIn_ = true;
        if (done) done(result);
    });
}

void SocialSdk::graphRequest(const std::string& query, std::function<void(const SocialGraphResult&)> done) {
    // Answered from the state at delivery time, as a network reply would be.
    queue_.push_back([this, query, done = std::move(done)] {
        SocialGraphResult result = answer(query);
        if (done) done(result);
    });
}

SocialGraphResult SocialSdk::answer(const std::string& query) const {
    SocialGraphResult result;
    if (!initialized_ || !loggedIn_) {
        result.error = "not logged in";
        return result;
    }
    if (script_.graphFails) {
        result.error = "graph request failed";
        return result;
    }
    size_t q = query.find('?');
    // For 12/picture?width=300 the path is 12/picture, later split into who 12 and what picture;
    // with no question mark, npos makes substr take the whole query.
    std::string path = query.substr(0, q);
    std::string params = q == std::string::npos ? "" : query.substr(q + 1);

    // The requested fields are not looked at; both values are returned.
    if (path == "me") {
        result.dictionary =
            std::map<std::string, std::string>{{"id", identity_.id}, {"first_name", identity_.firstName}};
        return result;
    }
    size_t slash = path.find('/');
    std::string who = path.substr(0, slash);
    std::string what = slash == std::string::npos ? "" : path.substr(slash + 1);
    if (what == "picture" && (who == "me" || allDigits(who))) {
        if (script_.picturesFail) {
            result.error = "no picture";
            return result;
        }
        // Clamping keeps the buffer at 1024 by 1024 pixels at most, 4 MiB, and never empty.
        int w = std::clamp(parameter(params, "width", 50), 1, 1024);
        int h = std::clamp(parameter(params, "height", 50), 1, 1024);
        result.picture = pictureFor(who == "me" ? identity_.id : who, w, h);
        return result;
    }
    result.error = "unsupported graph request: " + query;
    return result;
}

void SocialSdk::poll() {
    // Answers queued while delivering wait for the next frame.
    std::vector<std::function<void()>> due;
    // Swapping first also keeps the loop valid, since a callback may add to queue_ while this
    // vector is walked.
    due.swap(queue_);
    for (auto& f : due) f();
}

PicturePtr SocialSdk::pictureFor(const std::string& userId, int width, int height) {
    // This is 32-bit FNV-1a, so an ID gets the same colour on every run.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : userId) hash = (hash ^ c) * 16777619u;
    auto picture = std::make_shared<Picture>();
    picture->width = width;
    picture->height = height;
    picture->rgba.resize(size_t(width) * size_t(height) * 4);
    // Keep the colour away from black and white so every ID shows a clear tint.
    std::uint8_t r = std::uint8_t(40 + (hash & 0xFF) % 176);
    // Each channel lands in 40 to 215: a byte of 200 gives 200 % 176 = 24, so 64.
    std::uint8_t g = std::uint8_t(40 + ((hash >> 8) & 0xFF) % 176);
    std::uint8_t b = std::uint8_t(40 + ((hash >> 16) & 0xFF) % 176);
    for (size_t i = 0; i < picture->rgba.size(); i += 4) {
        picture->rgba[i] = r;
        picture->rgba[i + 1] = g;
        picture->rgba[i + 2] = b;
        picture->rgba[i + 3] = 255;
    }
    return picture;
}

SocialSdk& socialSdk() {
    return ServiceSlot<SocialSdk>::get();
}

void setSocialSdk(std::unique_ptr<SocialSdk> sdk) {
    ServiceSlot<SocialSdk>::set(std::move(sdk));
}

}  // namespace platform
