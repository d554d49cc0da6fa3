#pragma once

#include <cstdint>
#include <string>

namespace webbench {

// Fills a new database with `users` players and `events` series and match results spread over
// the last 40 days before `now`, with the boards and statistics they imply, in one transaction.
// False (with a message) on failure.
bool seed(const std::string& dbPath, int users, int events, std::int64_t now);

// The Player ID of the n-th seeded player (from 0).
std::string seededId(int n);

}  // namespace webbench
