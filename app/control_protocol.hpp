#pragma once
// The --control line protocol: one command per line, one reply line each, "ok ..." or
// "error <reason>".
//
//   scene               ok <scene name>
//   frames N            runs N frames                               ok
//   seconds S           runs the frames that cover S seconds        ok
//   click NAME          a tap at the centre of the object's visible rectangle, at once; only
//                       when that tap reaches it                     ok | error <what covers it>
//   reach NAME          whether click NAME would act now, without acting  ok | error ...
//   tap X Y             a pointer click at a canvas point (next frame) ok
//   rect NAME           ok X Y W H: the object's rectangle in tap coordinates (top-left, y down)
//   text NAME           ok <text>, with newlines written as \n and backslashes doubled
//   state NAME          ok active=0|1 interactable=0|1
//   color NAME          ok R G B A (0..255; the text colour, else the image colour)
//   buttons             ok NAME|NAME|... the active interactable buttons and toggles, in draw order
//   type TEXT           letters typed on the keyboard (next frame)  ok
//   key NAME            Backspace | Enter | Escape (next frame)     ok | error ...
//   back, pause, resume ok
//   screenshot FILE     ok | error ...
//   load SCENE          loads a registered scene at the end of the next frame   ok | error ...
//   quit                ok, then the program ends
// NAME is the rest of the line, so names with spaces ("Main Camera") work. Headless, the program
// runs its first frame (the first scene starts) before it reads the first command, and then runs
// frames only when told.

#include <string>

#include "platform/engine/driver.hpp"

namespace app {

class ControlSession {
public:
    // live: the program's own loop runs the frames (a window); "frames" and "seconds" then wait
    // for that many frames of the loop instead of running them, and answer through frameRan().
    explicit ControlSession(bool live = false) : live_(live) {}

    // Runs one command (without its line end) and returns the reply line (without its line end),
    // or "" when the reply comes later from frameRan().
    std::string handle(const std::string& line);
    // Live mode: call after every frame of the loop; returns the late reply once it is due.
    std::string frameRan();
    bool waiting() const { return pendingFrames_ > 0; }
    bool quitRequested() const { return quit_; }

private:
    std::string runFrames(long long n);

    engine::Driver driver_;
    bool live_ = false;
    long long pendingFrames_ = 0;
    bool quit_ = false;
};

// A text on one line: "\n" for line feeds, "\\" for backslashes, "\r" and "\t" likewise.
std::string escapeLine(const std::string& text);

}  // namespace app
