/*
 * Puts the engine's global state back to a known start, resets first and then the backend, screen
 * size, settings and ads, and looks up whether a named object takes clicks.
 */
#include "tests/support/engine_reset.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ads/ads.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/state_reset.hpp"
#include "platform/settings/memory_settings_store.hpp"

namespace test_support {

void freshPortraitEngine(engine::Backend& backend) {
    engine::resetEngine();
    engine::resetProgramState();
    engine::setBackend(&backend);
    engine::setScreenSize(1080, 1920);
    platform::setSettings(std::make_unique<platform::MemorySettingsStore>());
    platform::setAds(nullptr);
}

bool interactable(const std::string& name) {
    engine::Object* o = engine::find(name);
    // EXPECT records the failure but goes on, so the null test below is still needed. An object
    // with neither button nor toggle gives false without a failure.
    EXPECT_NE(o, nullptr) << name;
    if (!o) return false;
    if (o->hasButton()) return o->button().interactable;
    if (o->hasToggle()) return o->toggle().interactable;
    return false;
}

}  // namespace test_support
