/*
 * Reads and sets the clocks, frame rate, screen size and input flags kept in the shared world.
 * Nothing here runs a frame: runFrame moves the clocks, and the setters only change what later
 * reads and frames use.
 */
#include "platform/engine/clock.hpp"

#include <algorithm>

#include "platform/engine/detail/world.hpp"
#include "platform/engine/input.hpp"

namespace engine {

using detail::world;

float time() {
    // Narrowed to float, which gets coarser as the time grows; timeExact keeps the full precision.
    return static_cast<float>(world().time);
}
float deltaTime() {
    return static_cast<float>(world().delta);
}
float unscaledDeltaTime() {
    return static_cast<float>(world().unscaledDelta);
}
float realtimeSinceStartup() {
    return static_cast<float>(world().realtime);
}
double timeExact() {
    return world().time;
}
double realtimeExact() {
    return world().realtime;
}
int frameCount() {
    return world().frame;
}

float timeScale() {
    return world().scale;
}
void setTimeScale(float scale) {
    world().scale = std::max(scale, 0.0f);
}

int targetFrameRate() {
    return world().fps;
}
void setTargetFrameRate(int fps) {
    world().fps = fps > 0 ? fps : 30;
}
double frameTime() {
    // setTargetFrameRate keeps fps above 0, so this cannot divide by zero; 30 gives about 0.0333
    // s.
    return 1.0 / world().fps;
}

void advanceRealTime(double seconds) {
    // Negative amounts are ignored, so real time cannot run backwards.
    if (seconds > 0) world().realtime += seconds;
}

int screenWidth() {
    return world().screenW;
}
int screenHeight() {
    return world().screenH;
}
void setScreenSize(int width, int height) {
    world().screenW = width;
    world().screenH = height;
}

bool backKeyPressed() {
    return world().backPressed;
}
bool backKeyHeld() {
    // The same flag as backKeyPressed: input has no back-key release, and the next frame that runs
    // clears it.
    return world().backPressed;
}
bool appPaused() {
    return world().paused;
}

}  // namespace engine
