#pragma once
// A fresh process for every hub test: engine, program state, settings, ads and cipher reset; a
// web client and a relay that the test scripts; the hub scene registered with stand-ins for the
// scenes it leads to.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "hub/Main_menu.hpp"
#include "platform/engine/driver.hpp"
#include "platform/engine/headless_backend.hpp"
#include "platform/http/http_client.hpp"
#include "platform/settings/memory_settings_store.hpp"

namespace hub_test {

// Answers every GET with what the rule says, in the frame after it was made.
class FakeHttp : public platform::HttpClient {
public:
    struct Answer {
        std::string text;
        std::string error;
    };
    std::function<Answer(const std::string& url)> rule = [](const std::string&) {
        return Answer{"Greska", ""};
    };
    std::vector<std::string> urls;

    platform::HttpRequestPtr get(const std::string& url) override;
    platform::HttpRequestPtr postForm(const std::string& url, const std::vector<platform::FormField>&,
                                      const std::optional<platform::FormFile>&) override;
    platform::SyncResponse getSync(const std::string& url, std::chrono::milliseconds, std::size_t) override;
    void poll() override;
    std::size_t inFlight() const override { return pending_.size(); }

    // URLs asked for an endpoint ("getData.php").
    std::vector<std::string> urlsOf(const std::string& endpoint) const;

private:
    std::vector<platform::HttpRequestPtr> pending_;
};

// The relay as the hub's lobby seam sees it.
struct FakeRelay {
    bool reachable = true;
    int connects = 0;
    int closes = 0;
    std::vector<std::string> subscriptions;
    int receivePolls = 0;
    int countPolls = 0;
};

class HubTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the hub and runs its first frame (the start step).
    void startHub();
    // Saved settings as an earlier run left them.
    platform::SettingsStore& store() { return platform::settings(); }

    hub::Main_menu* hub() const;
    bool active(const std::string& name) const;
    bool interactable(const std::string& name) const;
    std::string text(const std::string& name) const;
    void click(const std::string& name);

    // Makes the account login answer: block list, then account data.
    void answerAccount(const std::string& accountReply, const std::string& blockReply = "NEMA");

    engine::Driver driver;
    FakeHttp* http = nullptr;
    FakeRelay relay;
    std::vector<std::string> scenesLoaded;
    std::ostringstream shared;  // what the share sheet wrote

private:
    engine::HeadlessBackend backend_;
};

}  // namespace hub_test
