#include "tests/net/net_fixture.hpp"

#include <thread>

#include "hub/Main_menu.hpp"
#include "hub/Mreza.hpp"
#include "net/Slanje.hpp"
#include "platform/ads/ads.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/silent_audio.hpp"
#include "platform/crypto/string_cipher.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/state_reset.hpp"
#include "platform/settings/memory_settings_store.hpp"
#include "services/Konfiguracija.hpp"
#include "tests/support/engine_reset.hpp"

namespace nettest {

namespace {
// The panels and buttons a match game scene holds for the frame and the room layer.
const char* kMatchLayout = R"({"objects": [
  {"name": "Main Camera"},
  {"name": "Canvas", "size": [1080, 1920], "children": [
    {"name": "PozivZaIgru", "size": [600, 160], "image": {}, "button": {"interactable": true}, "children": [
      {"name": "imgZahtjev", "size": [120, 120], "image": {}},
      {"name": "imeZahtjev", "size": [400, 80], "text": ""}]},
    {"name": "PozivZaPrijateljstvo", "active": false, "size": [600, 160], "image": {}},
    {"name": "Izlazak", "size": [900, 600], "image": {}, "children": [
      {"name": "IzlazakDA", "position": [-200, -200], "size": [300, 140], "image": {}, "button": {}},
      {"name": "IzlazakNE", "position": [200, -200], "size": [300, 140], "image": {}, "button": {}}]},
    {"name": "Prekinuo", "size": [900, 600], "image": {}, "children": [
      {"name": "PrekinuoBtn", "size": [300, 140], "image": {}, "button": {}}]},
    {"name": "Izasao", "size": [900, 600], "image": {}, "children": [
      {"name": "IzasaoBtn", "position": [-200, 0], "size": [300, 140], "image": {}, "button": {}},
      {"name": "IzasaoNeBtn", "position": [200, 0], "size": [300, 140], "image": {}, "button": {}}]},
    {"name": "GreskaUKonekciji", "size": [900, 600], "image": {}, "children": [
      {"name": "GreskaTxt", "position": [0, 100], "size": [800, 200], "text": ""},
      {"name": "GreskaBtn", "position": [0, -200], "size": [300, 140], "image": {}, "button": {}}]}]}
]})";
}  // namespace

void NetTest::SetUp() {
    test_support::freshPortraitEngine(backend_);
    platform::setAudio(std::make_unique<platform::SilentAudio>());
    platform::cipher().setPassPhrase("kviz-test-pass-phrase");
    useRelay(9);
    // The member is read at each call, so a test can switch the internet on or off midway.
    Slanje::internetOdgovara = [this] { return internet; };
    // A static outlives the single test, so it is set back here.
    TestMatchHost::kaoAsocijacije = false;

    // The registry is emptied before the scenes are added, so nothing registered by an earlier
    // test remains.
    engine::clearSceneRegistry();
    mreza::RegistrujScenu();
    recordScene("Pocetni_meni");
    recordScene("Rezultat_multi");
    // The first game of a match: only its load is looked at.
    recordScene("Tvorka_multi");
    engine::registerScene("Igra_multi", [this] {
        scenesLoaded.push_back("Igra_multi");
        engine::loadLayout(kMatchLayout);
        // The camera comes from the layout, so the behaviour can be attached only after that has
        // loaded.
        engine::find("Main Camera")->addBehaviour<TestMatchHost>();
    });
}

void NetTest::TearDown() {
    // The engine is reset while its backend, a member of this fixture, is still attached; only
    // then is the backend let go.
    engine::resetEngine();
    engine::setBackend(nullptr);
    engine::resetProgramState();
}

void NetTest::useRelay(unsigned short port) {
    // Starting from a new set of values gives the fields not named here their defaults, not what
    // an earlier call set.
    Konfiguracija::Vrijednosti v;
    v.webBase = webBase;
    v.hashKey = "test-key";
    v.relayHost = "127.0.0.1";
    v.relayPort = port;
    Konfiguracija::Primijeni(v);
}

bool NetTest::stepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is checked before the first frame, so one that already holds costs no game
    // time.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        driver.frames(1);
        // Frames advance the game's clock, but sockets and other threads need real time; the short
        // sleep gives it to them.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void NetTest::frames(int n) {
    driver.frames(n);
}

void NetTest::makeSlanje() {
    // SetUp leaves this object out. A fixture that needs it adds it, as MatchTest does after
    // setting the relay port.
    engine::Object* o = engine::createObject("Slanje");
    o->addBehaviour<Slanje>();
}

TestMatchHost* NetTest::host() const {
    engine::Object* k = engine::find("Main Camera");
    // Null while another scene is loaded, or one whose camera has no match host.
    return k ? k->getBehaviour<TestMatchHost>() : nullptr;
}

void NetTest::recordScene(const std::string& scene) {
    // The name is captured by value because the loader runs long after this call. Such a scene
    // creates no objects: loading it twice simply adds its name twice.
    engine::registerScene(scene, [this, scene] { scenesLoaded.push_back(scene); });
}

bool NetTest::active(const std::string& name) const {
    auto s = driver.state(name);
    // An object that does not exist counts as not active, so a false result alone does not prove
    // that it is there.
    return s && s->active;
}

bool NetTest::interactable(const std::string& name) const {
    auto s = driver.state(name);
    return s && s->interactable;
}

std::string NetTest::text(const std::string& name) const {
    // The same substitute text as for any object without text, so a comparison fails readably
    // instead of throwing.
    return driver.text(name).value_or("<none>");
}

}  // namespace nettest
