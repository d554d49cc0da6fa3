#pragma once
// A real kviz-relay on a free loopback port, the game in this process as one player, and the
// other player scripted over a plain relay connection that speaks the wire protocol.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/net/net_fixture.hpp"
#include "tests/server/relay/relay_client.hpp"
#include "tests/server/relay/relay_process.hpp"

namespace hub {
class Main_menu;
}

namespace nettest {

// The scripted player: everything it received, in order.
struct Opponent {
    explicit Opponent(unsigned short port) : client(port) {}
    void pump() {
        while (auto m = client.receiveAny(std::chrono::milliseconds(2))) got.push_back(*m);
    }
    bool has(const std::string& text) const;
    bool hasPrefix(const std::string& prefix) const;
    int count(const std::string& text) const;
    relaytest::RelayClient client;
    std::vector<std::string> got;
};

class MatchTest : public NetTest {
protected:
    void SetUp() override;
    // Steps frames, pumping every opponent, until the condition holds (wall-clock bound).
    bool until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5));
    Opponent& opponent(const std::string& channel, const std::string& id);
    // The player logs in: identity statics and the lobby connection.
    void logIn(const std::string& id, int level, bool guest = false);
    // Puts this process in a running match against `opp` in room `room`, as the matchmaking
    // scene leaves it, and loads the match game (the test host, or a game's own scene).
    void enterMatch(const std::string& room, const std::string& opp, const std::string& scene = "Igra_multi");

    // The hub controller of the loaded hub scene.
    hub::Main_menu* hub() const;

    std::unique_ptr<relaytest::RelayProcess> relay;
    std::vector<std::unique_ptr<Opponent>> opponents;
};

}  // namespace nettest
