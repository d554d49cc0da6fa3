// The scene layouts as a finger meets them: every button of a shown dialog takes a tap anywhere
// on its face, also with the game's keyboards and a match's start cover up, and every part of a
// player's panel in a match taps the panel's button. Layouts only: no controller runs, so nothing moves while
// they are read.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "tests/support/reach_checks.hpp"

namespace {

namespace fs = std::filesystem;

class SceneReachTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = engine::assetFolders();
        engine::setAssetFolders({KVIZ_ASSETS_DIR});
        engine::resetEngine();
    }
    void TearDown() override {
        engine::resetEngine();
        engine::setAssetFolders(saved_);
    }
    static void load(const std::string& scene) {
        const auto text = engine::readAsset("scenes/" + scene + ".json");
        ASSERT_TRUE(text) << scene;
        ASSERT_EQ(engine::loadLayout(*text), std::nullopt) << scene;
    }
    static void showWithParents(engine::Object* o) {
        for (; o; o = o->parent()) o->setActive(true);
    }
    static void buttonsUnder(engine::Object* o, std::vector<engine::Object*>& out) {
        if (!o->activeSelf()) return;
        if (o->hasButton() && o->button().interactable) out.push_back(o);
        for (std::size_t i = 0; i < o->childCount(); ++i) buttonsUnder(o->child(i), out);
    }

private:
    std::vector<std::string> saved_;
};

TEST_F(SceneReachTest, EveryButtonOfAShownDialogTakesATapAnywhereOnItsFaceWithTheKeyboardsUp) {
    std::vector<std::string> scenes;
    for (const auto& e : fs::directory_iterator(fs::path(KVIZ_ASSETS_DIR) / "scenes"))
        scenes.push_back(e.path().stem().string());
    std::sort(scenes.begin(), scenes.end());
    int dialogs = 0;
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        engine::resetEngine();
        // The hub's own panels come from their own files into the hub, with its keyboards.
        if (scene.rfind("Pocetni_meni_", 0) == 0) load("Pocetni_meni");
        load(scene);
        // The hub's two keyboards, the associations keyboard, and a match's start cover.
        for (const char* keyboard : {"Tast", "TastaturaGost", "TastaturaPozadina", "Pozadina"}) {
            if (engine::Object* k = engine::find(keyboard)) showWithParents(k);
        }
        std::vector<engine::Object*> marked;
        for (engine::Object* r : engine::roots()) {
            std::vector<engine::Object*> stack{r};
            while (!stack.empty()) {
                engine::Object* o = stack.back();
                stack.pop_back();
                if (o->modal()) marked.push_back(o);
                for (std::size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->child(i));
            }
        }
        for (engine::Object* dialog : marked) {
            SCOPED_TRACE(dialog->name());
            showWithParents(dialog);
            ASSERT_EQ(engine::shownDialog(), dialog);
            std::vector<engine::Object*> buttons;
            buttonsUnder(dialog, buttons);
            EXPECT_FALSE(buttons.empty());
            for (engine::Object* b : buttons) EXPECT_EQ(test_support::missedFace(b), "");
            if (!dialog->modalBack().empty()) {
                EXPECT_NE(dialog->findChild(dialog->modalBack()), nullptr);
            }
            dialog->setActive(false);
            ++dialogs;
        }
    }
    EXPECT_GT(dialogs, 40);
}

TEST_F(SceneReachTest, EveryPartOfAPlayersPanelInAMatchTapsThePanelsButton) {
    for (const char* game : {"Tvorka", "Racunko", "Kombinacije", "Pitalo", "Parovi", "Asocijacije"}) {
        const std::string scene = std::string(game) + "_multi";
        SCOPED_TRACE(scene);
        engine::resetEngine();
        load(scene);
        for (int n = 1; n <= 2; ++n) {
            const std::string k = std::to_string(n);
            engine::Object* button = engine::find("Igrac" + k + "_Btn");
            ASSERT_NE(button, nullptr);
            for (const std::string& part : {"Igrac" + k + "_Slika", "Igrac" + k + "_Ime", "LevelZnacka" + k,
                                            "txtLevel" + k, "Igrac" + k + "_Poeni"}) {
                engine::Object* o = engine::find(part);
                ASSERT_NE(o, nullptr) << part;
                const engine::Rect r = o->canvasRect();
                EXPECT_EQ(engine::hitTest(r.x + r.w / 2, r.y + r.h / 2), button) << part;
            }
            EXPECT_EQ(test_support::missedFace(button), "");
        }
    }
}

}  // namespace
