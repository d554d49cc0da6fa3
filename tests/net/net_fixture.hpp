#pragma once
// A fresh program for every multiplayer test: engine, program state, settings, cipher and ads
// reset; the relay address pointed at the test's own relay; the scene "Multiplayer" registered,
// with stand-ins for the hub and a small match game controller that carries the frame and the
// room layer.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "net/MatchRoomLayer.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/driver.hpp"
#include "platform/engine/headless_backend.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"

namespace nettest {

// The match game stand-in: a clock that counts down, and the frame and room layer as every match
// game carries them.
class TestMatchHost : public MatchRoomLayer {
public:
    void start() override {
        vrijeme = 60;
        vrijeme_akt = true;
        PokreniSobu();
    }
    void update() override {
        if (vrijeme_akt) vrijeme -= engine::deltaTime();
        OkvirUpdate();
    }
    using MatchRoomLayer::PokreniProvjeru;

    // The associations game's two differences, switched on by a test.
    static inline bool kaoAsocijacije = false;
    bool IgraJeZavrsenaIgra = false;

protected:
    bool IgraGotova() const override { return kaoAsocijacije && IgraJeZavrsenaIgra; }
    bool IzlazakURed() const override { return kaoAsocijacije; }
};

class NetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Points the relay settings at a port, and the web base address at webBase.
    void useRelay(unsigned short port);
    // Steps frames (real time moving with them) until the condition holds or the wall-clock
    // deadline passes.
    bool stepUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds(5));
    void frames(int n);
    void makeSlanje();
    TestMatchHost* host() const;
    // Registers `scene` as a stand-in that only adds its name to scenesLoaded when it loads.
    void recordScene(const std::string& scene);

    // What a player sees of an object here: shown, takes clicks, its text ("<none>" without one).
    bool active(const std::string& name) const;
    bool interactable(const std::string& name) const;
    std::string text(const std::string& name) const;
    // The scene controller of type T on "Main Camera", if the scene has one.
    template <class T>
    static T* controller() {
        engine::Object* k = engine::find("Main Camera");
        return k ? k->getBehaviour<T>() : nullptr;
    }

    engine::Driver driver;
    std::string webBase = "http://127.0.0.1:9/";
    bool internet = true;
    std::vector<std::string> scenesLoaded;
    engine::HeadlessBackend backend_;
};

}  // namespace nettest
