#pragma once
// Reading the load drivers' numeric flags.

#include <cstdlib>

namespace relayload {

// The whole text as a number within [low, high].
inline bool readNumber(const char* text, double low, double high, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && out >= low && out <= high;
}

}  // namespace relayload
