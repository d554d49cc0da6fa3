#pragma once
// Automation: what a test, or another program through `kviz --control`, can do to a running game.
// Every call is made between frames on the game's own thread.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/backend.hpp"

namespace engine {

class Object;

struct ObjectState {
    bool active = false;        // active in the hierarchy
    bool interactable = false;  // has a button or toggle that takes clicks
};

class Driver {
public:
    // Runs n frames of frameTime() each. While the app is paused no frame runs: real time moves on
    // by the same amount instead.
    void frames(int n);
    // Runs the frames that cover s seconds (s x target frame rate, rounded up).
    void seconds(double s);
    // Real time passes with no frame.
    void advanceRealTime(double s);

    // Taps the centre of the object's visible rectangle (its canvas rectangle clipped to the
    // canvas), as a finger would: a pointer down and up go through the input step's own rule inside
    // the call, so the handlers have run on return. Acts only when that tap reaches the object;
    // else the error names what covers it (a panel, a label, another control, an overlay).
    // Of several active objects of that name, the first one a tap reaches. Without any, an
    // overlay's own button of that name. Returns an error text, or nothing on success.
    std::optional<std::string> click(const std::string& name);
    std::optional<std::string> click(Object* object);
    // Whether click(name) would act now, without acting: nothing when it would, else its error.
    std::optional<std::string> reach(const std::string& name) const;
    // Presses the button or toggle of the first active object of that name directly, whatever is
    // drawn over it. Only for a test that must press what a player cannot reach; it says why.
    std::optional<std::string> pressCovered(const std::string& name);
    // The object's rectangle on the canvas (top-left corner, y down, the coordinates of tap()).
    std::optional<Rect> rect(const std::string& name) const;
    // A pointer click at a canvas point, delivered in the next frame's input step.
    void tap(float x, float y);

    // Text of the object's text part, or of the first text in its subtree.
    std::optional<std::string> text(const std::string& name) const;
    std::optional<Color> color(const std::string& name) const;  // text colour, else image colour
    std::optional<ObjectState> state(const std::string& name) const;

    // Names of the active, interactable buttons and toggles, in draw order.
    std::vector<std::string> clickableNames() const;

    // Letters typed on the physical keyboard (UTF-8), and a named key of it ("Backspace",
    // "Enter"): they press the on-screen keys (typing.hpp) in the next frame's input step.
    void type(const std::string& text);
    void key(const std::string& name);

    void back();  // a back-key press, seen by the next frame
    void pause() { setPaused(true); }
    void resume() { setPaused(false); }
    void setPaused(bool paused);

    // Draws the current frame into a PNG through the back end; an error text on failure.
    std::optional<std::string> screenshot(const std::string& path) const;
    std::string scene() const;
};

}  // namespace engine
