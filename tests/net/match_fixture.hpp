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
    // A room message from this player, stamped like the send queue does; the line sent.
    std::string say(const std::string& header, const std::string& payload);
    // The n-th distinct message received that starts with the prefix (re-sent copies count once),
    // its send stamp cut off; empty when there is none yet.
    std::string nth(const std::string& prefix, int n = 1) const;
    bool has(const std::string& text) const;
    bool hasPrefix(const std::string& prefix) const;
    int count(const std::string& text) const;
    // The distinct messages received that begin with the prefix, their stamps cut off, in order.
    std::vector<std::string> received(const std::string& prefix) const;
    relaytest::RelayClient client;
    std::string id;
    int stamp = 0;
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
    // Logged in as "me" against the scripted "opp" in room "meopp", player 1 when `first`, with
    // the totals the games before left and avatars 2 (this player) and 4; then the match game
    // `scene` is loaded and started.
    Opponent& startGame(const std::string& scene, bool first, int poeni, int suparnikPoeni);
    // The opponent leaves the room and this player goes on alone.
    void goOnAlone(Opponent& o);

    // The hub controller of the loaded hub scene.
    hub::Main_menu* hub() const;

    std::unique_ptr<relaytest::RelayProcess> relay;
    std::vector<std::unique_ptr<Opponent>> opponents;
};

}  // namespace nettest
