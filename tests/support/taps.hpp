#pragma once
// A finger's tap where an object shows: at the centre of its rectangle on the canvas, delivered
// in the next frame's input step through the same hit test a player meets.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/driver.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"

namespace test_support {

inline void tapCentreOf(engine::Driver& driver, const std::string& name) {
    engine::Object* o = engine::find(name);
    ASSERT_NE(o, nullptr) << name;
    const engine::Rect r = o->canvasRect();
    driver.tap(r.x + r.w / 2, r.y + r.h / 2);
}

}  // namespace test_support
