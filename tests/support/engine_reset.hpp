#pragma once
// What every scene test starts from: a fresh engine on the portrait canvas, settings in memory,
// no ads. Each fixture adds the platform services its own scenes need.

#include <string>

namespace engine {
class Backend;
}

namespace test_support {

void freshPortraitEngine(engine::Backend& backend);

// Whether the named object's button or toggle takes clicks; a test failure when there is no such
// object.
bool interactable(const std::string& name);

}  // namespace test_support
