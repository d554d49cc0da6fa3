#pragma once
// The social-network SDK, played by a stand-in that answers from a local identity (its numeric user
// ID and first name come from the configuration). Every answer is delivered by poll(), one frame
// after the call, never inside it; tests script the login to succeed, fail or be cancelled.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/picture.hpp"

namespace platform {

struct SocialIdentity {
    std::string id;  // the network's numeric user ID, e.g. "100004598123456"
    std::string firstName;
};

enum class SocialOutcome { Succeed, Fail, Cancel };

struct SocialScript {
    bool initSucceeds = true;
    SocialOutcome login = SocialOutcome::Succeed;
    bool graphFails = false;    // every graph request answers with an error
    bool picturesFail = false;  // picture requests answer without a picture
};

struct SocialLoginResult {
    std::string error;  // empty when the login succeeded
    bool cancelled = false;
};

struct SocialGraphResult {
    std::string error;                                             // empty on success
    std::optional<std::map<std::string, std::string>> dictionary;  // "me?fields=..." replies
    PicturePtr picture;                                            // ".../picture?..." replies
};

class SocialSdk {
public:
    SocialSdk();

    void init(std::function<void()> done);
    bool isInitialized() const { return initialized_; }
    bool isLoggedIn() const { return loggedIn_; }

    void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const SocialLoginResult&)> done);
    void logOut() { loggedIn_ = false; }

    // "me?fields=first_name", "me/picture?width=300&height=300", "<id>/picture?width=W&height=H".
    void graphRequest(const std::string& query, std::function<void(const SocialGraphResult&)> done);

    // Delivers the answers of earlier calls; call once per frame.
    void poll();
    std::size_t pending() const { return queue_.size(); }

    void setIdentity(SocialIdentity identity) { identity_ = std::move(identity); }
    const SocialIdentity& identity() const { return identity_; }
    SocialScript& script() { return script_; }

    // The picture this stand-in gives a user: a solid colour of its own per ID.
    static PicturePtr pictureFor(const std::string& userId, int width, int height);

private:
    SocialGraphResult answer(const std::string& query) const;

    bool initialized_ = false;
    bool loggedIn_ = false;
    SocialIdentity identity_;
    SocialScript script_;
    std::vector<std::function<void()>> queue_;
};

// The SDK the game uses; setSocialSdk(nullptr) starts a fresh stand-in.
SocialSdk& socialSdk();
void setSocialSdk(std::unique_ptr<SocialSdk> sdk);

}  // namespace platform
