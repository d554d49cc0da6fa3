/*
 * Covers the life of scenes, objects and behaviours: loading and replacing scenes, finding objects
 * by name, copying and destroying them, and resetting the engine. Scenes are registered as
 * functions that build objects, then loaded either at once or at the end of a frame. Behaviours
 * write their callbacks to a Journal, so the tests can compare the exact order of awake, start,
 * update and destroy. Logged errors are checked through the fixture's errors list.
 */
#include "engine_fixture.hpp"

namespace {

// Logs its callbacks with the object's name and, given a target, asks for that scene in frame 2.
// An empty target means it stays.
class Leaver : public engine::Behaviour {
public:
    Leaver(Journal* j, std::string target) : j_(j), target_(std::move(target)) {}
    void start() override { j_->add("start " + gameObject()->name()); }
    void update() override {
        j_->add("update " + gameObject()->name());
        if (!target_.empty() && engine::frameCount() == 2) engine::loadScene(target_);
    }
    void onDestroy() override { j_->add("destroy " + gameObject()->name()); }

private:
    Journal* j_;
    std::string target_;
};

TEST_F(EngineTest, ALoadedSceneReplacesTheOldOneAtTheEndOfTheFrame) {
    Journal& j = journal;
    engine::registerScene("Prva", [&] {
        engine::createObject("A1")->addBehaviour<Leaver>(&j, "Druga");
        engine::createObject("A2")->addBehaviour<Leaver>(&j, "");
    });
    engine::registerScene("Druga", [&] { engine::createObject("B1")->addBehaviour<Leaver>(&j, ""); });
    // Outside a frame the scene is built during this call, so its name can be checked before a
    // frame has run.
    ASSERT_TRUE(engine::loadSceneNow("Prva"));
    EXPECT_EQ(engine::currentSceneName(), "Prva");
    frames(1);
    j.lines.clear();
    frames(1);  // A1 asks for "Druga" in this frame's update
    // A2 still gets its update after A1 has asked for the change, since the old scene is taken
    // down only when the frame ends. B1 exists by then, but its start waits for the next frame.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"update A1", "update A2", "destroy A1", "destroy A2"}));
    EXPECT_EQ(engine::currentSceneName(), "Druga");
    EXPECT_EQ(engine::find("A1"), nullptr);
    ASSERT_NE(engine::find("B1"), nullptr);
    j.lines.clear();
    frames(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"start B1", "update B1"}));
}

// The shape of the sound and send-queue services: persistent, and a later copy removes itself.
class Singleton : public engine::Behaviour {
public:
    void awake() override {
        // The first copy finds no other and marks itself persistent. A copy built by a later load
        // of the same scene finds the first one and destroys its own object instead.
        if (anotherPersistentWithMyName()) {
            engine::destroy(gameObject());
            return;
        }
        engine::dontDestroyOnLoad(gameObject());
    }
};

TEST_F(EngineTest, PersistentObjectsSurviveLoadsAndALaterCopyDestroysItself) {
    engine::registerScene("Pocetni_meni", [] {
        engine::createObject("Zvuk")->addBehaviour<Singleton>();
        engine::createObject("Main Camera");
    });
    engine::registerScene("Tvorka_single", [] { engine::createObject("Main Camera"); });
    ASSERT_TRUE(engine::loadSceneNow("Pocetni_meni"));
    // A Ref turns false once its object is destroyed, so it can be checked after each load. The
    // camera is kept as a plain pointer and used only before the first load, which destroys it.
    engine::Ref<engine::Object> first = engine::find("Zvuk")->ref();
    engine::Object* firstCamera = engine::find("Main Camera");
    EXPECT_TRUE(engine::isPersistent(first.get()));
    EXPECT_FALSE(engine::isPersistent(firstCamera));

    // Going back to Pocetni_meni twice builds a second Zvuk each time. After the frame the lookup
    // must still give only the first one, along with a single camera from the new scene.
    for (const char* next : {"Tvorka_single", "Pocetni_meni", "Tvorka_single", "Pocetni_meni"}) {
        SCOPED_TRACE(next);
        engine::loadScene(next);
        frames(1);
        EXPECT_EQ(engine::currentSceneName(), next);
        ASSERT_TRUE(first);
        EXPECT_EQ(engine::findAll("Zvuk"), (std::vector<engine::Object*>{first.get()}));
        EXPECT_EQ(engine::findAll("Main Camera").size(), 1u);
    }
}

TEST_F(EngineTest, AnUnregisteredSceneLogsAnErrorAndFallsBackToTheHub) {
    engine::registerScene("Pocetni_meni", [] { engine::createObject("Main Camera"); });
    engine::registerScene("Pomoc", [] { engine::createObject("Pomoc"); });
    ASSERT_TRUE(engine::loadSceneNow("Pomoc"));
    // The name is not registered, so the engine logs it and loads Pocetni_meni in its place. The
    // old scene is still taken down, as the missing Pomoc object shows.
    engine::loadScene("Nepostojeca");
    frames(1);
    EXPECT_EQ(engine::currentSceneName(), "Pocetni_meni");
    EXPECT_NE(engine::find("Main Camera"), nullptr);
    EXPECT_EQ(engine::find("Pomoc"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Nepostojeca"), std::string::npos);
}

TEST_F(EngineTest, WithoutAHubAnUnknownSceneLeavesTheCurrentOne) {
    engine::registerScene("Pomoc", [] { engine::createObject("Pomoc"); });
    ASSERT_TRUE(engine::loadSceneNow("Pomoc"));
    // Nothing can be loaded here, neither the scene nor the hub, so the call returns false before
    // the current scene is touched.
    EXPECT_FALSE(engine::loadSceneNow("Nepostojeca"));
    EXPECT_EQ(engine::currentSceneName(), "Pomoc");
    EXPECT_NE(engine::find("Pomoc"), nullptr);
    EXPECT_EQ(errors.size(), 2u);  // the scene and the missing fallback
}

// An object counts as active only if its parents are active too. In the fourth case the first
// object's own flag is true, but its panel is hidden, so the second wins. In the fifth neither is
// active, and the search falls back to the first in tree order.
TEST_F(EngineTest, FindPrefersTheFirstActiveObjectInTreeOrderThenTheFirstInactive) {
    struct Case {
        const char* what;
        bool firstActive, secondActive;
        bool firstUnderHiddenParent;
        int expected;  // 1 or 2
    };
    const Case cases[] = {
        {"both active: the first", true, true, false, 1},
        {"first hidden: the active second", false, true, false, 2},
        {"both hidden: the first", false, false, false, 1},
        {"first under a hidden parent counts as hidden", true, true, true, 2},
        {"first under a hidden parent, second hidden: the first", true, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the objects of the previous case, whose equal names would otherwise be found
        // first.
        engine::resetEngine();
        engine::Object* panel = engine::createObject("Panel");
        engine::Object* first = engine::createObject("Izlazak", panel);  // depth first: before the next root
        engine::Object* second = engine::createObject("Izlazak");
        first->setActive(c.firstActive);
        second->setActive(c.secondActive);
        panel->setActive(!c.firstUnderHiddenParent);
        EXPECT_EQ(engine::find("Izlazak"), c.expected == 1 ? first : second);
    }
}

TEST_F(EngineTest, FindSkipsDestroyedObjectsAndFollowsCanvasSortOrder) {
    engine::Object* low = engine::createObject("Top");
    // Puts this root after those with the default order, so b is found before a although it was
    // created later.
    low->canvas().sortOrder = 5;
    engine::Object* a = engine::createObject("X", low);
    engine::Object* b = engine::createObject("X");
    EXPECT_EQ(engine::find("X"), b);  // its root sorts first
    EXPECT_EQ(engine::findAll("X"), (std::vector<engine::Object*>{b, a}));
    engine::Ref<engine::Object> rb = b->ref();
    // The Ref and the lookups treat b as gone from this call on, while the object itself is
    // removed at the end of the next frame.
    engine::destroy(b);
    EXPECT_FALSE(rb);
    EXPECT_EQ(engine::find("X"), a);  // from the call on
    frames(1);
    EXPECT_EQ(engine::findAll("X").size(), 1u);
    EXPECT_EQ(engine::find("Nema"), nullptr);
    EXPECT_EQ(engine::findActive("X"), a);
    // find falls back to an inactive object, whereas findActive gives null for it.
    a->setActive(false);
    EXPECT_EQ(engine::findActive("X"), nullptr);
    EXPECT_EQ(engine::find("X"), a);
}

// Carries a plain value that a copy should take over and a counter of awake calls. The counter
// pointer is null until a test sets it, hence the check in awake.
class Effect : public engine::Behaviour {
public:
    int value = 0;
    int* awakes = nullptr;
    void awake() override {
        if (awakes) ++*awakes;
    }
};

TEST_F(EngineTest, InstantiateCopiesTheTreeWithPartsAndBehavioursButNotHandlers) {
    engine::Object* canvas = engine::createObject("Canvas");
    engine::Object* tpl = engine::createObject("PoenAnim", canvas);
    tpl->setActive(false);
    tpl->setPosition(10, 20);
    tpl->text().set("+5");
    tpl->text().color = engine::Color{255, 0, 0, 255};
    int clicks = 0;
    tpl->button().onClick([&] { ++clicks; });
    engine::Object* check = engine::createObject("Kvacica", tpl);
    // Points at a child of the template. The copy has to point at its own child instead, or it
    // would drive the template's graphic.
    tpl->toggle().graphic = check;
    int awakes = 0;
    Effect* e = tpl->addBehaviour<Effect>();
    e->awakes = &awakes;
    e->value = 7;
    // addBehaviour has already called awake by now, with the pointer still null, so the template
    // is not counted.
    EXPECT_EQ(awakes, 0);  // set after awake
    e->awakes = &awakes;

    engine::Object* copy = engine::instantiate(tpl, canvas);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "PoenAnim(Clone)");
    EXPECT_EQ(copy->parent(), canvas);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->position(), (engine::Vec2{10, 20}));
    EXPECT_EQ(copy->text().str(), "+5");
    EXPECT_EQ(copy->text().color, (engine::Color{255, 0, 0, 255}));
    EXPECT_EQ(copy->button().listenerCount(), 0u);
    ASSERT_EQ(copy->childCount(), 1u);
    EXPECT_EQ(copy->toggle().graphic, copy->child(0));
    Effect* ce = copy->getBehaviour<Effect>();
    ASSERT_NE(ce, nullptr);
    EXPECT_NE(ce, e);
    EXPECT_EQ(ce->value, 7);
    EXPECT_EQ(ce->gameObject(), copy);
    // The copy's awake saw the pointer, so the fields are copied before awake is called. It ran
    // although the copy is inactive.
    EXPECT_EQ(awakes, 1);
    copy->text().set("+9");
    EXPECT_EQ(tpl->text().str(), "+5");

    // A copy under the template itself copies the template as it was.
    engine::Object* inner = engine::instantiate(tpl, tpl);
    // The inner copy has just the Kvacica child and does not contain itself. The template now has
    // two children, Kvacica and the copy.
    EXPECT_EQ(inner->childCount(), 1u);
    EXPECT_EQ(tpl->childCount(), 2u);
}

// Destroys the named objects in its first update, then clears the list so that later updates leave
// the scene alone.
class Destroyer : public engine::Behaviour {
public:
    Destroyer(Journal* j, std::vector<std::string> victims) : j_(j), victims_(std::move(victims)) {}
    void update() override {
        j_->add("update " + gameObject()->name());
        for (auto& v : victims_) {
            // find skips objects already destroyed, so a name that comes up twice gives null the
            // second time and is passed over.
            if (auto* o = engine::find(v)) engine::destroy(o);
        }
        victims_.clear();
    }
    void onDestroy() override { j_->add("destroy " + gameObject()->name()); }

private:
    Journal* j_;
    std::vector<std::string> victims_;
};

TEST_F(EngineTest, DestroyDuringUpdatesIsSafeAndDeferred) {
    Journal& j = journal;
    engine::Object* a = engine::createObject("A");
    // The list names A itself, names it twice, and names Child, which also goes with its parent B.
    // Each of them must still log a single destroy.
    a->addBehaviour<Destroyer>(&j, std::vector<std::string>{"B", "A", "Child", "A"});
    engine::Object* b = engine::createObject("B");
    b->addBehaviour<Destroyer>(&j, std::vector<std::string>{});
    engine::Object* child = engine::createObject("Child", b);
    child->addBehaviour<Destroyer>(&j, std::vector<std::string>{});
    engine::createObject("C")->addBehaviour<Destroyer>(&j, std::vector<std::string>{});
    frames(1);
    // B and Child come later in this frame's update order but are already marked, so they get no
    // update. The destroy calls run at the end of the frame, parent before child, in the order in
    // which the objects were marked.
    EXPECT_EQ(j.lines,
              (std::vector<std::string>{"update A", "update C", "destroy B", "destroy Child", "destroy A"}));
    EXPECT_EQ(engine::roots().size(), 1u);
    EXPECT_EQ(engine::roots()[0]->name(), "C");
}

TEST_F(EngineTest, StartRunsBeforeTheFirstUpdateAndOnlyOnceTheObjectIsActive) {
    Journal& j = journal;
    engine::Object* hidden = engine::createObject("Hidden");
    hidden->setActive(false);
    hidden->addBehaviour<Recorder>(&j, "h");
    engine::createObject("Shown")->addBehaviour<Recorder>(&j, "s");
    // awake runs when the behaviour is added, even on a hidden object. Only start and update wait
    // for the object to become active.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"h.awake", "s.awake"}));
    j.lines.clear();
    frames(2);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"s.start", "s.update", "s.update"}));
    j.lines.clear();
    hidden->setActive(true);
    frames(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"h.start", "h.update", "s.update"}));
}

TEST_F(EngineTest, ABehaviourRemovedAloneEndsWhileItsObjectStays) {
    Journal& j = journal;
    engine::Object* o = engine::createObject("O");
    Recorder* r = o->addBehaviour<Recorder>(&j, "r");
    frames(1);
    engine::destroy(r);
    // The behaviour is out of reach at once, though its onDestroy runs in the next frame. It gets
    // no second update.
    EXPECT_EQ(o->getBehaviour<Recorder>(), nullptr);
    frames(2);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"r.awake", "r.start", "r.update", "r.destroy"}));
    EXPECT_EQ(o->behaviourCount(), 0u);
    EXPECT_EQ(engine::find("O"), o);
}

TEST_F(EngineTest, ProgramStateResetsRunInOrderAndANameIsRegisteredOnce) {
    std::string order;
    engine::registerStateReset("engine-test-a", [&] { order += "a"; });
    engine::registerStateReset("engine-test-b", [&] { order += "b"; });
    // The replacement keeps the place of the first registration, so the result reads "Ab" and not
    // "bA".
    engine::registerStateReset("engine-test-a", [&] { order += "A"; });  // replaces
    engine::resetProgramState();
    EXPECT_NE(order.find("Ab"), std::string::npos);
    EXPECT_EQ(order.find('a'), std::string::npos);
    // The earlier functions hold a reference to the local string. Replacing them with empty ones
    // keeps a later reset from writing to it after this test has ended.
    engine::registerStateReset("engine-test-a", [] {});
    engine::registerStateReset("engine-test-b", [] {});
}

TEST_F(EngineTest, ResetEngineEndsEverythingAndPutsTheClocksBack) {
    Journal& j = journal;
    engine::createObject("O")->addBehaviour<Recorder>(&j, "r");
    // Scale and frame rate are moved off their defaults of 1 and 30 first, otherwise the checks
    // below would pass without a reset.
    engine::setTimeScale(0.5f);
    engine::setTargetFrameRate(60);
    frames(3);
    engine::resetEngine();
    EXPECT_EQ(j.lines.back(), "r.destroy");
    EXPECT_TRUE(engine::roots().empty());
    EXPECT_EQ(engine::frameCount(), 0);
    EXPECT_EQ(engine::time(), 0.0f);
    EXPECT_EQ(engine::realtimeSinceStartup(), 0.0f);
    EXPECT_EQ(engine::timeScale(), 1.0f);
    EXPECT_EQ(engine::targetFrameRate(), 30);
}

}  // namespace

namespace {

// Asks for an immediate load from inside an update, where the engine must put it off because the
// objects of the current scene are still being updated.
class EagerLoader : public engine::Behaviour {
public:
    void update() override {
        engine::loadSceneNow("Druga");
        ++updates;
    }
    int updates = 0;
};

TEST_F(EngineTest, LoadingAtOnceFromInsideAFrameWaitsForTheEndOfTheFrame) {
    engine::registerScene("Prva", [] {
        engine::createObject("A")->addBehaviour<EagerLoader>();
        engine::createObject("B")->addBehaviour<EagerLoader>();
    });
    engine::registerScene("Druga", [] { engine::createObject("C"); });
    ASSERT_TRUE(engine::loadSceneNow("Prva"));
    // A and B both ask for Druga in this frame. The change still happens at its end, without an
    // error for the repeated request.
    frames(1);
    EXPECT_EQ(engine::currentSceneName(), "Druga");
    EXPECT_NE(engine::find("C"), nullptr);
    EXPECT_EQ(engine::find("A"), nullptr);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
