// The two quiz scenes drawn offscreen as a player sees them, with the longest question and answers
// the bank may hold. The pictures land in the build folder for a person to look at; the test
// checks that every button is large enough for a thumb and lies on the canvas, that no shown text
// is below 40 px, and that the longest question wraps inside its panel.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "games/quiz/Pitalo_multi.hpp"
#include "games/quiz/Pitalo_single.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "state/Main_menu.hpp"
#include "tests/games/quiz/quiz_fixture.hpp"
#include "tests/support/screenshot_checks.hpp"
#include "tests/support/table_rows.hpp"
#include "tools/bank_encipher/bank_check.hpp"

namespace quiztest {
namespace {

// The longest texts the bank check lets through: a 160-character question of long words and
// 40-character answers.
std::string dugo(std::size_t znakova, const std::string& rijec) {
    std::string s;
    while (s.size() + rijec.size() + 1 <= znakova) s += (s.empty() ? "" : " ") + rijec;
    return s;
}

const std::string kPitanje = dugo(bank_encipher::kMaxQuestionChars - 1, "Najdugovječnija") + "?";
const std::string kOdgovor = dugo(bank_encipher::kMaxAnswerChars, "Konstantinopolj");

class Screenshots : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        std::string b;
        for (int k = 1; k <= 4; ++k)
            b += (k > 1 ? "\n" : "") + kPitanje + "|2|" + kOdgovor + "|Beč|" + kOdgovor.substr(0, 20) +
                 "|Rim " + std::to_string(k);
        banka(b);
    }
    // The floating points label starts small by design; the picture is taken without it.
    void draw(const std::string& file) {
        for (engine::Object* o : engine::findAll("PoenAnim(Clone)")) o->setActive(false);
        test_support::saveScreenshot(file);
    }
    // The wrapped question, at the size the board gives it, fits its panel: lines of the font's
    // height times the lines needed at an average letter width of 0.6 em.
    void questionFits() {
        engine::Object* p = engine::find("Pitanje");
        ASSERT_NE(p, nullptr);
        const float font = p->text().fontSize;
        const engine::Rect r = p->canvasRect();
        const float poLiniji = r.w / (0.6f * font);
        const float linija = std::ceil(static_cast<float>(kPitanje.size()) / poLiniji);
        EXPECT_LE(linija * font * 1.2f, r.h) << "font " << font;
    }
    static std::vector<std::string> board() {
        std::vector<std::string> b = {"Button_dalje", "IzlazakDA", "IzlazakNE", "PrekinuoBtn"};
        for (int n = 1; n <= 4; ++n) b.push_back("Button_odgovor" + std::to_string(n));
        return b;
    }
};

TEST_F(Screenshots, TheSinglePlayerQuizWithTheLongestQuestionWhileOpenAndAfterAWrongAnswer) {
    ASSERT_TRUE(engine::loadSceneNow("Pitalo_single"));
    driver.frames(3);
    EXPECT_EQ(text("Pitanje"), kPitanje);
    test_support::expectThumbSized(board());
    questionFits();
    test_support::expectApart({{"Pitanje_Panel", "Button_odgovor1"},
                               {"Button_odgovor4", "Button_dalje"},
                               {"RB_Pitanja", "Pitanje_Panel"},
                               {"Vrijeme", "Naslov"}});
    draw("Pitalo_single_pitanje.png");
    const int pogresno = text("Text1") == "Beč" ? 3 : 1;
    ASSERT_EQ(driver.click("Button_odgovor" + std::to_string(pogresno)), std::nullopt);
    driver.seconds(0.3);
    draw("Pitalo_single_odgovor.png");
}

TEST_F(Screenshots, TheMatchQuizWithBothAnswersAndTheirTimesShown) {
    Multiplayer::igrac.Strana = true;
    Multiplayer::igrac.Ime = "Ana";
    Multiplayer::igrac.Level = "7";
    Multiplayer::igrac.Suparnik_Ime = "Marko";
    Multiplayer::igrac.SuparnikLevel = "12";
    Multiplayer::igrac.NulirajPoene();
    ASSERT_TRUE(engine::loadSceneNow("Pitalo_multi"));
    Main_menu::samostalnaIgra = true;
    driver.frames(3);
    EXPECT_EQ(text("Pitanje"), kPitanje);
    auto b = board();
    b.insert(b.end(), {"IzasaoBtn", "IzasaoNeBtn", "GreskaBtn"});
    test_support::expectThumbSized(b);
    questionFits();
    test_support::expectApart({{"Vrijeme", "Igrac1_Panel"},
                               {"Vrijeme", "Igrac2_Panel"},
                               {"Pitanje_Panel", "Button_odgovor1"},
                               {"Button_odgovor4", "Button_dalje"},
                               {"Vr1", "Text1"},
                               {"VrP1", "Text1"},
                               {"Znak1", "Text1"},
                               {"Vr1", "Znak1"},
                               {"Button_dalje", "Cekam"}});
    draw("Pitalo_multi_pitanje.png");
    // Both badges and the shared-answer picture, as after a question both answered alike.
    auto* igra = engine::find("Main Camera")->getBehaviour<Pitalo_multi>();
    ASSERT_NE(igra, nullptr);
    driver.seconds(1.4);
    ASSERT_EQ(driver.click("Button_odgovor2"), std::nullopt);
    for (int n : {2, 3}) {
        engine::find("VrP" + std::to_string(n))->setActive(true);
        engine::find("VrPTxt" + std::to_string(n))->text().set("10.57");
    }
    engine::find("Button_odgovor3")->image().sprite = Pitalo_multi::kDugmeDupli;
    driver.frames(1);
    draw("Pitalo_multi_odgovor.png");
}

// The points label after the right answer and after each wrong one, with the longest answers the
// bank lets through on all four buttons: through its whole life it covers none of the texts, and
// it reads on a plate of its own.
struct Pritisak {
    int wrong;  // 0: the right answer, else the wrong answer's button
};
void PrintTo(const Pritisak& p, std::ostream* os) {
    if (p.wrong == 0)
        *os << "right";
    else
        *os << "wrong, answer " << p.wrong;
}
using PointsLabel = test_support::WithRow<Screenshots, Pritisak>;

TEST_P(PointsLabel, CoversNoAnswerAndReadsOnItsPlate) {
    const int wrong = GetParam().wrong;
    ASSERT_TRUE(engine::loadSceneNow("Pitalo_single"));
    driver.frames(3);
    auto* igra = engine::find("Main Camera")->getBehaviour<Pitalo_single>();
    ASSERT_NE(igra, nullptr);
    if (wrong == igra->tacan) return;  // that button holds the right answer: the "right" row covers it
    for (int n = 1; n <= 4; ++n) engine::find("Text" + std::to_string(n))->text().set(kOdgovor);
    const int pressed = wrong == 0 ? igra->tacan : wrong;
    ASSERT_EQ(driver.click("Button_odgovor" + std::to_string(pressed)), std::nullopt);
    int seen = 0;
    for (int f = 0; f < 90; ++f) {
        driver.frames(1);
        if (!engine::find("PoenAnim(Clone)")) continue;
        ++seen;
        test_support::expectCoversNoText("PoenAnim(Clone)");
        if (seen == 20) {
            test_support::expectReadableOnItsPlate("PoenAnim(Clone)");
            if (wrong == 0) test_support::saveScreenshot("Pitalo_single_poeni.png");
        }
        if (HasFailure()) return;
    }
    EXPECT_GT(seen, 20);
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, PointsLabel,
                         ::testing::Values(Pritisak{0}, Pritisak{1}, Pritisak{2}, Pritisak{3}, Pritisak{4}),
                         test_support::RowName{});

}  // namespace
}  // namespace quiztest
