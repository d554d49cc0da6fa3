/*
 * Pins down how coroutine routines run inside the engine's frame loop: when they start, resume,
 * wait, stop and fail. Small routines write to a Journal as they pass each step, the tests advance
 * the engine by a known number of frames, and the journal is compared with the exact expected
 * sequence. The order of entries is therefore part of what is checked. Other tests count live
 * coroutine frames or processed replies to show that stopped routines are freed and not resumed.
 */
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine_fixture.hpp"

namespace {

using engine::Routine;

struct Host : engine::Behaviour {};

Host* makeHost(const std::string& name = "Host") {
    return engine::createObject(name)->addBehaviour<Host>();
}

// The tag is taken by value because the coroutine outlives the call that creates it, and a
// reference to a temporary would dangle after the first wait. The last step is followed by one
// more wait, so with 3 steps the routine is still suspended after logging step 2 and ends on the
// frame after that.
Routine logSteps(Journal* j, std::string tag, int steps) {
    for (int i = 0; i < steps; ++i) {
        j->add(tag + std::to_string(i));
        co_await engine::nextFrame();
    }
}

Routine untilThenLog(Journal* j, std::function<bool()> cond) {
    j->add("before");
    co_await engine::until(std::move(cond));
    j->add("after");
}

TEST_F(EngineTest, FirstStepRunsInsideTheStartCallAndTheRestAtFrameBoundaries) {
    Journal& j = journal;
    Host* h = makeHost();
    h->startRoutine(logSteps(&j, "a", 3));
    // Step 0 is logged by startRoutine itself, before a frame has run.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a0"}));
    frames(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a0", "a1"}));
    // The first of these five frames logs a2, the next one lets the loop end, and the others find
    // nothing to resume.
    frames(5);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a0", "a1", "a2"}));
}

TEST_F(EngineTest, WaitingForAConditionThatAlreadyHoldsDoesNotWait) {
    Journal& j = journal;
    Host* h = makeHost();
    engine::RoutineId id = h->startRoutine(untilThenLog(&j, [] { return true; }));
    EXPECT_EQ(j.lines, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(id, 0u);  // finished inside the call

    bool flag = false;
    Journal k;
    // The lambda refers to the local flag, so the test can change the condition between frames
    // while the routine is suspended.
    id = h->startRoutine(untilThenLog(&k, [&] { return flag; }));
    EXPECT_TRUE(h->isRoutineRunning(id));
    frames(3);
    EXPECT_EQ(k.lines, (std::vector<std::string>{"before"}));
    flag = true;
    EXPECT_EQ(k.lines.size(), 1u);  // checked only at the next frame
    frames(1);
    EXPECT_EQ(k.lines, (std::vector<std::string>{"before", "after"}));
    EXPECT_FALSE(h->isRoutineRunning(id));
}

// Start order counts across the whole engine and not per object: One was created before Two, yet b
// resumes before a because it was started first.
TEST_F(EngineTest, RoutinesResumeInTheOrderTheyWereStarted) {
    Journal& j = journal;
    Host* h1 = makeHost("One");
    Host* h2 = makeHost("Two");
    h2->startRoutine(logSteps(&j, "b", 3));
    h1->startRoutine(logSteps(&j, "a", 3));
    h2->startRoutine(logSteps(&j, "c", 3));
    // Drops the step 0 entries that the start calls logged, leaving what the frames add.
    j.lines.clear();
    frames(2);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"b1", "a1", "c1", "b2", "a2", "c2"}));
}

// Logs every step of a frame that a game relies on, in the order they happen.
class OrderProbe : public engine::Behaviour {
public:
    explicit OrderProbe(Journal* j) : j_(j) {}
    void start() override {
        j_->add("start");
        // Loop waits before it logs. Started during frame 1, it is first resumed in frame 2, which
        // is why the expected list has no "routine" entry for frame 1.
        startRoutine(Loop());
        // With delay and interval both zero the callback runs once per frame, starting with the
        // frame in which it was set up.
        invokeRepeating("Tick", 0, 0, [this] { j_->add("invoke"); });
    }
    void update() override {
        j_->add("update");
        // Lets End start once, from the first update. Without the flag each frame would start
        // another copy and add more endOfFrame entries.
        if (!waitedEnd_) {
            waitedEnd_ = true;
            startRoutine(End());
        }
    }

private:
    Routine Loop() {
        for (;;) {
            co_await engine::nextFrame();
            j_->add("routine");
        }
    }
    Routine End() {
        co_await engine::endOfFrame();
        j_->add("endOfFrame");
        co_await engine::endOfFrame();  // waits for the next frame's end
        j_->add("endOfFrame2");
    }
    Journal* j_;
    bool waitedEnd_ = false;
};

// Takes the place of a real display so that the moment of drawing shows up in the journal. It
// delivers no input and reports no window.
class LoggingBackend : public engine::Backend {
public:
    explicit LoggingBackend(Journal* j) : j_(j) {}
    std::vector<engine::InputEvent> pollEvents() override { return {}; }
    void present(const engine::DrawList&) override { j_->add("draw"); }
    std::optional<std::string> saveScreenshot(const engine::DrawList&, const std::string&) override {
        return std::nullopt;
    }
    bool hasWindow() const override { return false; }

private:
    Journal* j_;
};

TEST_F(EngineTest, OneFrameRunsStartUpdateRoutinesInvokesDrawAndEndOfFrameInThatOrder) {
    Journal& j = journal;
    LoggingBackend backend(&j);
    engine::setBackend(&backend);
    engine::createObject("Probe")->addBehaviour<OrderProbe>(&j);
    frames(2);
    // The backend is a local of this test, so the engine must let go of it before it goes out of
    // scope.
    engine::setBackend(nullptr);
    EXPECT_EQ(j.lines,
              (std::vector<std::string>{"start", "update", "invoke", "draw", "endOfFrame",  // frame 1
                                        "update", "routine", "invoke", "draw", "endOfFrame2"}));
}

// Logs the number of the frame in which the wait ended, so a test can check the exact frame and
// not just that it ended.
Routine waitGame(Journal* j, double s) {
    co_await engine::seconds(s);
    j->add("done@" + std::to_string(engine::frameCount()));
}

Routine waitReal(Journal* j, double s) {
    co_await engine::realSeconds(s);
    j->add("done@" + std::to_string(engine::frameCount()));
}

// Game time grows by scale / fps per frame and real time by 1 / fps. At 30 fps and half speed a
// frame adds 1/60 s, so one game second takes 60 frames while one real second still takes 30.
TEST_F(EngineTest, TimedWaitsEndAtTheRightFrameForEachClock) {
    struct Case {
        const char* what;
        int fps;
        float scale;
        bool real;
        double wait;
        int expectedFrame;  // 0: not within 200 frames
    };
    const Case cases[] = {
        {"one second at 30 fps", 30, 1.0f, false, 1.0, 30},
        {"0.1 s at 30 fps rounds up to whole frames", 30, 1.0f, false, 0.1, 3},
        {"two seconds at 60 fps", 60, 1.0f, false, 2.0, 120},
        {"half speed doubles the frames", 30, 0.5f, false, 1.0, 60},
        {"time scale 0 stands still", 30, 0.0f, false, 1.0, 0},
        {"zero seconds still waits a frame", 30, 1.0f, false, 0.0, 1},
        {"real time ignores time scale 0", 30, 0.0f, true, 1.0, 30},
        {"real time ignores half speed", 30, 0.5f, true, 1.0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reset comes first because it sets the frame count back to 0, which makes "done@N"
        // count from the start of this case, and because it also restores the default frame rate
        // and time scale that the next two lines change.
        engine::resetEngine();
        engine::setTargetFrameRate(c.fps);
        engine::setTimeScale(c.scale);
        Journal& j = journal;
        j.lines.clear();
        Host* h = makeHost();
        h->startRoutine(c.real ? waitReal(&j, c.wait) : waitGame(&j, c.wait));
        // Stops at the first entry or after 200 frames. The longest wait that should end takes
        // 120, so 200 leaves room to tell a late end from none.
        for (int i = 0; i < 200 && j.lines.empty(); ++i) engine::stepFrame();
        if (c.expectedFrame == 0) {
            EXPECT_TRUE(j.lines.empty());
        } else {
            ASSERT_EQ(j.lines.size(), 1u);
            EXPECT_EQ(j.lines[0], "done@" + std::to_string(c.expectedFrame));
        }
    }
}

TEST_F(EngineTest, AFrozenWaitGoesOnWhenTimeScaleReturns) {
    Journal& j = journal;
    Host* h = makeHost();
    frames(1);
    // The wait starts at game time 1/30 and so ends at 31/30.
    h->startRoutine(waitGame(&j, 1.0));
    frames(15);  // half a second
    engine::setTimeScale(0);
    frames(100);
    EXPECT_TRUE(j.lines.empty());
    EXPECT_NEAR(engine::time(), 16.0 / 30.0, 1e-5);
    engine::setTimeScale(1);
    // The frames so far are 1 + 15 + 100 = 116. These 14 bring the count to 130 and game time to
    // 30/30, one frame short of the end. The next frame is 131.
    frames(14);
    EXPECT_TRUE(j.lines.empty());
    frames(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"done@131"}));
}

TEST_F(EngineTest, RealTimeAdvancedAloneEndsRealWaitsButNotGameWaits) {
    Journal game, real;
    Host* h = makeHost();
    h->startRoutine(waitGame(&game, 5.0));
    h->startRoutine(waitReal(&real, 5.0));
    // Moves only the real clock, by 10 s, without running a frame. The real wait of 5 s is then
    // overdue, while the game clock still stands at 0.
    engine::advanceRealTime(10.0);
    EXPECT_TRUE(real.lines.empty());  // resumed only by a frame
    frames(1);
    EXPECT_EQ(real.lines, (std::vector<std::string>{"done@1"}));
    EXPECT_TRUE(game.lines.empty());
    EXPECT_NEAR(engine::realtimeSinceStartup(), 10.0 + 1.0 / 30.0, 1e-5);
    EXPECT_NEAR(engine::time(), 1.0 / 30.0, 1e-6);
}

// Counts live routine frames: a destroyed frame runs the destructor of its locals.
struct Alive {
    int* count;
    explicit Alive(int* c) : count(c) { ++*count; }
    ~Alive() { --*count; }
};

// A behaviour whose routines stop and start each other while they run. The two pointers must be
// set before a routine is started, because the routines dereference them. Each routine holds an
// Alive local, so the shared counter equals the number of coroutine frames not yet destroyed.
class Match : public engine::Behaviour {
public:
    Journal* j = nullptr;
    int* alive = nullptr;
    bool stopInsideSecond = false;

    Routine Round() {
        Alive a(alive);
        for (int i = 0;; ++i) {
            j->add("round" + std::to_string(i));
            if (i == 2) {
                // This stops the running routine too, but its body carries on to the next co_await
                // and is not resumed from there. Presence has to be started after the stop, or it
                // would be stopped with the rest.
                stopAllRoutines();
                startRoutine("ProvjeraOnline", Presence());
                j->add("round goes on to its next wait");
            }
            co_await engine::nextFrame();
        }
    }
    Routine Presence() {
        Alive a(alive);
        j->add("presence started");
        if (stopInsideSecond) {
            // Stops the caller up the stack and itself, then starts a third one.
            stopAllRoutines();
            startRoutine("Timer", Timer());
        }
        // When stopInsideSecond is set, this routine has just been stopped, so it suspends at the
        // first wait and "presence" is not logged.
        for (;;) {
            co_await engine::nextFrame();
            j->add("presence");
        }
    }
    Routine Timer() {
        Alive a(alive);
        for (;;) {
            co_await engine::nextFrame();
            j->add("timer");
        }
    }
    Routine Other() {
        Alive a(alive);
        for (;;) {
            // Shorter than one frame at 30 fps, so this resumes on every frame, but through the
            // timed wait and not through nextFrame.
            co_await engine::seconds(0.01);
            j->add("other");
        }
    }
};

TEST_F(EngineTest, StopAllFromInsideARoutineThenStartingAnotherIsSafe) {
    Journal& j = journal;
    int alive = 0;
    Match* m = engine::createObject("Main")->addBehaviour<Match>();
    m->j = &j;
    m->alive = &alive;
    m->startRoutine("Other", m->Other());
    m->startRoutine("Round", m->Round());
    EXPECT_EQ(alive, 2);
    // Other was started first, so its entry comes before the round's in both frames. In the second
    // one it has already resumed when Round stops everything.
    frames(2);  // round1, round2 -> stop all, presence starts
    EXPECT_EQ(j.lines, (std::vector<std::string>{"round0", "other", "round1", "other", "round2",
                                                 "presence started", "round goes on to its next wait"}));
    EXPECT_EQ(alive, 1);  // the round and the other routine are gone
    EXPECT_TRUE(m->isRoutineRunning("ProvjeraOnline"));
    EXPECT_FALSE(m->isRoutineRunning("Round"));
    j.lines.clear();
    frames(2);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"presence", "presence"}));
    // The reset must destroy the remaining coroutine frame while the local counter still exists,
    // since the Alive destructor writes to it.
    engine::resetEngine();
    EXPECT_EQ(alive, 0);
}

TEST_F(EngineTest, ANestedRoutineCanStopItsCallerAndItselfAndStartAThird) {
    Journal& j = journal;
    int alive = 0;
    Match* m = engine::createObject("Main")->addBehaviour<Match>();
    m->j = &j;
    m->alive = &alive;
    m->stopInsideSecond = true;
    m->startRoutine("Round", m->Round());
    frames(2);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"round0", "round1", "round2", "presence started",
                                                 "round goes on to its next wait"}));
    // Only Timer is left: Round and Presence were both stopped while on the call stack, and their
    // frames were freed once they had suspended.
    EXPECT_EQ(alive, 1);
    EXPECT_TRUE(m->isRoutineRunning("Timer"));
    EXPECT_FALSE(m->isRoutineRunning("ProvjeraOnline"));
    j.lines.clear();
    frames(2);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"timer", "timer"}));
    engine::resetEngine();
    EXPECT_EQ(alive, 0);
}

class TimerHost : public engine::Behaviour {
public:
    Journal* j = nullptr;
    Routine Count(std::string tag, int stopSelfAt) {
        for (int i = 0;; ++i) {
            // A routine that stops itself still runs on to the wait below and ends there. With
            // stopSelfAt 2 it logs after the waits of i = 0 and i = 1 and then no more, so two
            // entries. With -1 the test does not match and it runs on.
            if (i == stopSelfAt) stopRoutine(tag);
            co_await engine::nextFrame();
            j->add(tag);
        }
    }
};

TEST_F(EngineTest, StopRoutineByNameStopsEveryRoutineOfThatNameOnlyOnThatBehaviour) {
    Journal& j = journal;
    auto* a = engine::createObject("A")->addBehaviour<TimerHost>();
    auto* b = engine::createObject("B")->addBehaviour<TimerHost>();
    a->j = b->j = &j;
    a->startRoutine("Timer", a->Count("Timer", -1));
    a->startRoutine("Timer", a->Count("Timer", -1));
    a->startRoutine("ReceiveData", a->Count("ReceiveData", -1));
    b->startRoutine("Timer", b->Count("Timer", -1));
    a->stopRoutine("Timer");
    frames(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"ReceiveData", "Timer"}));  // b's Timer remains
    EXPECT_FALSE(a->isRoutineRunning("Timer"));
    EXPECT_TRUE(b->isRoutineRunning("Timer"));

    j.lines.clear();
    a->startRoutine("Self", a->Count("Self", 2));  // stops itself on its third step
    frames(4);
    // Counts just this tag, because ReceiveData and b's Timer keep logging in the same frames.
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "Self"), 2);
    EXPECT_FALSE(a->isRoutineRunning("Self"));
}

TEST_F(EngineTest, RoutinesEndWithTheirObjectAndAreNeverResumedAfter) {
    Journal& j = journal;
    int alive = 0;
    engine::Object* o = engine::createObject("Main");
    Match* m = o->addBehaviour<Match>();
    m->j = &j;
    m->alive = &alive;
    m->startRoutine(m->Timer());
    frames(1);
    // Called between frames, so the object is only marked. The coroutine frame lives until the end
    // of the next frame, but Timer is not resumed in it, and the journal keeps its single entry.
    engine::destroy(o);
    EXPECT_EQ(alive, 1);  // freed at the end of the frame
    frames(1);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"timer"}));
    frames(3);
    EXPECT_EQ(j.lines.size(), 1u);
}

// A web request as the HTTP client hands it out: shared, with a done flag.
struct FakeRequest {
    bool finished = false;
    bool done() const { return finished; }
};

// Global so that the count can still be read after the scene and its behaviour are destroyed.
int gRepliesProcessed = 0;

// Shares ownership of the request, which therefore stays valid even if the reply comes after this
// behaviour is gone. The routine belongs to the behaviour and ends with it, so the line after the
// wait is not reached in that case.
class WebScene : public engine::Behaviour {
public:
    explicit WebScene(std::shared_ptr<FakeRequest> r) : request_(std::move(r)) {}
    void start() override { startRoutine(Download()); }

private:
    Routine Download() {
        co_await engine::untilDone(request_);
        ++gRepliesProcessed;
    }
    std::shared_ptr<FakeRequest> request_;
};

TEST_F(EngineTest, AReplyThatArrivesAfterItsSceneHasGoneIsNeverProcessed) {
    for (bool leaveFirst : {false, true}) {
        SCOPED_TRACE(leaveFirst ? "scene left before the reply" : "reply within the scene");
        engine::resetEngine();
        gRepliesProcessed = 0;
        auto request = std::make_shared<FakeRequest>();
        engine::registerScene(
            "Lista", [request] { engine::createObject("Main Camera")->addBehaviour<WebScene>(request); });
        engine::registerScene("Druga", [] {});
        ASSERT_TRUE(engine::loadSceneNow("Lista"));
        frames(3);
        if (leaveFirst) {
            engine::loadScene("Druga");
            // loadScene only asks for the change, and this frame carries it out at its end. The
            // request must finish after that for the reply to count as late.
            frames(1);
            EXPECT_EQ(engine::currentSceneName(), "Druga");
        }
        request->finished = true;
        frames(3);
        EXPECT_EQ(gRepliesProcessed, leaveFirst ? 0 : 1);
    }
}

TEST_F(EngineTest, WorkDoneByAFramePumpIsSeenByWaitingRoutinesInTheSameFrame) {
    // The web client finishes transfers in its pump; the routine waiting on the request goes on
    // in that same frame.
    auto request = std::make_shared<FakeRequest>();
    // The pump runs before routines are resumed within a frame, so a flag set in frame 3 lets the
    // waiting routine go on in frame 3 and not in frame 4.
    engine::addFramePump("http", [request] {
        if (engine::frameCount() == 3) request->finished = true;
    });
    Journal& j = journal;
    Host* h = makeHost();
    h->startRoutine(untilThenLog(&j, [request] { return request->done(); }));
    frames(2);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"before"}));
    frames(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"before", "after"}));
    engine::addFramePump("http", [] {});  // the same name replaces
    engine::removeFramePump("http");
}

class Resetter : public engine::Behaviour {
public:
    void update() override { engine::resetEngine(); }
};

// The refused reset leaves both objects in place and logs one error. A single frame is run because
// each further one would log the error again.
TEST_F(EngineTest, AResetFromInsideAFrameIsRefused) {
    engine::createObject("R")->addBehaviour<Resetter>();
    engine::createObject("Other");
    frames(1);
    EXPECT_EQ(engine::roots().size(), 2u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("inside a frame"), std::string::npos);
}

// The first step succeeds inside startRoutine, so the exception is thrown on a resume, in the
// middle of the engine's frame.
Routine throws(Journal* j) {
    j->add("step");
    co_await engine::nextFrame();
    throw std::runtime_error("boom");
}

TEST_F(EngineTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    Journal& j = journal;
    Host* h = makeHost();
    engine::RoutineId id = h->startRoutine(throws(&j));
    // Started after the throwing routine and so resumed after it in the same frame. Its x1 entry
    // shows that the exception did not cut the round of resumes short.
    h->startRoutine(logSteps(&j, "x", 3));
    frames(3);
    EXPECT_FALSE(h->isRoutineRunning(id));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"step", "x0", "x1", "x2"}));
}

}  // namespace
