#pragma once
// Reach as a finger meets it, over a control's whole face rather than its centre alone.

#include <string>

namespace engine {
class Object;
}

namespace test_support {

// Why a tap somewhere on the control's face (points spread over it, its edges left out) does not
// press it, naming what takes or stops the tap there; "" when every such tap reaches it.
std::string missedFace(engine::Object* control);

}  // namespace test_support
