#include "tests/net/match_fixture.hpp"

#include <algorithm>
#include <thread>

#include "hub/Main_menu.hpp"
#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "net/Pomocnici.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"

namespace nettest {

bool Opponent::has(const std::string& text) const {
    return std::find(got.begin(), got.end(), text) != got.end();
}

bool Opponent::hasPrefix(const std::string& prefix) const {
    return std::any_of(got.begin(), got.end(), [&](const std::string& g) { return g.rfind(prefix, 0) == 0; });
}

int Opponent::count(const std::string& text) const {
    return static_cast<int>(std::count(got.begin(), got.end(), text));
}

hub::Main_menu* MatchTest::hub() const {
    for (engine::Object* k : engine::findAll("Main Camera")) {
        if (auto* m = k->getBehaviour<hub::Main_menu>()) return m;
    }
    return nullptr;
}

void MatchTest::SetUp() {
    NetTest::SetUp();
    relay = std::make_unique<relaytest::RelayProcess>();
    ASSERT_TRUE(relay->running());
    useRelay(relay->port());
    makeSlanje();
}

bool MatchTest::until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        for (auto& o : opponents) o->pump();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        driver.frames(1);
    }
}

Opponent& MatchTest::opponent(const std::string& channel, const std::string& id) {
    opponents.push_back(std::make_unique<Opponent>(relay->port()));
    auto& o = *opponents.back();
    o.client.subscribe(channel, id);
    // A round trip, so the subscription stands before anything this process sends.
    for (auto& m : o.client.drain()) o.got.push_back(m);
    return o;
}

void MatchTest::logIn(const std::string& id, int level, bool guest) {
    Main_menu::igrac_ID = id;
    Main_menu::igrac_ime = guest ? "Gost" : "Ja";
    Main_menu::igrac_Level(level);
    Main_menu::igracSlikaNova = 2;
    Main_menu::igracSlika = pomocnici::Avatar(2);
    Main_menu::ulogovanKaoGost = guest;
    Main_menu::ulogovanBaza = !guest;
    Main_menu::ulogovan = !guest;
    Main_menu::server = std::make_shared<NoobHub>();
    Main_menu::serverPovezan = Main_menu::server->setupSocket();
    ASSERT_TRUE(Main_menu::serverPovezan);
    Main_menu::server->subscribe("Tvorka|" + id);
    Main_menu::povezanServer = true;
}

void MatchTest::enterMatch(const std::string& room, const std::string& opp, const std::string& scene) {
    Multiplayer::server2 = std::make_shared<NoobHub>();
    ASSERT_TRUE(Multiplayer::server2->setupSocket());
    Multiplayer::sobaMultiplayer = room;
    Multiplayer::server2->subscribe(room + "|" + Main_menu::igrac_ID);
    Multiplayer::igrac.ID = Main_menu::igrac_ID;
    Multiplayer::igrac.Suparnik_ID = opp;
    ASSERT_TRUE(engine::loadSceneNow(scene));
    driver.frames(1);
}

}  // namespace nettest
