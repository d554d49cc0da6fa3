// The game-scene frame on a small single-player game controller: the rule for coming back from
// the background, the interruption notice, the exit dialog and the lobby reconnect on return.

#include <string>

#include "games/letters/Tvorka_single.hpp"
#include "hub/Main_menu.hpp"
#include "net/GameSceneFrame.hpp"
#include "net/NoobHub.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "tests/net/match_fixture.hpp"

namespace nettest {
namespace {

// The smallest controller the frame can work with: a clock that starts at 60 and runs down while
// vrijeme_akt is set. PokreniOkvir joins the frame at the start and OkvirUpdate runs once per
// update.
class TestSingleHost : public GameSceneFrame {
public:
    void start() override {
        vrijeme = 60;
        vrijeme_akt = true;
        PokreniOkvir();
    }
    void update() override {
        if (vrijeme_akt) vrijeme -= engine::deltaTime();
        OkvirUpdate();
    }
};

class FrameSingleTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        // The layout supplies the objects these tests look up by name. The controller is attached
        // after it, because the camera must exist before find can return it.
        engine::registerScene("Igra_single", [] {
            engine::loadLayout(R"({"objects": [{"name": "Main Camera"},
                {"name": "PozivZaIgru", "image": {}, "button": {}},
                {"name": "Izlazak", "image": {}, "children": [
                    {"name": "IzlazakDA", "image": {}, "button": {}},
                    {"name": "IzlazakNE", "position": [300, 0], "image": {}, "button": {}}]},
                {"name": "Prekinuo", "image": {}, "children": [{"name": "PrekinuoBtn", "image": {}, "button": {}}]}]})");
            engine::find("Main Camera")->addBehaviour<TestSingleHost>();
        });
    }
    TestSingleHost* game() const { return engine::find("Main Camera")->getBehaviour<TestSingleHost>(); }
    // An object that is not in the scene counts as inactive.
    bool active(const std::string& name) const {
        const auto s = driver.state(name);
        return s && s->active;
    }
    void openGame() {
        ASSERT_TRUE(engine::loadSceneNow("Igra_single"));
        // The first frame lets start() run, so the clock holds its starting value before a test
        // reads or changes it.
        driver.frames(1);
    }
    // Simulates an absence: the real clock moves on while the application is paused, and the frame
    // after resume gives the controller a chance to react.
    void away(double seconds) {
        driver.pause();
        driver.advanceRealTime(seconds);
        driver.resume();
        driver.frames(1);
    }
};

TEST_F(FrameSingleTest, EightSecondsAwayCostClockTimeNineMakeTheSeriesUnreportable) {
    struct Case {
        int seconds;
        bool clockRanBefore;
        bool interrupted;
        bool clockRunsAfter;
    };
    const Case cases[] = {
        {8, true, false, true},
        {8, false, false, false},
        {9, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        Serija::SaljiRezultat = true;
        openGame();
        game()->vrijeme_akt = c.clockRanBefore;
        const float clock = game()->vrijeme;
        away(c.seconds);
        EXPECT_EQ(active("Prekinuo"), c.interrupted);
        EXPECT_EQ(Serija::SaljiRezultat, !c.interrupted);
        EXPECT_EQ(game()->vrijeme_akt, c.clockRunsAfter);
        if (!c.interrupted) {
            EXPECT_NEAR(game()->vrijeme, clock - c.seconds, 0.1);
        }
    }
    // The notice's button lets the clock run again, as it ran before the absence.
    ASSERT_FALSE(driver.click("PrekinuoBtn"));
    EXPECT_FALSE(active("Prekinuo"));
    EXPECT_TRUE(game()->vrijeme_akt);
}

// Closing the notice restores the clock's earlier state and does not simply switch it on; a
// finished game would otherwise start counting again.
TEST_F(FrameSingleTest, AGameThatHadEndedStaysStoppedAfterTheInterruptionNotice) {
    openGame();
    game()->vrijeme_akt = false;  // finished, waiting for the next scene
    away(20);
    ASSERT_TRUE(active("Prekinuo"));
    ASSERT_FALSE(driver.click("PrekinuoBtn"));
    EXPECT_FALSE(game()->vrijeme_akt);
}

// While the interruption notice shows, the clock stands and so does the board: a tap beside the
// notice reaches nothing, and the back key opens no exit dialog behind it.
TEST_F(FrameSingleTest, TheInterruptionNoticeHoldsTheScreenUntilItsButton) {
    openGame();
    engine::Object* tile = engine::createObject("Slovo1_Button");
    tile->setSiblingIndex(0);  // a board tile, under the scene's panels
    tile->setPosition(0, -700);
    tile->image();
    int taps = 0;
    tile->button().onClick([&] { ++taps; });
    const engine::Rect r = tile->canvasRect();
    away(20);
    ASSERT_TRUE(active("Prekinuo"));
    driver.tap(r.x + r.w / 2, r.y + r.h / 2);
    driver.back();
    driver.frames(2);
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(active("Izlazak"));
    ASSERT_FALSE(driver.click("PrekinuoBtn"));
    driver.tap(r.x + r.w / 2, r.y + r.h / 2);
    driver.frames(1);
    EXPECT_EQ(taps, 1);
}

TEST_F(FrameSingleTest, TheBackKeyOpensTheExitDialogWhoseYesReturnsToTheHub) {
    openGame();
    EXPECT_FALSE(active("Izlazak"));
    driver.back();
    driver.frames(1);
    ASSERT_TRUE(active("Izlazak"));
    // Answering no closes the dialog and leaves the clock running, so the same game can open it a
    // second time below.
    ASSERT_FALSE(driver.click("IzlazakNE"));
    EXPECT_FALSE(active("Izlazak"));
    EXPECT_TRUE(game()->vrijeme_akt);
    driver.back();
    driver.frames(1);
    ASSERT_FALSE(driver.click("IzlazakDA"));
    EXPECT_FALSE(game()->vrijeme_akt);
    EXPECT_TRUE(Main_menu::Prekinuo);
    // Yes stops the clock and sets the flag at once, while the hub scene is loaded in the
    // following frame.
    driver.frames(1);
    EXPECT_EQ(scenesLoaded.back(), "Pocetni_meni");
}

// A withdrawn invitation goes at once; a tap where it showed leaves the series running.
TEST_F(FrameSingleTest, AWithdrawnInvitationGoesAtOnceAndATapWhereItShowedKeepsTheSeries) {
    logIn("me", 3);
    auto& inviter = opponent("Tvorka", "fr");
    openGame();
    inviter.client.send("GmZ|fr|me|Beta|7");
    ASSERT_TRUE(until([&] { return active("PozivZaIgru"); }));
    const engine::Rect r = engine::find("PozivZaIgru")->canvasRect();
    inviter.client.send("CnGmZ|fr|me");
    ASSERT_TRUE(until([] { return Main_menu::primioPozivZaIgru[Main_menu::PozivCeka] == "0"; }));
    EXPECT_FALSE(active("PozivZaIgru"));
    Main_menu::MultiplayerVrsta = Main_menu::SlucajniProtivnik;
    driver.tap(r.x + r.w / 2, r.y + r.h / 2);
    driver.frames(2);
    ASSERT_EQ(engine::currentSceneName(), "Igra_single");
    EXPECT_EQ(Main_menu::MultiplayerVrsta, 1);
    EXPECT_TRUE(game()->vrijeme_akt);
}

TEST_F(FrameSingleTest, OnReturnTheLobbyIsMadeAgainForAGuestButNotForALoggedOutPlayer) {
    struct Case {
        bool loggedIn;
        bool guest;
        bool lobbyBack;
    };
    // The logged-out case comes first, before logIn has set any state. Guest and account are both
    // expected to get the lobby back.
    for (const Case c : {Case{false, false, false}, Case{true, true, true}, Case{true, false, true}}) {
        SCOPED_TRACE(std::to_string(c.loggedIn) + std::to_string(c.guest));
        if (c.loggedIn) {
            logIn(c.guest ? "gstG" : "acc", 2, c.guest);
        } else {
            Main_menu::ulogovanBaza = Main_menu::ulogovanKaoGost = false;
        }
        openGame();
        EXPECT_EQ(game()->isInvoking("ReceiveDataServer1"), c.loggedIn);
        driver.pause();
        // Pausing drops the lobby connection and its keep-alive call for all three cases, so
        // whatever is found after resume was made anew.
        EXPECT_FALSE(Main_menu::server);
        EXPECT_FALSE(game()->isInvoking("OdrzavajVezu"));
        driver.resume();
        driver.frames(1);
        EXPECT_EQ(Main_menu::serverPovezan, c.lobbyBack);
        EXPECT_EQ(game()->isInvoking("ReceiveDataServer1"), c.lobbyBack);
        EXPECT_EQ(game()->isInvoking("OdrzavajVezu"), c.lobbyBack);
        // The connection is static and outlives the scene, so it is cleared before the next case
        // opens its game.
        Main_menu::server = nullptr;
        Main_menu::serverPovezan = false;
    }
}

}  // namespace
}  // namespace nettest
