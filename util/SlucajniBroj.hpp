#pragma once
// The random integers a game's draw consumes. The rules take them from the caller, so they need no
// engine: the game hands in the engine's one seedable generator (engine::randomRange), a test a
// generator of its own.

namespace slucajno {

// An integer in [lo, hi); lo when hi <= lo.
using Izvor = int (*)(int lo, int hi);

}  // namespace slucajno
