#pragma once
// Score and XP arithmetic that cannot overflow, and the bound every number a peer sends must meet
// before the game uses it. A forged total then changes nothing but its own field, within what the
// game could have given.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace zbir {

// a + b, held at the int limits instead of wrapping.
constexpr int Saberi(int a, int b) {
    const std::int64_t s = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The value when it lies within [najmanje, najvise], else nothing.
constexpr std::optional<int> UGranicama(std::optional<int> v, int najmanje, int najvise) {
    if (!v || *v < najmanje || *v > najvise) return std::nullopt;
    return v;
}

}  // namespace zbir
