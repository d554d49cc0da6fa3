#pragma once
// The frame loop. One frame (runFrame) does, in this order:
//   1. clocks: frameCount + 1, game time + frame time x time scale, real time + frame time;
//   2. frame pumps, in the order they were added (platform services poll their work here);
//   3. input: events queued by the driver and polled from the back end, in order. Pause/Resume
//      call onPause on every behaviour; a pointer down+up on the same button clicks it (its
//      handlers run here); Back sets backKeyPressed() for this frame;
//   4. start() of every behaviour not yet started (enabled, object active), in tree order;
//   5. update() of every started, enabled behaviour on an active object, in tree order;
//   6. routines whose wait has ended (seconds, realSeconds, nextFrame, until), in the order they
//      were started; each at most once; routines that begin waiting during this step wait at
//      least until the next frame;
//   7. timed calls (invoke, invokeRepeating) that are due, by due time, ties in the order they
//      were made; calls made during this step run at the earliest in the next frame;
//   8. the draw list (objects, then overlays) is built and handed to the back end;
//   9. routines waiting for endOfFrame();
//  10. destroys requested during the frame, then a requested scene load.
// Tree order: root objects in rising Canvas sort order (ties in creation order), each depth
// first, parent before children, behaviours in the order they were added.
// While the app is paused no frame runs; the loop only lets real time pass.

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/backend.hpp"

namespace engine {

// The back end the loop draws to and takes input from (not owned; null: none).
void setBackend(Backend* backend);
Backend* backend();

// Runs one frame of realDelta seconds of real time (game time: realDelta x time scale, capped at
// one third of a second per frame).
void runFrame(double realDelta);
// Runs one frame of exactly frameTime().
void stepFrame();

// Input handed in from outside the back end (the driver): handled in the next frame's input step.
void queueInput(const InputEvent& event);
// Pauses or resumes at once: onPause(paused) on every behaviour, in tree order. No-op when the
// app is already in that state.
void setAppPaused(bool paused);
// A Quit event arrived (window closed); the program's loop ends.
bool quitRequested();

// A function run at step 2 of every frame, under a name (the same name replaces it).
void addFramePump(const std::string& name, std::function<void()> pump);
void removeFramePump(const std::string& name);

// Something drawn over the scene: the ad stand-ins' banners and interstitials. Overlays draw in
// the order added, after all objects. A click (pointer down and up) goes to the overlays first,
// last added first: click(x, y) returning true takes it, and nothing below hears it.
// clickNamed(name) lets the driver's click by name reach an overlay's own buttons.
struct Overlay {
    std::function<void(DrawList&)> draw;
    std::function<bool(float x, float y)> click;
    std::function<bool(const std::string& name)> clickNamed;
};
void addOverlay(const std::string& name, Overlay overlay);
void addOverlay(const std::string& name, std::function<void(DrawList&)> draw,
                std::function<bool(float x, float y)> click = {});
void removeOverlay(const std::string& name);
// Offers a click by name to the overlays, last added first; true when one took it.
bool clickOverlayNamed(const std::string& name);

// The draw list of the current tree and overlays, back to front, as step 8 builds it.
DrawList buildDrawList();
// The topmost clickable thing at a canvas point: the object whose button or toggle would be
// clicked, or null (nothing, something that only blocks, or an overlay).
class Object;
Object* hitTest(float x, float y);

// What a tap at a canvas point meets, found without touching anything: an overlay drawn there
// (its name), else the control a pointer down and up there would click, else the topmost
// pointer target that stops the tap (a panel, a picture or another control over the point).
struct TapReach {
    std::string overlay;
    Object* control = nullptr;
    Object* stoppedBy = nullptr;
};
TapReach tapReach(float x, float y);

// The dialog that holds the screen now: the topmost shown object marked modal, or null.
// Dialogs are drawn over every other object (overlays still come last); while one is shown, taps
// and typed keys reach only what lies inside it, and the back key presses its back button instead
// of reaching the scene's controllers (backKeyPressed() stays false).
Object* shownDialog();

// Puts the engine back to its first state: destroys every object (onDestroy runs), ends every
// routine and timed call, drops pumps, overlays, queued input and the pending load, resets the
// clocks (all 0, time scale 1, target frame rate 30) and the current scene name.
// Scene registrations and the back end stay. Not callable from inside a frame.
void resetEngine();

}  // namespace engine
