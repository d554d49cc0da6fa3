// Two real clients through the real relay: this process as one player, and a headless
// `kviz --control` process as the other, logged in with an own account on a real kviz-web.

#include <string>

#include "hub/Main_menu.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "tests/net/peer_fixture.hpp"

namespace nettest {
namespace {

using namespace std::chrono_literals;

class TwoClientsTest : public PeerMatchTest {
protected:
    Multiplayer* scene() const {
        engine::Object* k = engine::find("Main Camera");
        return k ? k->getBehaviour<Multiplayer>() : nullptr;
    }
};

TEST_F(TwoClientsTest, ARandomPairingLeadsBothPlayersIntoTheFirstGame) {
    startOther();
    // The other client logs in by itself and reaches the lobby.
    ASSERT_TRUE(lockstep([&] { return other->value("text Ime_igraca") == "peer"; }));
    searchBoth();
    if (HasFatalFailure()) return;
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
    Main_menu::MultiplayerVrsta = Main_menu::SlucajniProtivnik;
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
