#include "tests/hub/identity/identity_fixture.hpp"

#include <thread>

#include "hub/Main_menu.hpp"
#include "hub/Mreza.hpp"
#include "hub/Pocetni_meni_scena.hpp"
#include "hub/Socijalno.hpp"
#include "platform/ads/ads.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/silent_audio.hpp"
#include "platform/crypto/string_cipher.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/state_reset.hpp"
#include "platform/http/http_client.hpp"
#include "platform/http/url_encode.hpp"
#include "platform/settings/memory_settings_store.hpp"
#include "platform/social_sdk/social_sdk.hpp"
#include "services/Konfiguracija.hpp"
#include "services/Tastatura.hpp"
#include "tests/support/engine_reset.hpp"
#include "util/Sifrovanje.hpp"
#include "util/Znakovi.hpp"

namespace identity_test {

namespace {

// The letters of a key text, one UTF-8 character each.
std::vector<std::string> letters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 1;
        // The lead byte tells the length of a UTF-8 character: below 0xC0 it is one byte, from
        // 0xC0 two, from 0xE0 three, from 0xF0 four. "AŠ" is three bytes and gives "A" and "Š".
        // The cast to unsigned matters, since a plain char may be negative for such bytes and
        // every comparison would then fail.
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0) {
            n = 4;
        } else if (c >= 0xE0) {
            n = 3;
        } else if (c >= 0xC0) {
            n = 2;
        }
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// The static flag outlives the fixtures, so the two calls run once per process however many tests
// SetUp serves.
void plugInOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    mreza::Ukljuci();
    socijalno::Ukljuci();
}

}  // namespace

void IdentityTest::SetUp() {
    test_support::freshPortraitEngine(backend_);
    platform::setSocialSdk(nullptr);
    platform::setAudio(std::make_unique<platform::SilentAudio>());
    platform::setHttp(nullptr);
    platform::cipher().setPassPhrase("kviz-test-pass-phrase");

    // configure reads the base address and the port, so both processes must be up before it. A
    // failed ASSERT leaves SetUp at once, and TearDown still runs with whatever was created by
    // then.
    webServer = std::make_unique<hub_test::WebProcess>();
    ASSERT_TRUE(webServer->running()) << webServer->failure();
    relay = std::make_unique<relaytest::RelayProcess>();
    ASSERT_TRUE(relay->running());
    configure(relay->port());
    plugInOnce();
}

// Used by SetUp and again by restartHub, because the program state reset comes before the hub is
// loaded a second time. The caller passes the port; the web address is read from webServer, which
// must exist.
void IdentityTest::configure(unsigned short relayPort) {
    Konfiguracija::Vrijednosti v;
    v.webBase = webServer->base();
    v.hashKey = hub_test::WebProcess::key();
    v.relayHost = "127.0.0.1";
    v.relayPort = relayPort;
    Konfiguracija::Primijeni(v);

    engine::clearSceneRegistry();
    Pocetni_meni_scena::Registruj();
    // Only the hub scene is real. The other scenes are stubs that add their name to scenesLoaded,
    // so a test can see where the hub went. The captured pointer refers to a string literal and
    // stays valid after the loop.
    for (const char* s : {"Tvorka_single", "Multiplayer", "Tabela", "Pomoc", "Statistika"}) {
        engine::registerScene(s, [this, s] { scenesLoaded.push_back(s); });
    }
}

// The engine is reset before its backend is detached, as backend_ is a member and dies with the
// fixture. The processes stop last, and resetting an empty pointer does nothing, so a test may
// have dropped the relay itself.
void IdentityTest::TearDown() {
    engine::resetEngine();
    engine::setBackend(nullptr);
    engine::resetProgramState();
    platform::setHttp(nullptr);
    relay.reset();
    webServer.reset();
}

void IdentityTest::startHub() {
    ASSERT_TRUE(engine::loadSceneNow("Pocetni_meni"));
    driver.frames(1);
    ASSERT_NE(hub(), nullptr);
}

void IdentityTest::restartHub() {
    engine::resetEngine();
    engine::resetProgramState();
    platform::setAds(nullptr);  // a new process: no banner of the last run is left on screen
    platform::setHttp(nullptr);
    configure(relay->port());
    startHub();
}

hub::Main_menu* IdentityTest::hub() const {
    const auto kamere = engine::findAll("Main Camera");
    // Several objects may bear this name, so the search runs from the last one found back to the
    // first and takes the first that carries the menu. It gives null before the hub is loaded.
    for (auto it = kamere.rbegin(); it != kamere.rend(); ++it) {
        if (auto* m = (*it)->getBehaviour<hub::Main_menu>()) return m;
    }
    return nullptr;
}

bool IdentityTest::until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds returns true without a
    // frame, and the last frame's result is still looked at before giving up. The short sleep
    // leaves real time for the servers to answer.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        driver.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void IdentityTest::click(const std::string& name) {
    // The driver returns a message when the click failed and nothing when it worked.
    auto err = driver.click(name);
    ASSERT_FALSE(err.has_value()) << name << ": " << err.value_or("");
}

bool IdentityTest::clickRefused(const std::string& name) {
    // This is a real click: if the object does accept it, its action runs and the result is false.
    return driver.click(name).has_value();
}

std::string IdentityTest::text(const std::string& name) const {
    // The marker keeps an object without text apart from one whose text is empty.
    return driver.text(name).value_or("<none>");
}

bool IdentityTest::active(const std::string& name) const {
    auto s = driver.state(name);
    // A missing object is reported as a failure, so a check that something is inactive does not
    // pass on a misspelt name.
    EXPECT_TRUE(s.has_value()) << name;
    return s && s->active;
}

bool IdentityTest::interactable(const std::string& name) const {
    return test_support::interactable(name);
}

engine::Color IdentityTest::textColor(const std::string& name) const {
    engine::Object* o = engine::find(name);
    // Transparent black stands for a missing object or text; it equals none of the opaque colours
    // the tests expect.
    return o && o->hasText() ? o->textPart()->color : engine::Color{0, 0, 0, 0};
}

engine::Color IdentityTest::imageColor(const std::string& name) const {
    engine::Object* o = engine::find(name);
    return o && o->hasImage() ? o->imagePart()->color : engine::Color{0, 0, 0, 0};
}

void IdentityTest::typeTast(const std::string& keys) {
    for (const auto& k : letters(keys)) click("Tast_" + k);
}

void IdentityTest::typeGuest(const std::string& keys) {
    for (const auto& k : letters(keys)) {
        int found = 0;
        // The labels are read anew for each letter, and the key is then clicked by its number. A
        // letter without a key ends the typing there.
        for (int i = 1; i <= 30; ++i) {
            if (text("TipkaGost" + std::to_string(i)) == k) found = i;
        }
        ASSERT_NE(found, 0) << "no guest key " << k;
        click("TipkaGost" + std::to_string(found));
    }
}

// For "ubaciSliku.php" with ID=Ana, s=01 and hash name h over {"Ana"}, the address ends in
// "ubaciSliku.php?ID=Ana&s=01&h=" and the MD5 of "Ana" plus the key. The hash covers the raw
// values, not their percent-encoded form, and their order counts.
std::string IdentityTest::web(const std::string& endpoint,
                              const std::vector<std::pair<std::string, std::string>>& params,
                              const std::string& hashName, const std::vector<std::string>& hashed) {
    std::string url = webServer->base() + endpoint;
    char sep = '?';
    for (const auto& [k, v] : params) {
        url += sep + k + "=" + platform::percentEncode(v);
        sep = '&';
    }
    std::string h;
    for (const auto& v : hashed) h += v;
    url += sep + hashName + "=" + sifrovanje::Md5(h + hub_test::WebProcess::key());
    return platform::http().getSync(url, std::chrono::seconds(5)).body;
}

void IdentityTest::makeAccount(const std::string& name, const std::string& password, int avatar) {
    const std::string K = hub_test::WebProcess::key();
    // The account stores the MD5 of password and key, and the request's own hash then covers that
    // digest, not the typed password.
    const std::string pd = sifrovanje::Md5(password + K);
    const std::string dev = "test-device-" + name;
    ASSERT_EQ(
        web("addNewUser.php", {{"ID", name}, {"Sif", pd}, {"dID", dev}, {"ime", name}}, "H", {name, pd}),
        "OK");
    // Avatar 5 is sent as "05".
    ASSERT_EQ(web("ubaciSliku.php", {{"ID", name}, {"s", "0" + std::to_string(avatar)}}, "h", {name}), "OK");
}

std::vector<std::string> IdentityTest::lobbyIds() {
    relaytest::RelayClient observer(relay->port());
    if (!observer.connected()) return {};
    observer.subscribe("Tvorka", "posmatrac");
    observer.send("PR");
    std::vector<std::string> ids;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < deadline) {
        auto m = observer.receive(std::chrono::milliseconds(200));
        // Other lobby messages are skipped until the list arrives. "PR|Ana#posmatrac#" gives just
        // "Ana": each ID ends with "#", and the observer leaves itself out. No list within three
        // seconds gives an empty result.
        if (!m || m->rfind("PR|", 0) != 0) continue;
        std::string rest = m->substr(3);
        std::size_t at = 0;
        while (true) {
            const auto hash = rest.find('#', at);
            if (hash == std::string::npos) break;
            const std::string id = rest.substr(at, hash - at);
            if (id != "posmatrac") ids.push_back(id);
            at = hash + 1;
        }
        break;
    }
    return ids;
}

bool IdentityTest::inLobby(const std::string& id) {
    // Each call opens a new observer connection, so polling this inside until costs more than
    // reading a label.
    for (const auto& i : lobbyIds()) {
        if (i == id) return true;
    }
    return false;
}

void IdentityTest::loginThroughForm(const std::string& nameKeys, const std::string& passwordKeys,
                                    bool remember) {
    click("LogIn_Button");
    ASSERT_TRUE(active("Logovanje"));
    // Each field starts from what the statics hold, so it is emptied first.
    click("LogovanjeKorisnik");
    // The keyboard holds at most twelve characters, so thirteen deletes empty the field whatever
    // was in it.
    for (int i = 0; i < 13; ++i) click("TastBrisanje");
    typeTast(nameKeys);
    click("LogovanjeSifra");
    for (int i = 0; i < 13; ++i) click("TastBrisanje");
    typeTast(passwordKeys);
    // The toggle is clicked only when it differs from the wish, because a click flips it.
    if (remember != engine::find("LogovanjeAutoLog")->toggle().isOn()) click("LogovanjeAutoLog");
    // The button is enabled by a poll some frames after typing. The helper returns right after the
    // click, so callers must wait for the outcome themselves.
    ASSERT_TRUE(until([this] { return interactable("LogovanjeUloguj"); }));
    click("LogovanjeUloguj");
}

bool IdentityTest::loggedIn() const {
    // Both buttons are checked, so a half-changed menu does not count as logged in.
    return interactable("LogOut_Button") && !interactable("LogIn_Button");
}

}  // namespace identity_test
