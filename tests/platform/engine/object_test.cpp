/*
 * Checks the object tree: placement, parents, sibling order, references, searches, the draw list
 * and the enable and disable callbacks. Tests build small trees by hand and compare canvas
 * rectangles, draw items or journal lines with values worked out from the setup. Destroying takes
 * effect in two steps, so several tests step a frame before looking at the outcome. The last test
 * follows a behaviour whose routine starts on enable and has to stop when its object is hidden.
 */
#include "engine_fixture.hpp"

namespace {

// Here x and y are the top-left corner in canvas points, with y growing downwards, while positions
// are set from the centre with y up.
void expectRect(const engine::Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.w, w);
    EXPECT_FLOAT_EQ(r.h, h);
}

TEST_F(EngineTest, PositionsAreCentreOffsetsWithYUpAndScaleCarriesDown) {
    engine::Object* root = engine::createObject("Canvas");
    root->setSize(1080, 1920);
    expectRect(root->canvasRect(), 0, 0, 1080, 1920);

    engine::Object* panel = engine::createObject("Panel", root);
    panel->setPosition(100, 200);  // right and up
    panel->setSize(400, 300);
    // The panel's centre lands at 640, 760; taking off half its size gives a corner at 440, 610.
    expectRect(panel->canvasRect(), 540 + 100 - 200, 960 - 200 - 150, 400, 300);

    panel->setScale(0.5f);
    engine::Object* key = engine::createObject("Key", panel);
    key->setPosition(-216, -15);
    key->setSize(48, 60);
    // The key sits at half its offset and half its size from the panel's centre.
    expectRect(key->canvasRect(), 640 - 108 - 12, 760 + 7.5f - 15, 24, 30);
    EXPECT_EQ(key->worldScale(), (engine::Vec2{0.5f, 0.5f}));
}

TEST_F(EngineTest, ReparentingKeepsTheLocalPlacementOrThePlaceOnScreen) {
    engine::Object* a = engine::createObject("A");
    a->setPosition(200, 0);
    a->setScale(2);
    engine::Object* b = engine::createObject("B");
    b->setPosition(-100, 50);
    engine::Object* label = engine::createObject("Label", a);
    label->setPosition(10, 10);

    engine::Rect before = label->canvasRect();
    // Passing false keeps the place on screen: the rectangle stays the same although the new
    // parent has another position and scale.
    label->setParent(b, false);
    EXPECT_EQ(label->parent(), b);
    engine::Rect after = label->canvasRect();
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.y, before.y);
    EXPECT_FLOAT_EQ(after.w, before.w);
    EXPECT_EQ(a->childCount(), 0u);

    label->setParent(a, true);
    // Passing true keeps the local position. Under b, whose centre is at x = 540 - 100 = 440, the
    // label's centre at 760 meant a local x of 320, and that number is carried over unchanged to
    // a.
    EXPECT_EQ(label->position(), (engine::Vec2{(before.x + before.w / 2 - 440) / 1, label->position().y}));
    label->setParent(nullptr);
    EXPECT_EQ(label->parent(), nullptr);
    EXPECT_EQ(engine::roots().size(), 3u);
    a->setParent(a);  // never a cycle
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(EngineTest, SiblingOrderIsDrawOrder) {
    engine::Object* p = engine::createObject("P");
    for (const char* n : {"x", "y", "z"}) engine::createObject(n, p)->text().set(n);
    // Moving x from the first place to index 2 shifts the other two forward, giving y, z, x.
    engine::find("x")->setSiblingIndex(2);
    std::string order;
    for (const auto& item : engine::buildDrawList()) order += item.text;
    EXPECT_EQ(order, "yzx");
    EXPECT_EQ(engine::find("x")->siblingIndex(), 2u);
}

TEST_F(EngineTest, RefsGoNullWhenTheObjectIsDestroyedAndFreed) {
    engine::Object* o = engine::createObject("O");
    struct B : engine::Behaviour {};
    B* b = o->addBehaviour<B>();
    engine::Ref<engine::Object> ro = o->ref();
    engine::Ref<B> rb = engine::refTo(b);
    EXPECT_EQ(ro.get(), o);
    EXPECT_EQ(rb.get(), b);
    engine::destroy(o);
    // The references read as null right after destroy, before a frame has run to free the object.
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rb);
    frames(1);
    EXPECT_EQ(ro.get(), nullptr);
    engine::Ref<engine::Object> none;
    EXPECT_FALSE(none);
}

TEST_F(EngineTest, FirstPartInASubtreeSkipsInactiveUnlessAsked) {
    engine::Object* row = engine::createObject("ZahtjevPretragaPrijatelja(Clone)");
    engine::Object* pic = engine::createObject("Slika", row);
    pic->image();
    engine::Object* hiddenName = engine::createObject("Skriveno", row);
    hiddenName->setActive(false);
    hiddenName->text().set("skriveno");
    engine::Object* name = engine::createObject("Ime", row);
    name->text().set("Ana");
    EXPECT_EQ(row->firstWithText(), name);
    // The hidden object comes before Ime among the children, so it is found first once inactive
    // ones count.
    EXPECT_EQ(row->firstWithText(true), hiddenName);
    EXPECT_EQ(row->firstWithImage(), pic);
    EXPECT_EQ(row->firstWithButton(), nullptr);
    EXPECT_EQ(row->findChild("Ime"), name);

    struct Marker : engine::Behaviour {};
    hiddenName->addBehaviour<Marker>();
    EXPECT_EQ(row->getBehaviourInChildren<Marker>(), nullptr);
    EXPECT_NE(row->getBehaviourInChildren<Marker>(true), nullptr);
}

TEST_F(EngineTest, TheDrawListFollowsTheTreeWithItsParts) {
    engine::Object* canvas = engine::createObject("Canvas");
    canvas->canvas().sortOrder = 1;
    canvas->image().color = engine::Color{0, 0, 50, 255};
    engine::Object* under = engine::createObject("Under");
    under->text().set("first");  // sort order 0: drawn before the canvas
    engine::Object* toggle = engine::createObject("T", canvas);
    toggle->image().sprite = "okvir";
    engine::Object* mark = engine::createObject("Mark", toggle);
    mark->image().sprite = "kvacica";
    // The toggle decides whether its graphic is drawn: while it is off, the mark is left out
    // although the mark itself is active.
    toggle->toggle().graphic = mark;
    engine::Object* hidden = engine::createObject("Hidden", canvas);
    hidden->setActive(false);
    hidden->image();
    engine::Object* off = engine::createObject("Off", canvas);
    off->image().enabled = false;
    engine::Object* pic = engine::createObject("Avatar", canvas);
    auto picture = std::make_shared<platform::Picture>();
    picture->width = picture->height = 1;
    picture->rgba = {1, 2, 3, 4};
    pic->image().setPicture(picture);

    // Gives the text of text items and the sprite name of the others, so the plain canvas image
    // and the avatar's picture both appear as empty strings. Hidden and Off add no entry at all.
    auto names = [] {
        std::vector<std::string> out;
        for (const auto& d : engine::buildDrawList())
            out.push_back(d.kind == engine::DrawItem::Kind::Text ? d.text : d.sprite);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"first", "", "okvir", ""}));
    toggle->toggle().setIsOn(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"first", "", "okvir", "kvacica", ""}));
    // Compares pointers: the draw list shares the picture with the object and does not copy its
    // pixels.
    EXPECT_EQ(engine::buildDrawList().back().picture.get(), picture.get());
}

}  // namespace

namespace {

class Shown : public engine::Behaviour {
public:
    Shown(Journal* j, std::string tag) : j_(j), tag_(std::move(tag)) {}
    void awake() override { j_->add(tag_ + ".awake"); }
    void onEnable() override {
        j_->add(tag_ + ".enable");
        // Started anew on each enable, so the count in the journal goes back to 0 after the object
        // was hidden.
        startRoutine("Fall", Fall());
    }
    void onDisable() override { j_->add(tag_ + ".disable"); }
    void start() override { j_->add(tag_ + ".start"); }
    void onDestroy() override { j_->add(tag_ + ".destroy"); }

private:
    engine::Routine Fall() {
        // Has no end of its own and runs until the engine stops it. It waits before it writes, so
        // nothing is logged during onEnable itself.
        for (int i = 0;; ++i) {
            co_await engine::nextFrame();
            j_->add(tag_ + ".fall" + std::to_string(i));
        }
    }
    Journal* j_;
    std::string tag_;
};

TEST_F(EngineTest, ShowingAndHidingCallEnableAndDisableAndHidingStopsRoutines) {
    Journal& j = journal;
    engine::Object* panel = engine::createObject("Panel");
    engine::Object* label = engine::createObject("Label", panel);
    engine::Object* hiddenChild = engine::createObject("Hidden", panel);
    hiddenChild->setActive(false);
    label->addBehaviour<Shown>(&j, "l");
    hiddenChild->addBehaviour<Shown>(&j, "h");
    // Awake comes as soon as the behaviour is added, even on a hidden object; enable comes only
    // when the object is live.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"l.awake", "l.enable", "h.awake"}));
    j.lines.clear();
    frames(2);
    // Frame 1 runs start and then resumes the routine for fall0; frame 2 gives fall1.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"l.start", "l.fall0", "l.fall1"}));

    j.lines.clear();
    panel->setActive(false);  // the hidden child was not live: only the label changes
    EXPECT_EQ(j.lines, (std::vector<std::string>{"l.disable"}));
    frames(3);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"l.disable"}));  // its fall stopped
    hiddenChild->setActive(true);                                 // still under a hidden panel
    // The child was switched on under a hidden parent, which called nothing; showing the panel now
    // enables both.
    panel->setActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"l.disable", "l.enable", "h.enable"}));

    j.lines.clear();
    frames(1);
    // The label had its start before it was hidden and gets no second one; the child gets its
    // first here.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"h.start", "l.fall0", "h.fall0"}));  // a fresh fall

    j.lines.clear();
    label->getBehaviour<Shown>()->setEnabled(false);
    // Repeating the call changes nothing, so disable is logged once.
    label->getBehaviour<Shown>()->setEnabled(false);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"l.disable"}));
    j.lines.clear();
    engine::destroy(panel);
    frames(1);
    // Routines of a destroyed object are not resumed; the label is already disabled, so only the
    // child is disabled on the way out.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"l.destroy", "h.disable", "h.destroy"}));
}

}  // namespace
