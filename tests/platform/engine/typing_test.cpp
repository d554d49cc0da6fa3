// Typing on a physical keyboard presses the on-screen keys a click would reach.

#include "platform/engine/typing.hpp"

#include "engine_fixture.hpp"
#include "platform/engine/driver.hpp"
#include "platform/engine/headless_backend.hpp"

namespace {

class TypingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::setBackend(&backend);
    }
    void TearDown() override {
        engine::setBackend(nullptr);
        EngineTest::TearDown();
    }
    // A key at column i of a row, labelled by a child text as the game's keyboards are.
    engine::Object* key(const std::string& label, int i, const std::string& mark = "") {
        engine::Object* o = engine::createObject("Key" + std::to_string(next_++));
        o->setPosition(-450.0f + 100.0f * static_cast<float>(i), 0);
        o->setSize(90, 90);
        o->image();
        o->button().key = mark;
        o->button().keyLabel = true;
        o->button().onClick([this, label] { pressed += "[" + label + "]"; });
        engine::Object* t = engine::createObject(o->name() + "Txt", o);
        t->setSize(90, 90);
        t->text().set(label);
        return o;
    }
    // Types and lets the frame's input step run.
    std::string type(const std::string& text) {
        pressed.clear();
        driver.type(text);
        frames(1);
        return pressed;
    }

    engine::HeadlessBackend backend;
    engine::Driver driver;
    std::string pressed;

private:
    int next_ = 0;
};

TEST_F(TypingTest, LettersPressTheKeyWithThatLabelWhateverTheCase) {
    const char* labels[] = {"A", "Š", "ž", "7", "DA", "OK", "+", "B1"};
    for (int i = 0; i < 8; ++i) key(labels[i], i);
    // Case is ignored both ways: Ž reaches the label ž. A whole text is handled in one frame and
    // in typed order, so "aša" presses A twice.
    const std::pair<const char*, const char*> cases[] = {
        {"a", "[A]"},   {"A", "[A]"},         {"š", "[Š]"},
        {"Ž", "[ž]"},   {"7", "[7]"},         {"da", "[A]"},  // a two-letter label is a word, not a key
        {"ok+ b1", ""}, {"aša", "[A][Š][A]"},
    };
    for (const auto& [typed, expected] : cases) EXPECT_EQ(type(typed), expected) << typed;
}

TEST_F(TypingTest, AButtonThatIsNoKeyIsNeverPressedByItsLetterLabel) {
    key("B", 0);
    engine::Object* field = key("A", 1);  // a board's field captioned with its column's letter
    field->button().keyLabel = false;
    EXPECT_EQ(type("ab"), "[B]");
    field->button().key = "a";  // a mark of its own still makes it a key
    EXPECT_EQ(type("ab"), "[A][B]");
}

TEST_F(TypingTest, OnlyKeysAClickWouldReachArePressedAndTheTopmostWins) {
    key("A", 0);
    key("B", 1)->button().interactable = false;
    key("C", 2)->setActive(false);
    key("D", 3);
    // Column 3 lies at -450 + 3 * 100 = -150, so this 120 by 120 panel hides the whole 90 by 90
    // key D.
    engine::Object* cover = engine::createObject("Dijalog");  // a panel over D
    cover->setPosition(-150, 0);
    cover->setSize(120, 120);
    cover->image();
    key("A", 4);  // drawn after the first A
    engine::addOverlay("oglas", [](engine::DrawList& out) {
        engine::DrawItem banner;
        banner.rect = {0, 900, 1080, 200};  // over every key
        out.push_back(banner);
    });
    EXPECT_EQ(type("abcd"), "");
    engine::removeOverlay("oglas");
    EXPECT_EQ(type("abcd"), "[A]");
    // Typing adds no listener of its own: the count is still the one from key().
    EXPECT_EQ(engine::find("Key4")->buttonPart()->listenerCount(), 1u);

    // Both A keys write the same [A], so separate counters are needed to tell which one was
    // pressed.
    int first = 0, last = 0;
    engine::find("Key0")->button().onClick([&] { ++first; });
    engine::find("Key4")->button().onClick([&] { ++last; });
    type("a");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1) << "the topmost of two keys with the same letter";
}

TEST_F(TypingTest, TwoCharacterLettersAndLettersWithoutTheirDiacritics) {
    // Each row is its own keyboard. Where an Lj key exists, l is held until the next letter
    // decides: "lj" gives [Lj], while "la" lets L go first. A plain letter reaches a key with a
    // diacritic only if there is no exact key and just one candidate.
    struct Case {
        std::vector<const char*> keys;
        const char* typed;
        const char* expected;
        double waitAfter = 0;
    } cases[] = {
        {{"L", "J", "Lj"}, "lj", "[Lj]"},
        {{"L", "J", "Lj"}, "la", "[L]"},
        {{"L", "J", "A", "Lj"}, "la", "[L][A]"},
        {{"L", "J"}, "lj", "[L][J]"},  // no Lj key: nothing waits
        {{"Lj", "Nj", "Dž"}, "ljnjdž", "[Lj][Nj][Dž]"},
        {{"Dž"}, "dz", "[Dž]"},
        {{"Lj", "Nj", "Dž"}, "\u01C9\u01CB\u01C4", "[Lj][Nj][Dž]"},  // the one-character digraphs
        {{"Š", "Ž", "Đ", "Ć"}, "szdc", "[Š][Ž][Đ][Ć]"},
        {{"S", "Š"}, "s", "[S]"},
        {{"Č", "Ć"}, "c", ""},  // which of the two is not known
        {{"Č", "Ć"}, "čć", "[Č][Ć]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Keys of the previous row must go, or a leftover S or L would answer in this one.
        engine::resetEngine();
        for (std::size_t i = 0; i < c.keys.size(); ++i) key(c.keys[i], static_cast<int>(i));
        EXPECT_EQ(type(c.typed), c.expected);
    }
}

TEST_F(TypingTest, NumberTilesAreTypedDigitByDigit) {
    // The numbers game's tiles: small numbers, two big ones and the signs.
    const char* labels[] = {"3", "5", "10", "50", "100", "+"};
    const std::pair<const char*, const char*> cases[] = {
        {"50+", "[50][+]"},
        {"10+", "[10][+]"},
        {"100+", "[100][+]"},
        {"5+3+", "[5][+][3][+]"},  // a digit that may begin "50" is pressed alone before the sign
        {"3", "[3]"},              // nothing longer begins with 3: no wait
        {"13+", "[3][+]"},         // "1" begins "10" but no tile is "1" or "13"
        {"5010+", "[50][10][+]"},
    };
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(typed);
        engine::resetEngine();
        for (int i = 0; i < 6; ++i) key(labels[i], i, i == 5 ? "+" : "");
        EXPECT_EQ(type(typed), expected);
    }
}

TEST_F(TypingTest, AWaitingFirstLetterIsPressedAloneAfterHalfASecondOrBeforeOtherInput) {
    key("L", 0);
    key("Lj", 1);
    key("Del", 2, "Backspace");
    EXPECT_EQ(type("l"), "");
    pressed.clear();
    // Turns the wait into frames at 30 a second, plus one to get past its end: a wait of 0.5 s
    // would give 15 + 1 = 16.
    driver.frames(static_cast<int>(engine::kSecondLetterWait * 30) + 1);
    EXPECT_EQ(pressed, "[L]");

    type("l");
    pressed.clear();
    // The waiting L has to be pressed before Del, or the deletion would come ahead of the letter
    // typed before it.
    driver.key("Backspace");
    frames(1);
    EXPECT_EQ(pressed, "[L][Del]");
}

TEST_F(TypingTest, BackspaceAndEnterPressTheKeysMarkedForThemWhenInReach) {
    key("←", 0, "Backspace");
    key("OK", 1, "Enter");
    key("Zatvori", 2, "Enter");
    auto press = [&](const char* name) {
        pressed.clear();
        driver.key(name);
        frames(1);
        return pressed;
    };
    EXPECT_EQ(press("Backspace"), "[←]");
    EXPECT_EQ(press("Enter"), "[Zatvori]") << "the topmost";
    // With Zatvori out of reach, Enter falls to the next key with the same mark.
    engine::find("Key2")->setActive(false);
    EXPECT_EQ(press("Enter"), "[OK]");
    EXPECT_EQ(press("Space"), "");
    EXPECT_EQ(type("ok"), "") << "a marked key is not pressed by its label";
    key("razmak", 3, "Space");
    key("+", 4, "+");
    key("(", 5);  // a sign as a label alone is no key
    // No key carries the letter a, the space finds the key marked Space, and + is found by its
    // mark.
    EXPECT_EQ(type("a +("), "[razmak][+]");
}

TEST_F(TypingTest, LayoutFilesMarkTheKeys) {
    const auto problems = engine::loadLayout(R"({"objects": [
        {"name": "Brisi", "size": [200, 100], "image": {}, "button": {"key": "Backspace"}},
        {"name": "Tipka", "position": [0, -300], "size": [200, 100], "image": {}, "button": {"keyLabel": true}},
        {"name": "Slovo", "position": [0, 300], "size": [200, 100], "image": {}, "button": {"key": 7}}]})");
    EXPECT_EQ(engine::find("Brisi")->button().key, "Backspace");
    EXPECT_FALSE(engine::find("Brisi")->button().keyLabel);
    EXPECT_TRUE(engine::find("Tipka")->button().keyLabel);
    EXPECT_EQ(engine::find("Slovo")->button().key, "");
    EXPECT_TRUE(problems.has_value()) << "a key that is not a text is reported";
}

}  // namespace
