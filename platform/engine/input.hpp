#pragma once
// Input as controllers see it. Pointer clicks go to buttons and toggles (see frame.hpp); what a
// controller asks in its update is the back key.

namespace engine {

// True during the frame that follows a back-key press (Escape, or the driver's "back"): the
// frame's input step sets it and the next frame's input step clears it.
bool backKeyPressed();
// The same: a press is held for one frame.
bool backKeyHeld();

// Whether the app is in the background (paused) right now.
bool appPaused();

}  // namespace engine
