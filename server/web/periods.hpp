#pragma once

#include <cstdint>
#include <mutex>

#include "server/web/store.hpp"

namespace web {

// Board keys of the local day, the week (from Monday) and the month that hold the moment.
BoardKeys boardKeysAt(std::int64_t seconds);

// The first second of the local day that holds the moment.
std::int64_t localDayStart(std::int64_t seconds);

// The current period's keys and day start, worked out again only when a moment falls outside the
// local day last worked out: the local-time conversion takes the C library's time zone lock, which
// every request would otherwise queue on.
class PeriodCalendar {
public:
    BoardKeys keysAt(std::int64_t seconds);
    std::int64_t dayStartAt(std::int64_t seconds);

private:
    struct Day {
        std::int64_t start = 0;
        std::int64_t end = 0;  // first second of the next local day
        BoardKeys keys;
    };
    Day dayOf(std::int64_t seconds);

    std::mutex mutex_;
    Day day_;
};

}  // namespace web
