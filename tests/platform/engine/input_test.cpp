#include <algorithm>

#include "engine_fixture.hpp"
#include "platform/engine/driver.hpp"
#include "platform/engine/headless_backend.hpp"

namespace {

// Centre (x, y up from the canvas centre) to canvas point (y down from the top).
float cx(float x) {
    // With a canvas 1080 wide, -150 becomes 540 - 150 = 390.
    return engine::kCanvasWidth / 2 + x;
}
float cy(float y) {
    return engine::kCanvasHeight / 2 - y;
}

class InputTest : public EngineTest {
protected:
    // The base SetUp empties the engine, so it has to run before the scene is built. Creation
    // order matters below: where two objects overlap, the later one is drawn on top and is asked
    // first for a click.
    void SetUp() override {
        EngineTest::SetUp();
        engine::setBackend(&backend);
        engine::Object* bg = engine::createObject("Pozadina");
        bg->setSize(1080, 1920);
        bg->image();
        button("E", 0, 400, 400, 200);  // under a disabled button
        button("A", 0, 0, 400, 200);    // x 340..740
        engine::Object* label = engine::createObject("ATxt", engine::find("A"));
        label->setSize(400, 200);
        label->text().set("A");
        button("B", 200, 0, 200, 200);  // x 640..840, on top of A's right part
        // Same rectangle as E and created later, so a click here meets the disabled C first and
        // must go on to E.
        button("C", 0, 400, 400, 200)->button().interactable = false;
        button("G", 0, -400, 400, 200);
        button("D", 0, -400, 400, 200)->setActive(false);  // hidden, over G
        button("F", 0, -700, 400, 100);
        // It has an image but no button, so it stops a click without reporting one, unlike the
        // disabled C, which lets it through.
        engine::Object* panel = engine::createObject("Dijalog");  // a plain panel over F
        panel->setPosition(0, -700);
        panel->setSize(600, 300);
        panel->image();
        engine::Object* t = engine::createObject("Muzika");
        t->setPosition(300, 700);
        t->setSize(100, 100);
        t->image();
        t->toggle().onValueChanged([this](bool on) { clicks.push_back(on ? "Muzika on" : "Muzika off"); });
    }
    void TearDown() override {
        // The backend is a member of this fixture and dies with it, so the engine must let go of
        // it here.
        engine::setBackend(nullptr);
        EngineTest::TearDown();
    }
    engine::Object* button(const std::string& name, float x, float y, float w, float h) {
        engine::Object* o = engine::createObject(name);
        o->setPosition(x, y);
        o->setSize(w, h);
        o->image();
        // The name is captured by value because the callback outlives this call.
        o->button().onClick([this, name] { clicks.push_back(name); });
        return o;
    }
    // Queues press and release together and steps once, so a whole click has to be handled within
    // a single frame.
    void pointer(float x, float y) {
        backend.push({engine::InputEvent::Kind::PointerDown, x, y});
        backend.push({engine::InputEvent::Kind::PointerUp, x, y});
        frames(1);
    }

    engine::HeadlessBackend backend;
    std::vector<std::string> clicks;
};

TEST_F(InputTest, AClickReachesTheTopmostActiveInteractableButtonUnderThePointer) {
    struct Case {
        const char* what;
        float x, y;            // centre-relative, y up
        const char* expected;  // "" for no click
    };
    const Case cases[] = {
        {"a button alone", -150, 0, "A"},
        {"the label on a button clicks the button", 0, 50, "A"},
        {"the later-drawn of two overlapping buttons", 150, 0, "B"},
        {"a disabled button lets the click through", 0, 400, "E"},
        {"a hidden button is never hit", 0, -400, "G"},
        {"a panel shields the button under it", 0, -700, ""},
        {"the background alone is no button", 0, 800, ""},
        {"a toggle flips", 300, 700, "Muzika off"},
        {"off the canvas", -2000, 0, ""},
    };
    // Starts the toggle as on, so the one click in the table turns it off. The callback is not run
    // for this change.
    engine::find("Muzika")->toggle().setIsOnWithoutNotify(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        // For example, the row at 150, 0 lands on canvas x 690, inside both A (340..740) and B
        // (640..840); B was created later and wins.
        pointer(cx(c.x), cy(c.y));
        if (*c.expected) {
            EXPECT_EQ(clicks, (std::vector<std::string>{c.expected}));
        } else {
            EXPECT_TRUE(clicks.empty());
        }
    }
}

TEST_F(InputTest, DownAndUpMustBeOnTheSameButtonAndTheButtonLooksPressedBetween) {
    backend.push({engine::InputEvent::Kind::PointerDown, cx(-150), cy(0)});
    frames(1);
    engine::DrawList list = engine::buildDrawList();
    // A's label is a separate draw item and does not take the pressed look, so the count is one
    // and not two.
    auto pressed = std::count_if(list.begin(), list.end(),
                                 [](const engine::DrawItem& d) { return d.look == engine::Look::Pressed; });
    EXPECT_EQ(pressed, 1);
    // This point, x 690, lies in A as well, but B covers it there, so the release does not
    // complete a click on A.
    backend.push({engine::InputEvent::Kind::PointerUp, cx(150), cy(0)});  // released over B
    frames(1);
    EXPECT_TRUE(clicks.empty());
    list = engine::buildDrawList();
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [](const engine::DrawItem& d) { return d.look == engine::Look::Pressed; }),
              0);
    // The one disabled look is C's. D is hidden and adds no item.
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [](const engine::DrawItem& d) { return d.look == engine::Look::Disabled; }),
              1);
}

TEST_F(InputTest, OverlaysDrawOnTopAndTakeClicksFirst) {
    bool interstitialShown = true;
    int closes = 0;
    engine::Overlay interstitial;
    interstitial.draw = [&](engine::DrawList& list) {
        if (!interstitialShown) return;
        engine::DrawItem panel;
        panel.rect = {0, 0, engine::kCanvasWidth, engine::kCanvasHeight};
        panel.color = engine::Color{0, 0, 0, 200};
        list.push_back(panel);
    };
    // Returning true means the click was taken and goes no further; returning false passes it on
    // to the objects below.
    interstitial.click = [&](float, float) {
        if (!interstitialShown) return false;
        interstitialShown = false;  // any tap closes it
        ++closes;
        return true;
    };
    interstitial.clickNamed = [&](const std::string& name) {
        if (!interstitialShown || name != "ZatvoriReklamu") return false;
        interstitialShown = false;
        ++closes;
        return true;
    };
    engine::addOverlay("Reklama", interstitial);
    engine::DrawList list = engine::buildDrawList();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back().color, (engine::Color{0, 0, 0, 200}));

    // The tap is right over A. The overlay takes it whole, so A hears nothing from the release
    // either; the second tap finds the overlay closed and reaches A.
    pointer(cx(-150), cy(0));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(clicks.empty());
    pointer(cx(-150), cy(0));
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));

    engine::Driver d;
    interstitialShown = true;
    // An empty result from click means success; otherwise it holds the error text. The overlay
    // answers to this name although no object has it.
    EXPECT_EQ(d.click("ZatvoriReklamu"), std::nullopt);
    EXPECT_EQ(closes, 2);
    EXPECT_NE(d.click("ZatvoriReklamu"), std::nullopt);  // nothing takes it now
    engine::removeOverlay("Reklama");
    // The first list was built while the overlay drew its single panel, so exactly one item is
    // gone.
    EXPECT_EQ(engine::buildDrawList().size(), list.size() - 1);
}

TEST_F(InputTest, TheDriverClicksByNameOnlyWhatATapAtItsCentreReaches) {
    button("Rub", -600, 800, 400, 100);  // canvas x -260..140: its centre lies off the canvas
    button("Daleko", -2000, 0, 100, 100);
    button("Pod", 200, -700, 100, 100);  // under a control drawn over it
    button("Preko", 200, -700, 300, 300);
    engine::Object* slika = engine::createObject("Slika", engine::find("G"));  // a picture on G
    slika->setSize(100, 100);
    slika->image();
    engine::Driver d;
    struct Case {
        const char* name;
        bool ok;
        const char* errorHas;
    };
    const Case cases[] = {
        {"A", true, ""},
        {"B", true, ""},
        {"Muzika", true, ""},
        {"E", true, ""},  // the disabled C over it lets the tap through
        {"G", true, ""},  // a picture inside a button hits as the button
        {"Rub", true, ""},
        {"F", false, "covered by Dijalog at (540, 1660)"},
        {"Pod", false, "covered by Preko"},
        {"Daleko", false, "off the canvas"},
        {"C", false, "not an interactable"},
        {"D", false, "no active object"},
        {"Pozadina", false, "not an interactable"},
        {"Nema", false, "no active object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto err = d.click(c.name);
        if (c.ok) {
            EXPECT_EQ(err, std::nullopt);
        } else {
            ASSERT_TRUE(err.has_value());
            EXPECT_NE(err->find(c.errorHas), std::string::npos) << *err;
        }
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B", "Muzika on", "E", "G", "Rub"}));

    clicks.clear();
    EXPECT_EQ(d.pressCovered("F"), std::nullopt);
    EXPECT_EQ(clicks, (std::vector<std::string>{"F"}));
    EXPECT_NE(d.pressCovered("C"), std::nullopt);

    auto r = d.rect("Rub");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->x, -260);
    EXPECT_EQ(r->y, 110);
    EXPECT_EQ(r->w, 400);
    EXPECT_EQ(r->h, 100);

    EXPECT_EQ(d.text("A"), "A");  // from the label under it
    EXPECT_EQ(d.text("Nema"), std::nullopt);
    auto s = d.state("C");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->active);
    EXPECT_FALSE(s->interactable);
    s = d.state("D");
    EXPECT_FALSE(s->active);
    EXPECT_TRUE(s->interactable);
    engine::find("ATxt")->text().color = engine::Color{1, 2, 3, 4};
    EXPECT_EQ(d.color("ATxt"), (engine::Color{1, 2, 3, 4}));
    EXPECT_EQ(d.color("B"), (engine::Color{255, 255, 255, 255}));
}

class BackWatcher : public engine::Behaviour {
public:
    std::vector<int> seen;
    void update() override {
        // Noting the frame number shows both when the key was seen and for how many frames.
        if (engine::backKeyPressed()) seen.push_back(engine::frameCount());
    }
};

TEST_F(InputTest, TheBackKeyIsSeenForExactlyOneFrame) {
    auto* w = engine::createObject("W")->addBehaviour<BackWatcher>();
    engine::Driver d;
    // After frames 1 and 2, back() only queues the key, so the flag is still false until frame 3
    // runs. Frames 3 to 5 pass, then the event pushed on the backend is seen in frame 6 and no
    // longer in frame 7.
    frames(2);
    d.back();
    EXPECT_FALSE(engine::backKeyPressed());
    frames(3);
    backend.push({engine::InputEvent::Kind::Back, 0, 0});
    frames(2);
    EXPECT_EQ(w->seen, (std::vector<int>{3, 6}));
}

// A shown dialog holds the screen for taps, typing and the back key: the dialog "Pitanje" with
// "Da" and "Ne" (its back button), a keyboard key under its middle and a button made after it
// over its "Ne" part.
class DialogTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // Made first, so without its mark every later object would draw over it.
        dialog = engine::createObject("Pitanje");
        dialog->setPosition(0, 600);
        dialog->setSize(600, 400);
        dialog->image();
        dialog->setModal(true, "Ne");
        for (const auto& [name, x] : {std::pair{"Da", -150.0f}, std::pair{"Ne", 150.0f}}) {
            engine::Object* b = engine::createObject(name, dialog);
            b->setPosition(x, 0);
            b->setSize(200, 100);
            b->image();
            b->button().onClick([this, n = std::string(name)] { clicks.push_back(n); });
            engine::createObject(std::string(name) + "Txt", b)->text().set(name);
        }
        engine::Object* key = button("Q", 0, 600, 100, 100);  // a keyboard key under the dialog's middle
        engine::createObject("QTxt", key)->text().set("Q");
        key->button().keyLabel = true;
        button("Kasnije", 200, 700, 300, 300);  // over the dialog's "Ne" part
        watcher = engine::createObject("W")->addBehaviour<BackWatcher>();
    }
    // A dialog opened from within the dialog.
    engine::Object* openInner() {
        engine::Object* inner = engine::createObject("Poruka", engine::find("Da"));
        inner->setSize(100, 100);
        inner->image();
        inner->setModal(true);
        return inner;
    }

    engine::Object* dialog = nullptr;
    BackWatcher* watcher = nullptr;
    engine::Driver d;
};

TEST_F(DialogTest, ItDrawsLastOverTheWholeCanvasDimmed) {
    const engine::DrawList list = engine::buildDrawList();
    EXPECT_EQ(list.back().text, "Ne") << "the dialog draws over what was made after it";
    // Smaller than the screen, it is drawn over the whole canvas dimmed, after all else.
    const auto dim = std::find_if(list.begin(), list.end(), [](const engine::DrawItem& i) {
        return i.rect.w == engine::kCanvasWidth && i.rect.h == engine::kCanvasHeight && i.color.a < 255 &&
               i.color.r == 0;
    });
    ASSERT_NE(dim, list.end());
    const auto drawn = [&](const char* text) {
        return std::find_if(list.begin(), list.end(),
                            [&](const engine::DrawItem& i) { return i.text == text; });
    };
    EXPECT_LT(drawn("Q"), dim);
    EXPECT_LT(dim, drawn("Da"));
}

TEST_F(DialogTest, TapsAndTypingReachOnlyIt) {
    pointer(cx(-150), cy(-400));  // "G", far outside the dialog
    pointer(cx(0), cy(600));      // "Q" under the dialog's middle
    backend.push({engine::InputEvent::Kind::Text, 0, 0, "q"});
    frames(1);
    EXPECT_TRUE(clicks.empty()) << clicks.front();
    EXPECT_NE(d.click("A"), std::nullopt);
    EXPECT_EQ(d.click("Kasnije"), std::string("Kasnije is covered by Pitanje at (740, 260)"));
    EXPECT_EQ(d.click("Da"), std::nullopt);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Da"}));
}

TEST_F(DialogTest, TheBackKeyAnswersItAndTheSceneDoesNotHearIt) {
    d.back();
    frames(2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ne"}));
    EXPECT_TRUE(watcher->seen.empty());
    // A dialog without a back button lets the back key do nothing at all.
    dialog->setModal(true);
    d.back();
    frames(2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ne"}));
    EXPECT_TRUE(watcher->seen.empty());
}

TEST_F(DialogTest, ADialogOpenedFromWithinItLiesOverIt) {
    engine::Object* inner = openInner();
    EXPECT_EQ(engine::shownDialog(), inner);
    EXPECT_NE(d.click("Ne"), std::nullopt);
}

TEST_F(DialogTest, ClosedWithTheDialogInsideItEverythingIsBackAsBefore) {
    openInner();
    dialog->setActive(false);
    EXPECT_EQ(engine::shownDialog(), nullptr);
    EXPECT_EQ(d.click("Kasnije"), std::nullopt);
    d.type("q");
    frames(1);
    d.back();
    frames(2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Kasnije", "Q"}));
    EXPECT_EQ(watcher->seen.size(), 1u);
}

TEST_F(InputTest, PauseAndResumeReachEveryBehaviourAndNoFrameRunsInBetween) {
    Journal& j = journal;
    engine::createObject("One")->addBehaviour<Recorder>(&j, "a");
    engine::Object* hidden = engine::createObject("Two");
    hidden->setActive(false);
    // The recorder on the inactive object shows that pausing reaches hidden behaviours too.
    hidden->addBehaviour<Recorder>(&j, "b");
    frames(1);
    j.lines.clear();
    engine::Driver d;
    d.pause();
    d.pause();  // already paused: nothing more
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.pause", "b.pause"}));
    int frame = engine::frameCount();
    float game = engine::time();
    // While paused, the frame count and game time stand still but real time goes on: one frame of
    // 1/30 s before the pause, plus the 12 s.
    d.seconds(12);
    EXPECT_EQ(engine::frameCount(), frame);
    EXPECT_EQ(engine::time(), game);
    EXPECT_NEAR(engine::realtimeSinceStartup(), 1.0 / 30 + 12, 1e-4);
    EXPECT_NE(d.click("A"), std::nullopt);
    j.lines.clear();
    backend.push({engine::InputEvent::Kind::Resume, 0, 0});  // as a window reports it
    // The step that takes the resume event only wakes the behaviours and runs no update, so after
    // the next step the frame count has grown by one, not two.
    frames(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.resume", "b.resume"}));
    frames(1);
    EXPECT_EQ(engine::frameCount(), frame + 1);
    backend.push({engine::InputEvent::Kind::Pause, 0, 0});
    frames(1);
    EXPECT_TRUE(engine::appPaused());
}

TEST_F(InputTest, HeadlessScreenshotsNeedARenderer) {
    engine::Driver d;
    EXPECT_EQ(d.screenshot("/tmp/never.png"), std::string("no renderer"));
    int items = 0;
    // The renderer follows the same convention: an empty result is success, a string is the error.
    // It receives the draw list, so counting items shows that the scene got there.
    backend.setRenderer([&](const engine::DrawList& list, const std::string&) -> std::optional<std::string> {
        items = static_cast<int>(list.size());
        return std::nullopt;
    });
    EXPECT_EQ(d.screenshot("/tmp/x.png"), std::nullopt);
    EXPECT_GT(items, 5);
}

}  // namespace
