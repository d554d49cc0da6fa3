#pragma once
// The game's sounds, each from a short recipe.

#include "tools/soundgen/wav_writer.hpp"

namespace soundgen {

Clip keyClick();   // the key click: very short, so it answers a tap at once
Clip clockTick();  // one second of tick and tock; loops without a seam
Clip bell();       // the time-is-up bell
Clip win();        // a rising fanfare
Clip lose();       // a falling "wah wah"
Clip music();      // a calm 24 s piece that loops without a seam

}  // namespace soundgen
