// The point label, the XP label and the turn marker pulse, watched frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "hub/AnimacijaXP.hpp"
#include "hub/Main_menu.hpp"
#include "tests/hub/screens/scene_fixture.hpp"
#include "util/AnimacijaPoena.hpp"
#include "util/IgracAktivan.hpp"
#include "util/Util.hpp"

namespace {

// Each test starts with an empty canvas to put labels on and a hidden green template label
// carrying the AnimacijaPoena behaviour. The points effect works on clones of that template, found
// by the name "Sablon(Clone)".
class EfektiTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        loadTestScene();
        platno = engine::createObject("Platno");
        platno->canvas();
        engine::Object* igra = engine::createObject("Igra");
        sablon = engine::createObject("Sablon", igra);
        sablon->text().color = engine::Color{20, 120, 20, 255};
        sablon->text().set("template");
        sablon->addBehaviour<AnimacijaPoena>();
        // Hidden so that the template itself does not animate; the tests watch the clones only.
        sablon->setActive(false);
    }
    engine::Object* platno = nullptr;
    engine::Object* sablon = nullptr;
    Util util;
};

TEST_F(EfektiTest, PointLabelGrowsHoldsFadesWhileGrowingAndRemovesItself) {
    util.AnimacijaPoena(2, sablon, platno, 120, -40, "cr");
    std::vector<float> sizes;
    std::vector<int> alphas;
    int frames = 0;
    engine::Object* label = engine::find("Sablon(Clone)");
    ASSERT_NE(label, nullptr);
    // The ref turns false once the object is destroyed, while the plain pointer would dangle. It
    // is therefore tested again after each frame, before the label is read.
    auto ref = label->ref();
    for (; frames < 200 && ref; ++frames) {
        driver.frames(1);
        if (!ref) break;
        if (frames == 0) {
            EXPECT_EQ(label->parent(), platno);
            EXPECT_EQ(label->position(), (engine::Vec2{120, -40}));
            EXPECT_EQ(label->text().str(), "+2");
            EXPECT_EQ(label->text().color, (engine::Color{255, 0, 0, 255}));
        }
        const float s = label->text().fontSize;
        // Only changes of size are recorded, each with the alpha of the first frame at that size.
        // The two lists therefore stay in step, and an index means the same moment in both.
        if (sizes.empty() || sizes.back() != s) {
            sizes.push_back(s);
            alphas.push_back(label->text().color.a);
        }
    }
    EXPECT_FALSE(ref) << "the label removes itself";
    // Growth adds 1, 2, 3 and so on up to 9: 8+1=9, 9+2=11, ending at 44+9=53. The fade repeats
    // the same increments from 53: 54, 56, 59, up to 89+9=98.
    EXPECT_EQ(sizes,
              (std::vector<float>{8, 9, 11, 14, 18, 23, 29, 36, 44, 53, 54, 56, 59, 63, 68, 74, 81, 89, 98}));
    // Alpha while growing is full; the fade takes it down in tenths to 0 at the last size (its
    // first step adds 0 to the size, so size 54 comes with the second tenth).
    EXPECT_EQ(alphas[9], 255);
    // Index 10 is size 54, where two tenths are gone; index 13 is size 63, reached by the step
    // that adds 4, where five tenths are gone.
    EXPECT_NEAR(alphas[10], 0.8 * 255, 1);
    EXPECT_NEAR(alphas[13], 0.5 * 255, 1);
    EXPECT_EQ(alphas.back(), 0);
    // About forty frames of steps plus half a second of hold at 30 frames a second.
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 62);
    EXPECT_NE(engine::find("Sablon"), nullptr);  // the template stays
    EXPECT_EQ(sablon->text().str(), "template");
}

TEST_F(EfektiTest, PointLabelTextAndColourFollowThePointsAndTheExactCode) {
    struct Case {
        int po;
        std::string boja, text;
        engine::Color color;
    };
    const engine::Color sablonska{20, 120, 20, 255};
    // Only the exact codes "cr" and "pl" pick red and blue. An empty code, other capitals or a
    // trailing space keep the template's colour. The plus sign goes to positive points alone, so 0
    // stays "0" and -5 brings its own sign.
    const std::vector<Case> cases = {
        {6, "cr", "+6", {255, 0, 0, 255}}, {1, "pl", "+1", {0, 0, 255, 255}},
        {0, "cr", "0", {255, 0, 0, 255}},  {-5, "pl", "-5", {0, 0, 255, 255}},
        {-3, "", "-3", sablonska},         {4, "CR", "+4", sablonska},
        {4, "Pl", "+4", sablonska},        {4, "pl ", "+4", sablonska},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.boja + " " + std::to_string(tc.po));
        util.AnimacijaPoena(tc.po, sablon, platno, 0, 0, tc.boja);
        driver.frames(1);
        auto all = engine::findAll("Sablon(Clone)");
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0]->text().str(), tc.text);
        EXPECT_EQ(all[0]->text().color, tc.color);
        // Long enough for the whole effect, so the next case finds exactly one clone again.
        driver.seconds(3);
        EXPECT_TRUE(engine::findAll("Sablon(Clone)").empty());
    }
}

TEST_F(EfektiTest, TwoLaunchesInOneFrameRunApartAndAnOutsideDestroyIsSurvived) {
    util.AnimacijaPoena(3, sablon, platno, -100, 0, "cr");
    util.AnimacijaPoena(7, sablon, platno, 100, 0, "pl");
    driver.frames(1);
    auto both = engine::findAll("Sablon(Clone)");
    ASSERT_EQ(both.size(), 2u);
    // Both clones carry the same name, so the differing texts "+3" and "+7" are what shows that
    // the second launch did not overwrite the first.
    EXPECT_NE(both[0]->text().str(), both[1]->text().str());
    driver.seconds(1.0);  // into the fade
    // Destroyed by someone other than its own effect while that effect is still running. The other
    // label must still finish and remove itself, and both[0] may not be touched from here on.
    engine::destroy(both[0]);
    driver.seconds(2.0);
    EXPECT_TRUE(engine::findAll("Sablon(Clone)").empty());
}

TEST_F(EfektiTest, XpLabelShowsTheAwardHoldsTwoSecondsFadesWithoutGrowingAndHides) {
    engine::Object* xp = engine::createObject("osvojeniXPPoeni");
    xp->text().color = engine::Color{255, 200, 40, 255};
    xp->addBehaviour<AnimacijaXP>();
    xp->setActive(false);
    driver.frames(2);
    // The award is a static that the label turns into its text when it is shown, so it has to be
    // set before setActive(true).
    Main_menu::osvojeniXP = 90;
    xp->setActive(true);
    driver.frames(2);
    EXPECT_EQ(xp->text().str(), "XP +90");
    int at53 = 0, fadeSteps = 0, lastAlpha = xp->text().color.a;
    EXPECT_EQ(lastAlpha, 255);
    for (int f = 0; f < 200 && xp->activeSelf(); ++f) {
        driver.frames(1);
        if (xp->text().fontSize == 53) ++at53;
        EXPECT_LE(xp->text().fontSize, 53);
        // Counts changes of alpha, not frames: a fade in tenths from 255 to 0 gives ten of them
        // however many frames each one lasts.
        if (xp->text().color.a != lastAlpha) {
            ++fadeSteps;
            lastAlpha = xp->text().color.a;
        }
    }
    EXPECT_FALSE(xp->activeSelf());
    EXPECT_EQ(fadeSteps, 10);
    EXPECT_EQ(lastAlpha, 0);
    // The fade keeps the size at 53, so its frames are counted along with the hold; the upper
    // bound leaves room for them.
    EXPECT_GE(at53, 60);  // two seconds of hold at 30 frames a second, then the fade
    EXPECT_LE(at53, 60 + 22);

    // A later showing reads the new award and starts from full alpha in the same colour.
    Main_menu::osvojeniXP = 30;
    xp->setActive(true);
    driver.frames(2);
    EXPECT_EQ(xp->text().str(), "XP +30");
    EXPECT_EQ(xp->text().color, (engine::Color{255, 200, 40, 255}));
    // A size below 53 shows that the growth began again instead of staying where the last showing
    // ended.
    EXPECT_LT(xp->text().fontSize, 53);

    // Hidden half-way, it stops where it is.
    driver.frames(4);
    xp->setActive(false);
    driver.frames(1);
    const float stopped = xp->text().fontSize;
    driver.seconds(3);
    EXPECT_EQ(xp->text().fontSize, stopped);
    EXPECT_FALSE(xp->activeSelf());
}

TEST_F(EfektiTest, PulsesSwingByTheirStepsOneStepAFrame) {
    engine::Object* m1 = engine::createObject("Igrac1_Akt");
    m1->image().color = engine::Color{255, 0, 0, 255};
    m1->addBehaviour<IgracAktivan>();
    engine::Object* m2 = engine::createObject("Igrac2_Akt");
    m2->image().color = engine::Color{0, 58, 242, 255};
    m2->addBehaviour<IgracAktivan2>();
    const int n = 500;
    std::vector<float> a1, a2;
    // One alpha sample per frame, so an index into a1 or a2 is also a count of steps: index 0 is
    // the value after the first step.
    for (int f = 0; f < n; ++f) {
        driver.frames(1);
        a1.push_back(m1->getBehaviour<IgracAktivan>()->Alfa());
        a2.push_back(m2->getBehaviour<IgracAktivan2>()->Alfa());
    }
    auto lo = [](const std::vector<float>& v) { return *std::min_element(v.begin(), v.end()); };
    auto hi = [](const std::vector<float>& v) { return *std::max_element(v.begin(), v.end()); };
    // The first marker moves by 0.01 between 0.21 and 1.01, which is 80 steps each way. The second
    // moves by 0.02 between -0.38 and 1.02, which is 70 steps each way.
    EXPECT_NEAR(lo(a1), 1 - 0.79f, 1e-3);
    EXPECT_NEAR(hi(a1), 1 + 0.01f, 1e-3);
    EXPECT_NEAR(lo(a2), 1 - 1.38f, 1e-3);  // never clamped
    EXPECT_NEAR(hi(a2), 1 + 0.02f, 1e-3);
    // The alpha first falls for top - 1 steps.
    EXPECT_NEAR(a1[78], 1 - 0.79f, 1e-3);
    EXPECT_GT(a1[79], a1[78]);
    // A full swing lasts 160 frames and 140 frames.
    for (int f = 100; f < 300; f += 37) {
        EXPECT_NEAR(a1[f], a1[f + 160], 1e-3) << f;
        EXPECT_NEAR(a2[f], a2[f + 140], 1e-3) << f;
    }
    // The colour itself stays.
    EXPECT_EQ(m1->image().color.r, 255);
    EXPECT_EQ(m2->image().color.b, 242);
}

TEST_F(EfektiTest, AHiddenMarkerResumesItsFallWhereItStopped) {
    engine::Object* m = engine::createObject("Igrac1_Akt");
    auto* p = m->addBehaviour<IgracAktivan>();
    driver.frames(30);
    const float before = p->Alfa();
    m->setActive(false);
    driver.frames(50);
    EXPECT_EQ(p->Alfa(), before);
    m->setActive(true);
    driver.frames(1);
    // Thirty steps bring the alpha to about 0.70, so the first frame after the pause must give
    // 0.69: neither a restart from 1 nor a jump over the 50 hidden frames.
    EXPECT_NEAR(p->Alfa(), before - 0.01f, 1e-4);
    EXPECT_EQ(p->broj, 1);
}

}  // namespace
