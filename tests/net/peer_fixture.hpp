#pragma once
// A match against a second real player: besides the relay of MatchTest, a real kviz-web with the
// account "peer", and a headless `kviz --control` process that logs in as "peer" by itself from
// the settings an earlier run with automatic login would have left.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/net/match_fixture.hpp"
#include "tests/server/web/web_server.hpp"
#include "tests/support/kviz_process.hpp"

namespace nettest {

class PeerMatchTest : public MatchTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the other player's program; extra flags go after the common ones.
    void startOther(const std::vector<std::string>& extra = {});
    // Both players step a frame at a time until the condition holds.
    bool lockstep(const std::function<bool()>& done, std::chrono::milliseconds limit);
    bool lockstep(const std::function<bool()>& done) { return lockstep(done, lockstepLimit); }
    bool otherActive(const std::string& name);
    // Only the other program steps, ten frames at a time, until the condition holds: within a
    // count of its frames (a game's own timing), or within a wall-clock limit, for what waits on
    // another process (a login to kviz-web, a report stored), however fast its frames run.
    bool otherUntil(const std::function<bool()>& done, int frames = 3000);
    bool otherUntilWithin(const std::function<bool()>& done, std::chrono::seconds limit);
    // The other program's series start report is stored by kviz-web and its answer has had time to
    // reach the program, which reports the series' end only after that answer (a real series lasts
    // minutes; a test's runs through its frames in seconds).
    void otherSeriesStartIsIn(const std::string& id);
    // The two phones by one flag: here (this process) or the other program.
    // Clickable by the player: on the button's phone, a tap at its centre would press it now.
    bool clickableOn(bool here, const std::string& name);
    void clickOn(bool here, const std::string& name);
    std::string textOn(bool here, const std::string& name);
    // This process reports to the test's kviz-web and plays through the test's relay.
    void useTestServers();
    // Both players look for a random opponent: the other from its hub menu, this process logged in
    // as "me" (level 1) from the matchmaking scene, which it has just loaded.
    void searchBoth();
    // searchBoth, then waits until the real matchmaking has paired them and both have loaded the
    // first match game, `scene`.
    void pairRandomly(const std::string& scene, std::chrono::milliseconds limit);
    // Both players read the bank `plain` as the asset `asset` ("banks/s"): this process through
    // an override undone at tear-down, the other from its copy under dir / "assets", enciphered
    // under the same pass phrase (`--assets` points it there).
    void shareBank(const std::string& asset, const std::string& plain);

    webtest::WebServer web;
    std::filesystem::path dir;  // the other player's data folder and configuration live here
    std::unique_ptr<test_support::KvizProcess> other;
    std::chrono::milliseconds lockstepLimit = std::chrono::seconds(10);

private:
    std::vector<std::string> sharedBanks_;
};

}  // namespace nettest
