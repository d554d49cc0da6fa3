/*
 * Plays a match between the game in this process and a scripted opponent, both connected to a real
 * relay process. SetUp starts the relay and points the game at its port; a test then logs in, adds
 * opponents and enters a room. From there `until` drives both sides, collecting what the opponents
 * received and stepping game frames in turn. The opponents' query methods look only at messages
 * already collected, so they need a pump first.
 */
#include "tests/net/match_fixture.hpp"

#include <algorithm>
#include <thread>

#include "hub/Main_menu.hpp"
#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "net/Pomocnici.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "util/SifrovaniBroj.hpp"

namespace nettest {

std::string Opponent::say(const std::string& header, const std::string& payload) {
    // With id "opp", the first say("1slova", "abc") sends "1slova#opp#abc#V-1". The stamp grows
    // with each call, so two equal payloads still differ on the wire.
    const std::string line = header + "#" + id + "#" + payload + "#V-" + std::to_string(++stamp);
    client.send(line);
    return line;
}

std::string Opponent::nth(const std::string& prefix, int n) const {
    const auto all = received(prefix);
    // n counts from 1; zero, a negative number or one past the end gives the empty string.
    return n >= 1 && n <= static_cast<int>(all.size()) ? all[n - 1] : "";
}

bool Opponent::has(const std::string& text) const {
    return std::find(got.begin(), got.end(), text) != got.end();
}

bool Opponent::hasPrefix(const std::string& prefix) const {
    return std::any_of(got.begin(), got.end(), [&](const std::string& g) { return g.rfind(prefix, 0) == 0; });
}

int Opponent::count(const std::string& text) const {
    return static_cast<int>(std::count(got.begin(), got.end(), text));
}

std::vector<std::string> Opponent::received(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& g : got) {
        if (g.rfind(prefix, 0) != 0) continue;
        // The last "#V-" marks the stamp. "1slova#opp#abc#V-1" and the same text with "#V-2" both
        // become "1slova#opp#abc" and are listed once, at the place of the first.
        const auto stampAt = g.rfind("#V-");
        std::string m = stampAt == std::string::npos ? g : g.substr(0, stampAt);
        if (std::find(out.begin(), out.end(), m) == out.end()) out.push_back(std::move(m));
    }
    return out;
}

hub::Main_menu* MatchTest::hub() const {
    // More than one object can carry this name, so the one with the hub behaviour is picked.
    for (engine::Object* k : engine::findAll("Main Camera")) {
        if (auto* m = k->getBehaviour<hub::Main_menu>()) return m;
    }
    return nullptr;
}

void MatchTest::SetUp() {
    NetTest::SetUp();
    relay = std::make_unique<relaytest::RelayProcess>();
    ASSERT_TRUE(relay->running());
    // The port is known only once the relay runs; this replaces the one the base SetUp configured.
    useRelay(relay->port());
    makeSlanje();
}

bool MatchTest::until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Pumping comes before the check, so the condition sees the newest messages. It is tested
        // at least once, and before any frame is stepped.
        for (auto& o : opponents) o->pump();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        driver.frames(1);
    }
}

Opponent& MatchTest::opponent(const std::string& channel, const std::string& id) {
    // Each opponent is held by pointer, so references returned earlier stay valid when the vector
    // grows.
    opponents.push_back(std::make_unique<Opponent>(relay->port()));
    auto& o = *opponents.back();
    o.id = id;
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
    // The lobby subscription needs the open socket, hence the assertion before it.
    Main_menu::server->subscribe("Tvorka|" + id);
    Main_menu::povezanServer = true;
}

void MatchTest::enterMatch(const std::string& room, const std::string& opp, const std::string& scene) {
    // The room has a connection of its own beside the lobby's. It is subscribed before the scene
    // loads, so the game finds itself already in the room.
    Multiplayer::server2 = std::make_shared<NoobHub>();
    ASSERT_TRUE(Multiplayer::server2->setupSocket());
    Multiplayer::sobaMultiplayer = room;
    Multiplayer::server2->subscribe(room + "|" + Main_menu::igrac_ID);
    Multiplayer::igrac.ID = Main_menu::igrac_ID;
    Multiplayer::igrac.Suparnik_ID = opp;
    ASSERT_TRUE(engine::loadSceneNow(scene));
    driver.frames(1);
}

Opponent& MatchTest::startGame(const std::string& scene, bool first, int poeni, int suparnikPoeni) {
    // The login comes first because enterMatch reads the player's id from it. The opponent joins
    // the room before the game does, so it can hear the game's first messages.
    logIn("me", 5);
    Opponent& o = opponent("meopp", "opp");
    Multiplayer::igrac.Strana = first;
    Multiplayer::igrac.Ime = "Ja";
    Multiplayer::igrac.Suparnik_Ime = "On";
    Multiplayer::igrac.Slika = pomocnici::Avatar(2);
    Multiplayer::igrac.Suparnik_Slika = pomocnici::Avatar(4);
    // The points are cleared before the given totals are set; the other order would wipe them.
    Multiplayer::igrac.NulirajPoene();
    SifrovaniBroj::Postavi(Multiplayer::igrac.Poeni, poeni);
    SifrovaniBroj::Postavi(Multiplayer::igrac.Suparnik_Poeni, suparnikPoeni);
    enterMatch("meopp", "opp", scene);
    return o;
}

void MatchTest::goOnAlone(Opponent& o) {
    o.client.send("IZ#" + o.id + "#0");
    // The notice travels through the relay, so the panel with the button must be awaited before
    // the click.
    ASSERT_TRUE(until([&] {
        auto s = driver.state("Izasao");
        return s && s->active;
    }));
    ASSERT_EQ(driver.click("IzasaoBtn"), std::nullopt);
    ASSERT_TRUE(Main_menu::samostalnaIgra);
}

}  // namespace nettest
