/*
 * Works out which local day, week and month a moment belongs to, as text keys, and where its local
 * day starts. PeriodCalendar keeps the last day worked out under a mutex and answers from it while
 * moments fall inside; otherwise it goes through the C library again.
 */
#include "server/web/periods.hpp"

#include <cstdio>
#include <ctime>

namespace web {

namespace {

std::tm localAt(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// Zero padding makes the text sort in date order for four-digit years.
std::string dateText(int year, int month, int day) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

}  // namespace

BoardKeys boardKeysAt(std::int64_t seconds) {
    std::tm tm = localAt(seconds);
    BoardKeys keys;
    keys.day = dateText(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    char month[32];
    std::snprintf(month, sizeof month, "%04d-%02d", tm.tm_year + 1900, tm.tm_mon + 1);
    keys.month = month;
    // Back to Monday on the calendar (not by 24 h steps, which daylight saving would upset).
    int back = (tm.tm_wday + 6) % 7;
    // A Wednesday has tm_wday 3, so back is 2; a Sunday has 0, so back is 6. On Wednesday 1 May
    // 2024 tm_mday becomes -1, which mktime normalises to 29 April. Noon keeps clear of clock
    // changes around midnight.
    std::tm monday{};
    monday.tm_year = tm.tm_year;
    monday.tm_mon = tm.tm_mon;
    monday.tm_mday = tm.tm_mday - back;
    monday.tm_hour = 12;
    monday.tm_isdst = -1;
    std::mktime(&monday);
    keys.week = dateText(monday.tm_year + 1900, monday.tm_mon + 1, monday.tm_mday);
    return keys;
}

std::int64_t localDayStart(std::int64_t seconds) {
    std::tm tm = localAt(seconds);
    tm.tm_hour = 0;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    // Midnight may have another UTC offset than the moment itself, so mktime decides.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

PeriodCalendar::Day PeriodCalendar::dayOf(std::int64_t seconds) {
    {
        std::lock_guard lock(mutex_);
        if (seconds >= day_.start && seconds < day_.end) return day_;
    }
    // Worked out without the lock, so threads may do the same work at once; the last to finish is
    // kept.
    Day day;
    day.start = localDayStart(seconds);
    std::tm next = localAt(day.start);
    next.tm_mday += 1;
    next.tm_hour = 0;
    next.tm_min = 0;
    next.tm_sec = 0;
    next.tm_isdst = -1;
    day.end = static_cast<std::int64_t>(std::mktime(&next));
    day.keys = boardKeysAt(seconds);
    // A day that cannot be worked out is never kept, so the next call tries again.
    if (day.end <= day.start || seconds < day.start || seconds >= day.end) return day;
    std::lock_guard lock(mutex_);
    day_ = day;
    return day;
}

BoardKeys PeriodCalendar::keysAt(std::int64_t seconds) {
    return dayOf(seconds).keys;
}

std::int64_t PeriodCalendar::dayStartAt(std::int64_t seconds) {
    return dayOf(seconds).start;
}

}  // namespace web
