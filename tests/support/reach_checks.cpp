#include "tests/support/reach_checks.hpp"

#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"

namespace test_support {

std::string missedFace(engine::Object* control) {
    const engine::Rect r = control->canvasRect();
    for (float fx : {0.15f, 0.5f, 0.85f}) {
        for (float fy : {0.2f, 0.5f, 0.8f}) {
            const float x = r.x + r.w * fx, y = r.y + r.h * fy;
            const engine::TapReach hit = engine::tapReach(x, y);
            if (hit.control == control) continue;
            const engine::Object* by = hit.control ? hit.control : hit.stoppedBy;
            return control->name() + " at (" + std::to_string(static_cast<int>(x)) + ", " +
                   std::to_string(static_cast<int>(y)) + ") is covered by " +
                   (!hit.overlay.empty() ? "the overlay " + hit.overlay
                    : by                 ? by->name()
                                         : "nothing");
        }
    }
    return "";
}

}  // namespace test_support
