#pragma once
// The hub as a player meets it: a real kviz-web with a fresh database and a real kviz-relay, both
// on free loopback ports, the real web and relay clients, the social-network stand-in, and the
// hub scene with every login panel. A test clicks objects by name and reads their texts.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/driver.hpp"
#include "platform/engine/headless_backend.hpp"
#include "tests/hub/menu/web_process.hpp"
#include "tests/server/relay/relay_client.hpp"
#include "tests/server/relay/relay_process.hpp"

namespace hub {
class Main_menu;
}

namespace identity_test {

class IdentityTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the hub and runs its start step.
    void startHub();
    // A later start of the program: the engine and program state start over, the saved settings
    // stay.
    void restartHub();
    hub::Main_menu* hub() const;

    // Steps frames (real time moving with them) until the condition holds; false at the deadline.
    bool until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(8));
    void frames(int n) { driver.frames(n); }

    void click(const std::string& name);
    // True when a click on the name found nothing to click (inactive or not interactable).
    bool clickRefused(const std::string& name);
    std::string text(const std::string& name) const;
    bool active(const std::string& name) const;
    bool interactable(const std::string& name) const;
    engine::Color textColor(const std::string& name) const;
    engine::Color imageColor(const std::string& name) const;

    // Presses the general keyboard's keys for each letter or digit of `keys` (as the keys are
    // labelled: "ANA" presses A, N, A).
    void typeTast(const std::string& keys);
    // The same on the guest keyboard, whose keys are found by their labels.
    void typeGuest(const std::string& keys);

    // A synchronous request to kviz-web, signed as the game signs: endpoint, parameters in order
    // (name, value), the hash parameter name and the values it covers.
    std::string web(const std::string& endpoint,
                    const std::vector<std::pair<std::string, std::string>>& params,
                    const std::string& hashName, const std::vector<std::string>& hashed);
    // An account made on the backend from another device.
    void makeAccount(const std::string& name, const std::string& password, int avatar = 1);

    // The Player IDs the relay counts as online in the lobby.
    std::vector<std::string> lobbyIds();
    bool inLobby(const std::string& id);

    // Opens the login form, types the name and the password and logs in.
    void loginThroughForm(const std::string& nameKeys, const std::string& passwordKeys, bool remember);
    // Logged in: the hub drew the logged-in menu.
    bool loggedIn() const;

    engine::Driver driver;
    std::unique_ptr<hub_test::WebProcess> webServer;
    std::unique_ptr<relaytest::RelayProcess> relay;
    std::vector<std::string> scenesLoaded;

private:
    void configure(unsigned short relayPort);
    engine::HeadlessBackend backend_;
};

}  // namespace identity_test
