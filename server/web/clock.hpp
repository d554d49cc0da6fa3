#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace web {

// Seconds since 1970; the boards and the daily request limit read the time only through this.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t now() = 0;
};

std::unique_ptr<Clock> systemClock();

// Reads the time from a file that holds one decimal number of seconds, at every call; for tests
// that move time across day, week and month boundaries. Falls back to the system time when the
// file is missing or unreadable.
std::unique_ptr<Clock> fileClock(std::string path);

}  // namespace web
