/*
 * Checks calls that behaviours schedule by name, once or repeating, against the frames in which
 * they run. A frame advances game time by 1/30 s at normal speed, so frame n stands at n/30 s and
 * a call runs in the first frame at or past its due time. The callbacks note frame numbers or bump
 * counters, which the tests compare after stepping a fixed number of frames.
 */
#include "engine_fixture.hpp"

namespace {

// Has no hooks of its own, so whatever runs in these tests comes from a timed call.
struct Host : engine::Behaviour {};

TEST_F(EngineTest, TimedCallsRunAtTheFramesTheirGameTimeIsDue) {
    struct Case {
        const char* what;
        float scale;
        double first;
        double period;  // < 0: a one-shot invoke
        int frames;
        std::vector<int> expected;
    };
    // In the third row the calls fall due at 0.001, 0.201 and 0.401 s, which frames 1, 7 and 13
    // are the first to reach. At half speed a frame adds 1/60 s, so 0.2 s takes 12 frames. A short
    // period never runs twice in one frame to catch up.
    const Case cases[] = {
        {"one-shot after 0.1 s", 1.0f, 0.1, -1, 10, {3}},
        {"one-shot with no delay runs in the first frame", 1.0f, 0.0, -1, 5, {1}},
        {"repeat every 0.2 s, first after 0.001 s", 1.0f, 0.001, 0.2, 13, {1, 7, 13}},
        {"repeat every 1 s, first after 1 s", 1.0f, 1.0, 1.0, 90, {30, 60, 90}},
        {"a period below the frame time runs once a frame", 1.0f, 0.0, 0.01, 4, {1, 2, 3, 4}},
        {"time scale 0 holds them", 0.0f, 0.001, 0.2, 60, {}},
        {"half speed", 0.5f, 0.0, 0.2, 25, {1, 12, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restarts the frame count, so the expected numbers in each row begin at 1.
        engine::resetEngine();
        engine::setTimeScale(c.scale);
        Host* h = engine::createObject("H")->addBehaviour<Host>();
        std::vector<int> ran;
        auto fn = [&ran] { ran.push_back(engine::frameCount()); };
        if (c.period < 0) {
            h->invoke("Call", c.first, fn);
        } else {
            h->invokeRepeating("Call", c.first, c.period, fn);
        }
        frames(c.frames);
        EXPECT_EQ(ran, c.expected);
    }
}

TEST_F(EngineTest, CancelInvokeByNameLeavesOtherNamesAndOtherBehaviours) {
    Host* a = engine::createObject("A")->addBehaviour<Host>();
    Host* b = engine::createObject("B")->addBehaviour<Host>();
    int aPoll = 0, aKeep = 0, bPoll = 0;
    // A period of one frame makes the counters equal the frames run: 2 before the cancel, 5 after
    // three more.
    a->invokeRepeating("ReceiveDataServer1", 0.001, 1.0 / 30, [&] { ++aPoll; });
    a->invokeRepeating("OdrzavajVezu", 0.001, 1.0 / 30, [&] { ++aKeep; });
    b->invokeRepeating("ReceiveDataServer1", 0.001, 1.0 / 30, [&] { ++bPoll; });
    frames(2);
    a->cancelInvoke("ReceiveDataServer1");
    EXPECT_FALSE(a->isInvoking("ReceiveDataServer1"));
    EXPECT_TRUE(a->isInvoking("OdrzavajVezu"));
    EXPECT_TRUE(b->isInvoking("ReceiveDataServer1"));
    frames(3);
    EXPECT_EQ(aPoll, 2);
    EXPECT_EQ(aKeep, 5);
    EXPECT_EQ(bPoll, 5);
    a->cancelInvoke();
    EXPECT_FALSE(a->isInvoking());
    frames(2);
    EXPECT_EQ(aKeep, 5);
}

TEST_F(EngineTest, ATimedCallCancelledInsideItsOwnCallStops) {
    Host* h = engine::createObject("H")->addBehaviour<Host>();
    int runs = 0;
    bool invokingInside = false;
    h->invokeRepeating("ReceiveData", 0, 0.1, [&] {
        ++runs;
        invokingInside = h->isInvoking("ReceiveData");
        // Runs fall in frames 1, 3 and 6; the cancel in the third leaves the remaining frames
        // without a call.
        if (runs == 3) h->cancelInvoke("ReceiveData");
    });
    frames(30);
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(invokingInside);  // a repeat is still scheduled while it runs
    EXPECT_FALSE(h->isInvoking("ReceiveData"));

    // Starts as true so that a call which never ran would fail the check. A one-shot no longer
    // counts as scheduled while it runs.
    bool oneShotInside = true;
    h->invoke("UgasiPozivZaIgru", 0.1, [&] { oneShotInside = h->isInvoking("UgasiPozivZaIgru"); });
    frames(5);
    EXPECT_FALSE(oneShotInside);
}

TEST_F(EngineTest, EveryOneShotOfTheSameNameRunsUnlessCancelled) {
    // Each invitation schedules its own hiding; an earlier one is not replaced.
    Host* h = engine::createObject("H")->addBehaviour<Host>();
    std::vector<int> hidden;
    auto hide = [&] { hidden.push_back(engine::frameCount()); };
    h->invoke("UgasiPozivZaIgru", 8, hide);
    frames(150);  // 5 s
    h->invoke("UgasiPozivZaIgru", 8, hide);
    frames(300);
    // The first is due at 8 s, frame 240; the second is made at 5 s and due at 13 s, frame 390.
    EXPECT_EQ(hidden, (std::vector<int>{240, 390}));
}

TEST_F(EngineTest, TimedCallsMadeWhileTimedCallsRunWaitForTheNextFrame) {
    Host* h = engine::createObject("H")->addBehaviour<Host>();
    std::vector<int> order;
    h->invoke("First", 0, [&] {
        order.push_back(engine::frameCount());
        // Adding 100 marks the second call: 102 means frame 2. Had it run in the frame that made
        // it, this would be 101.
        h->invoke("Second", 0, [&] { order.push_back(100 + engine::frameCount()); });
    });
    frames(3);
    EXPECT_EQ(order, (std::vector<int>{1, 102}));
}

TEST_F(EngineTest, TimedCallsDieWithTheirBehaviour) {
    engine::Object* o = engine::createObject("H");
    Host* h = o->addBehaviour<Host>();
    int runs = 0;
    h->invokeRepeating("Poll", 0, 0.1, [&] { ++runs; });
    frames(3);
    engine::destroy(o);
    frames(10);
    EXPECT_EQ(runs, 2);  // frames 1 and 3
}

TEST_F(EngineTest, TimedCallsRunByDueTimeThenByTheOrderTheyWereMade) {
    Host* h = engine::createObject("H")->addBehaviour<Host>();
    std::string order;
    h->invoke("b", 0.05, [&] { order += "b"; });
    h->invoke("a", 0.02, [&] { order += "a"; });
    h->invoke("c", 0.05, [&] { order += "c"; });
    // Frame 1, at 0.033 s, runs a; frame 2, at 0.067 s, runs b and c, which share a due time and
    // keep the order they were made in.
    frames(2);
    EXPECT_EQ(order, "abc");
}

}  // namespace
