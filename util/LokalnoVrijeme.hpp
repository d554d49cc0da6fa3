#pragma once
// The local wall clock as the hub reads it: the local date and time taken as if it were UTC. The
// friend-request spacing counts whole seconds of it; the quit-penalty mark stores it in ticks of
// 100 ns since 00:00 on 1 January of the year 1. Tests set it; nothing else does.

#include <cstdint>
#include <functional>

namespace lokalno_vrijeme {

// Whole seconds since 1970-01-01 00:00 of the local clock read as UTC.
std::int64_t Sekunde();
// Ticks of 100 ns since 0001-01-01 00:00 of the local clock, with the fraction kept.
std::int64_t Tikovi();

// Tests: replace the clock by one that gives ticks; an empty function restores the real clock.
void PostaviZaTest(std::function<std::int64_t()> tikovi);

inline constexpr std::int64_t kTikovaUSekundi = 10'000'000;
// Ticks from 0001-01-01 to 1970-01-01.
inline constexpr std::int64_t kTikoviDo1970 = 621'355'968'000'000'000;

}  // namespace lokalno_vrijeme
