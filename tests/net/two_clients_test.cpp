// Two real clients through the real relay: this process as one player, and a headless
// `kviz --control` process as the other, logged in with an own account on a real kviz-web.

#include <filesystem>
#include <fstream>
#include <string>

#include "hub/Main_menu.hpp"
#include "hub/Sifrovanje.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/settings/sqlite_settings_store.hpp"
#include "tests/net/kviz_process.hpp"
#include "tests/net/match_fixture.hpp"
#include "tests/server/web/web_server.hpp"

namespace nettest {
namespace {

using namespace std::chrono_literals;

class TwoClientsTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        ASSERT_TRUE(web.running());
        webtest::Game(web).makeUser("peer");
        dir = std::filesystem::temp_directory_path() /
              ("kviz-net-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        // The other player's saved login, as an earlier run with automatic login left it.
        {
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
    void TearDown() override {
        other.reset();
        MatchTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    void startOther() {
        other = std::make_unique<KvizProcess>(std::vector<std::string>{
            "--headless", "--control", "--data", (dir / "data").string(), "--config",
            (dir / "config.json").string(), "--relay", "127.0.0.1:" + std::to_string(relay->port()), "--web",
            "http://127.0.0.1:" + std::to_string(web.port()) + "/"});
        ASSERT_TRUE(other->running());
        ASSERT_EQ(other->value("scene"), "Pocetni_meni");
    }
    // Both clients step a frame at a time until the condition holds.
    bool lockstep(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            driver.frames(1);
            if (other->command("frames 1") != "ok") return false;
        }
        return true;
    }
    bool otherActive(const std::string& name) {
        return other->value("state " + name).rfind("active=1", 0) == 0;
    }
    Multiplayer* scene() const {
        engine::Object* k = engine::find("Main Camera");
        return k ? k->getBehaviour<Multiplayer>() : nullptr;
    }

    webtest::WebServer web;
    std::filesystem::path dir;
    std::unique_ptr<KvizProcess> other;
};

TEST_F(TwoClientsTest, ARandomPairingLeadsBothPlayersIntoTheFirstGame) {
    startOther();
    // The other client logs in by itself and reaches the lobby.
    ASSERT_TRUE(lockstep([&] { return other->value("text Ime_igraca") == "peer"; }));
    ASSERT_TRUE(lockstep([&] { return other->value("text Online").rfind("Online: ", 0) == 0; }));
    ASSERT_EQ(other->command("click 2Igraca_Button"), "ok");
    ASSERT_EQ(other->command("click SlucajniBtn"), "ok");
    ASSERT_TRUE(lockstep([&] { return other->value("scene") == "Multiplayer"; }));

    logIn("me", 1);
    Main_menu::MultiplayerVrsta = 1;
    ASSERT_TRUE(engine::loadSceneNow("Multiplayer"));
    ASSERT_TRUE(lockstep([&] { return scene() && scene()->primioIme && otherActive("Panel"); }));

    // Player 1 is shown on the left on both devices.
    EXPECT_EQ(Multiplayer::igrac.Suparnik_ID, "peer");
    const bool first = Multiplayer::igrac.Strana;
    const std::string left = first ? "Ja" : "peer", right = first ? "peer" : "Ja";
    EXPECT_EQ(driver.text("Igrac1_Text"), left);
    EXPECT_EQ(driver.text("Igrac2_Text"), right);
    EXPECT_EQ(other->value("text Igrac1_Text"), left);
    EXPECT_EQ(other->value("text Igrac2_Text"), right);

    // Both count down and load the first game (where the letters game is not built, the other
    // process falls back to the hub).
    ASSERT_TRUE(lockstep([&] { return !scenesLoaded.empty(); }));
    EXPECT_EQ(scenesLoaded, std::vector<std::string>{"Tvorka_multi"});
    ASSERT_TRUE(lockstep([&] { return other->value("scene") != "Multiplayer"; }, 3s));
    const std::string next = other->value("scene");
    EXPECT_TRUE(next == "Tvorka_multi" || next == "Pocetni_meni") << next;
}

TEST_F(TwoClientsTest, APlayerWhoRefusesGuestsIsNotPairedWithOne) {
    startOther();
    ASSERT_TRUE(lockstep([&] { return other->value("text Online").rfind("Online: ", 0) == 0; }));
    ASSERT_EQ(other->command("click GostiToggle"), "ok");  // guests no longer accepted
    ASSERT_EQ(other->command("click 2Igraca_Button"), "ok");
    ASSERT_EQ(other->command("click SlucajniBtn"), "ok");
    ASSERT_TRUE(lockstep([&] { return other->value("scene") == "Multiplayer"; }));

    logIn("gstGuest", 1, true);
    Main_menu::MultiplayerVrsta = 1;
    ASSERT_TRUE(engine::loadSceneNow("Multiplayer"));
    // The guest takes the pairing and waits in the room; the other refuses it and searches on.
    ASSERT_TRUE(lockstep([&] { return scene() && scene()->nasaoProtivnika; }));
    for (int i = 0; i < 60; ++i) {
        driver.frames(1);
        ASSERT_EQ(other->command("frames 1"), "ok");
        for (auto& o : opponents) o->pump();
    }
    EXPECT_FALSE(scene()->primioIme);
    EXPECT_FALSE(otherActive("Panel"));
    EXPECT_EQ(other->value("text Poruka"), "Tražim\\nprotivnika...");
}

}  // namespace
}  // namespace nettest
