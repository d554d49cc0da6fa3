#pragma once
// The effects' frame step: each step of a grow or fade waits for the end of a frame.

#include "platform/engine/routine.hpp"

namespace animacija_rast {

inline engine::Wait Korak() {
    return engine::endOfFrame();
}

}  // namespace animacija_rast
