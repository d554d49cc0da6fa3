#include "tests/net/peer_fixture.hpp"

#include <unistd.h>

#include <fstream>
#include <thread>

#include "platform/engine/resources.hpp"
#include "platform/engine/scene.hpp"
#include "platform/settings/sqlite_settings_store.hpp"
#include "services/Konfiguracija.hpp"
#include "state/Main_menu.hpp"
#include "util/Sifrovanje.hpp"

namespace nettest {

void PeerMatchTest::SetUp() {
    MatchTest::SetUp();
    // A failed ASSERT in the base set-up returns from that function alone, so the failure has to
    // be checked here before going on.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(web.running());
    webtest::Game(web).makeUser("peer");
    // The process id and test name keep test processes running side by side out of each other's
    // folders. Leftovers under a reused id are removed first.
    dir = std::filesystem::temp_directory_path() /
          ("kviz-peer-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    {
        // The inner scope releases the settings store before the other program opens the same
        // folder.
        auto opened = platform::SqliteSettingsStore::open((dir / "data").string());
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->setInt("automatskoLogovanjeNovo", 1);
        opened.store->setString("IgracIme", "peer");
        opened.store->setString("IgracSifra", sifrovanje::EncryptString("lozinka-peer"));
        opened.store->setInt("muzika", 0);
        opened.store->save();
    }
    std::ofstream(dir / "config.json") << R"({"hashKey": ")" << webtest::WebServer::kKey
                                       << R"(", "cipherPassPhrase": "kviz-test-pass-phrase"})";
}

// Both sides get the same enciphered text. The asset "banks/s" becomes assets/banks/s.txt under
// dir, so the folder in between is created first. The name is remembered because the override must
// be undone at tear-down.
void PeerMatchTest::shareBank(const std::string& asset, const std::string& plain) {
    const std::string enciphered = sifrovanje::EncryptString(plain);
    engine::setAssetOverride(asset, enciphered);
    sharedBanks_.push_back(asset);
    const auto file = dir / "assets" / (asset + ".txt");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << enciphered;
}

// The other program is let go before the base tear-down and before its folder is deleted, since it
// works with both.
void PeerMatchTest::TearDown() {
    for (const auto& asset : sharedBanks_) engine::setAssetOverride(asset, std::nullopt);
    other.reset();
    MatchTest::TearDown();
    std::filesystem::remove_all(dir);
}

void PeerMatchTest::startOther(const std::vector<std::string>& extra) {
    std::vector<std::string> args{"--headless", "--control",
                                  "--data",     (dir / "data").string(),
                                  "--config",   (dir / "config.json").string(),
                                  "--relay",    "127.0.0.1:" + std::to_string(relay->port()),
                                  "--web",      "http://127.0.0.1:" + std::to_string(web.port()) + "/"};
    args.insert(args.end(), extra.begin(), extra.end());
    other = std::make_unique<test_support::KvizProcess>(args);
    ASSERT_TRUE(other->running());
    ASSERT_EQ(other->value("scene"), "Pocetni_meni");
}

// The condition is tested before the deadline and before any step, so one that already holds costs
// no frame and one met by the last frame still counts. It also gives up when the other program
// answers anything but "ok".
bool PeerMatchTest::lockstep(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        driver.frames(1);
        if (other->command("frames 1") != "ok") return false;
    }
    return true;
}

void PeerMatchTest::pairRandomly(const std::string& scene, std::chrono::milliseconds limit) {
    searchBoth();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(lockstep([&] { return driver.scene() == scene && other->value("scene") == scene; }, limit));
}

bool PeerMatchTest::otherUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; i += 10) {
        if (done()) return true;
        if (other->command("frames 10") != "ok") return false;
    }
    return done();
}

bool PeerMatchTest::otherUntilWithin(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        if (other->command("frames 10") != "ok") return false;
    }
    return done();
}

void PeerMatchTest::otherSeriesStartIsIn(const std::string& id) {
    // One frame at a time, paced, so the game's own clock hardly moves while the web answers.
    const auto step = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return other->command("frames 1") == "ok";
    };
    webtest::Game g(web);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (g.statistics(id).rfind("OK|1|", 0) != 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << g.statistics(id);
        ASSERT_TRUE(step());
    }
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(step());
}

bool PeerMatchTest::otherActive(const std::string& name) {
    // A prefix test: "active=1 interactable=0" counts as active too.
    return other->value("state " + name).rfind("active=1", 0) == 0;
}

bool PeerMatchTest::clickableOn(bool here, const std::string& name) {
    if (here) return !driver.reach(name);
    return other->command("reach " + name) == "ok";
}

void PeerMatchTest::clickOn(bool here, const std::string& name) {
    if (here) {
        // The driver reports success as an empty optional, the other program as "ok".
        ASSERT_EQ(driver.click(name), std::nullopt) << name;
    } else {
        ASSERT_EQ(other->command("click " + name), "ok") << name;
    }
}

std::string PeerMatchTest::textOn(bool here, const std::string& name) {
    return here ? driver.text(name).value_or("<none>") : other->value("text " + name);
}

// The other program gets the same two addresses as flags in startOther.
void PeerMatchTest::useTestServers() {
    Konfiguracija::Vrijednosti v;
    v.webBase = "http://127.0.0.1:" + std::to_string(web.port()) + "/";
    v.hashKey = webtest::WebServer::kKey;
    v.relayHost = "127.0.0.1";
    v.relayPort = relay->port();
    Konfiguracija::Primijeni(v);
}

void PeerMatchTest::searchBoth() {
    ASSERT_TRUE(lockstep([&] { return other->value("text Online").rfind("Online: ", 0) == 0; }));
    ASSERT_EQ(other->command("click 2Igraca_Button"), "ok");
    ASSERT_EQ(other->command("click SlucajniBtn"), "ok");
    ASSERT_TRUE(lockstep([&] { return other->value("scene") == "Multiplayer"; }));
    logIn("me", 1);
    Main_menu::MultiplayerVrsta = Main_menu::SlucajniProtivnik;
    ASSERT_TRUE(engine::loadSceneNow("Multiplayer"));
}

}  // namespace nettest
