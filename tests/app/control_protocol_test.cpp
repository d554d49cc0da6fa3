#include "app/control_protocol.hpp"

#include <gtest/gtest.h>

#include "app/scene_registry.hpp"
#include "platform/engine/engine.hpp"

namespace {

// The engine and the scene registry are shared by the whole process, so both ends of a test clear
// them, and the asset folders found at the start are put back.
class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = engine::assetFolders();
        engine::setAssetFolders({KVIZ_TEST_ASSETS_DIR});
        engine::resetEngine();
        engine::clearSceneRegistry();
        app::registerSampleScene();
        // The scene must be registered before it can be loaded by name. One frame then runs, so
        // the tests begin on a scene that is already under way.
        ASSERT_TRUE(engine::loadSceneNow("Proba"));
        engine::stepFrame();
    }
    void TearDown() override {
        engine::resetEngine();
        engine::clearSceneRegistry();
        engine::setAssetFolders(saved_);
    }

private:
    std::vector<std::string> saved_;
};

TEST_F(ControlTest, CommandsAnswerOneLineEach) {
    app::ControlSession s;
    const std::pair<const char*, const char*> script[] = {
        {"scene", "ok Proba"},
        {"text Brojac", "ok 0"},
        {"click Dugme", "ok"},
        {"  click   Dugme  ", "ok"},
        {"text Brojac", "ok 2"},
        {"text DugmeTxt", "ok Klikni"},
        {"text Dugme", "ok Klikni"},  // the first text under it
        {"text Viseredno", "ok Prvi red\\nDrugi red \\\\ kraj"},
        {"click Ugaseno", "error Ugaseno is not an interactable button"},
        {"click Sakriveno", "error no active object Sakriveno"},
        {"click Nema", "error no active object Nema"},
        {"click", "error click wants a name"},
        {"state Ugaseno", "ok active=1 interactable=0"},
        {"state Sakriveno", "ok active=0 interactable=1"},
        {"state Brojac", "ok active=1 interactable=0"},
        {"state Nema", "error no object Nema"},
        {"rect Dugme", "ok 190 580 700 160"},  // 700x160, 300 px above the centre
        {"rect Nema", "error no object Nema"},
        {"reach Dugme", "ok"},
        {"reach Ugaseno", "error Ugaseno is not an interactable button"},
        {"reach Nema", "error no active object Nema"},
        {"rect", "error rect wants a name"},
        {"text Nema", "error no text Nema"},
        {"color Brojac", "ok 255 255 255 255"},
        {"color DugmeTxt", "ok 50 50 50 255"},
        {"color Ugaseno", "ok 136 136 136 255"},
        {"color Nema", "error no colour Nema"},
        {"buttons", "ok Dugme|Dalje|Ispis"},
        {"text Status", "ok ceka"},
        {"seconds 0.5", "ok"},
        {"text Status", "ok ceka"},
        {"seconds 0.5", "ok"},
        {"text Status", "ok gotovo"},
        {"back", "ok"},
        {"state Izlazak", "ok active=0 interactable=0"},
        {"frames 1", "ok"},
        {"state Izlazak", "ok active=1 interactable=0"},
        {"pause", "ok"},
        {"text Pauza", "ok da"},
        {"click Dugme", "error the app is paused"},
        {"resume", "ok"},
        {"text Pauza", "ok ne"},
        {"frames -1", "error frames wants a count from 0 to 1000000"},
        {"frames 2000000", "error frames wants a count from 0 to 1000000"},
        {"frames 1.5", "error frames wants a count from 0 to 1000000"},
        {"seconds nan", "error seconds wants a number from 0 to 1000"},
        {"seconds -1", "error seconds wants a number from 0 to 1000"},
        {"frames 0", "ok"},
        {"tap 540 640", "ok"},
        {"tap 540", "error tap wants X Y"},
        {"screenshot /tmp/none.png", "error no renderer"},
        {"screenshot", "error screenshot wants a file"},
        {"", "error empty command"},
        {"dance", "error unknown command dance"},
        {"click Dalje", "ok"},
        {"scene", "ok Proba"},  // the load takes effect at the end of the next frame
        {"frames 1", "ok"},
        {"scene", "ok Proba2"},
        {"text Druga", "ok druga"},
        {"load", "error load wants a scene name"},
        {"load Nema", "error no scene Nema"},
        {"load Proba", "ok"},
        {"scene", "ok Proba2"},
        {"frames 1", "ok"},
        {"scene", "ok Proba"},
        {"quit", "ok"},
    };
    for (const auto& [cmd, expected] : script) {
        SCOPED_TRACE(cmd);
        EXPECT_EQ(s.handle(cmd), expected);
    }
    EXPECT_TRUE(s.quitRequested());
}

TEST_F(ControlTest, TapClicksThroughTheNextFrame) {
    app::ControlSession s;
    // "Dugme" is 700x160 at 300 px above the centre: canvas (540, 660).
    EXPECT_EQ(s.handle("tap 540 660"), "ok");
    // The tap is queued: the counter still reads 0 and changes when a frame has run.
    EXPECT_EQ(s.handle("text Brojac"), "ok 0");
    EXPECT_EQ(s.handle("frames 1"), "ok");
    EXPECT_EQ(s.handle("text Brojac"), "ok 1");
}

TEST_F(ControlTest, TypeAndKeyPressOnScreenKeysInTheNextFrame) {
    std::string pressed;
    auto key = [&](const char* name, const char* label, float y, const char* mark) {
        engine::Object* k = engine::createObject(name);
        k->setPosition(0, y);
        k->setSize(200, 120);
        k->image();
        k->button().key = mark;
        k->button().keyLabel = true;
        k->button().onClick([&pressed, label] { pressed += label; });
        engine::createObject(std::string(name) + "Txt", k)->text().set(label);
    };
    key("TipkaŽ", "Ž", -400, "");
    key("TipkaOK", "OK", -600, "Enter");
    key("TipkaBrisi", "<", -800, "Backspace");
    app::ControlSession s;
    const std::pair<const char*, const char*> script[] = {
        {"type žŽ", "ok"},
        {"key Enter", "ok"},
        {"key Backspace", "ok"},
        {"key Escape", "ok"},
        {"key Tab", "error key wants Backspace, Enter or Escape"},
        {"type", "error type wants a text"},
    };
    for (const auto& [cmd, expected] : script) EXPECT_EQ(s.handle(cmd), expected) << cmd;
    EXPECT_EQ(pressed, "");
    EXPECT_EQ(s.handle("frames 1"), "ok");
    EXPECT_EQ(pressed, "ŽŽOK<");
    EXPECT_EQ(s.handle("state Izlazak"), "ok active=1 interactable=0") << "Escape is the back key";
}

// With true the session belongs to a running loop and must not step the engine itself. frames 3
// gives an empty reply, meaning not yet, and the third frameRan() delivers the ok.
TEST_F(ControlTest, LiveFramesAnswerWhenTheLoopHasRunThem) {
    app::ControlSession s(true);
    int frame = engine::frameCount();
    EXPECT_EQ(s.handle("frames 3"), "");
    EXPECT_TRUE(s.waiting());
    EXPECT_EQ(engine::frameCount(), frame);  // the loop runs them, not the command
    EXPECT_EQ(s.frameRan(), "");
    EXPECT_EQ(s.frameRan(), "");
    EXPECT_EQ(s.frameRan(), "ok");
    EXPECT_FALSE(s.waiting());
    // The answer is handed out once; frames after it are silent.
    EXPECT_EQ(s.frameRan(), "");
    EXPECT_EQ(s.handle("seconds 0.1"), "");  // 3 frames at 30 per second
    EXPECT_EQ(s.frameRan(), "");
    EXPECT_EQ(s.frameRan(), "");
    EXPECT_EQ(s.frameRan(), "ok");
    // A wait for no frames has nothing to wait for, so it is answered on the spot.
    EXPECT_EQ(s.handle("frames 0"), "ok");
    EXPECT_EQ(s.handle("text Brojac"), "ok 0");
}

// Replies are one line each, so a line break travels as a backslash and a letter. The backslash
// itself is doubled, or a reader could not tell a real one followed by n from an escaped break.
// Letters outside ASCII pass unchanged.
TEST(EscapeLine, EveryLineBreakingCharacterIsWritten) {
    EXPECT_EQ(app::escapeLine("a\nb"), "a\\nb");
    EXPECT_EQ(app::escapeLine("a\r\n"), "a\\r\\n");
    EXPECT_EQ(app::escapeLine("tab\there"), "tab\\there");
    EXPECT_EQ(app::escapeLine("c:\\x"), "c:\\\\x");
    EXPECT_EQ(app::escapeLine("čćđšž"), "čćđšž");
    EXPECT_EQ(app::escapeLine(""), "");
}

}  // namespace
