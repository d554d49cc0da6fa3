/*
 * Both draws share one generator, seeded from the random device on first use; seedRandom()
 * restarts its sequence.
 */
#include "platform/engine/random.hpp"

#include <random>

namespace engine {

namespace {
std::mt19937& generator() {
    static std::mt19937 g{std::random_device{}()};
    return g;
}
}  // namespace

int randomRange(int lo, int hi) {
    if (hi <= lo) return lo;
    // The distribution includes both ends, so (0, 3) draws 0, 1 or 2.
    return std::uniform_int_distribution<int>(lo, hi - 1)(generator());
}

float randomRange(float lo, float hi) {
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(generator());
}

void seedRandom(unsigned seed) {
    generator().seed(seed);
}

}  // namespace engine
