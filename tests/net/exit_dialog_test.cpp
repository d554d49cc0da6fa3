// The exit dialog "Izlazak" of every game scene as the back key shows it, drawn offscreen into the
// build folder: its question, the match's penalty lines and its two buttons each stay inside
// their boxes and apart from each other, also with the penalty line hidden and the second line
// moved up as after the opponent has left.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/scene.hpp"
#include "tests/support/screenshot_checks.hpp"

namespace {

class ExitDialog : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        engine::resetEngine();
        engine::addAssetFolderFront(KVIZ_ASSETS_DIR);
        // The layout alone: the dialog is scene content, shown by the frame's back-key rule.
        engine::registerScene(GetParam(), [] {});
        ASSERT_TRUE(engine::loadSceneNow(GetParam()));
        engine::Object* d = engine::find("Izlazak");
        ASSERT_NE(d, nullptr);
        d->setActive(true);
    }
    void TearDown() override { engine::resetEngine(); }
    bool match() const { return GetParam().ends_with("_multi"); }
};

TEST_P(ExitDialog, ItsTextsFitTheirBoxesAndNothingInItOverlaps) {
    std::vector<std::string> dijelovi{"IzlazakTxt", "IzlazakDA", "IzlazakNE"};
    std::vector<std::string> tekstovi{"IzlazakTxt", "IzlazakDA_Tekst", "IzlazakNE_Tekst"};
    if (match()) {
        for (const char* n : {"kaznaTxt", "kazna1Txt"}) {
            dijelovi.push_back(n);
            tekstovi.push_back(n);
        }
    }
    test_support::expectTextFits(tekstovi);
    test_support::expectAllApart(dijelovi);
    test_support::expectThumbSized({"IzlazakDA", "IzlazakNE"});
    test_support::saveScreenshot("izlazak_" + GetParam() + ".png");
    if (!match()) return;
    // The opponent has left: no penalty, and the match line moves up under the question.
    engine::find("kaznaTxt")->setActive(false);
    engine::find("kazna1Txt")->setPosition(0, 35);
    test_support::expectAllApart({"IzlazakTxt", "kazna1Txt", "IzlazakDA", "IzlazakNE"});
    test_support::saveScreenshot("izlazak_" + GetParam() + "_napustio.png");
}

INSTANTIATE_TEST_SUITE_P(EveryGame, ExitDialog,
                         ::testing::Values("Tvorka_single", "Tvorka_multi", "Racunko_single", "Racunko_multi",
                                           "Kombinacije_single", "Kombinacije_multi", "Pitalo_single",
                                           "Pitalo_multi", "Parovi_single", "Parovi_multi",
                                           "Asocijacije_single", "Asocijacije_multi"));

}  // namespace
