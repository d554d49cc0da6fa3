#pragma once
// Random integers for the games' draws, from one seedable generator.

namespace engine {

// An integer in [lo, hi); lo when hi <= lo.
int randomRange(int lo, int hi);
// A float in [lo, hi].
float randomRange(float lo, float hi);
void seedRandom(unsigned seed);

}  // namespace engine
