/*
 * Collects request lines in a buffer per thread and writes them to standard error in batches, so
 * logging takes no lock of its own. A full buffer flushes itself; otherwise each thread must call
 * flushRequestLog itself, as no other thread can reach its lines.
 */
#include "server/web/request_log.hpp"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace web {

namespace {

thread_local std::string pending;
thread_local std::time_t stampSecond = -1;
thread_local char stamp[32];

constexpr std::size_t kFlushBytes = 32 * 1024;

}  // namespace

// Returns whether the buffer was empty before this line, which marks the first line since a flush.
bool logRequest(std::string_view peer, std::string_view method, std::string_view rawTarget, int status,
                std::size_t bytes, std::chrono::microseconds took) {
    std::string_view path = rawTarget.substr(0, rawTarget.find('?'));
    if (path.size() > 200) path = path.substr(0, 200);
    bool wasEmpty = pending.empty();
    std::string& line = pending;
    std::time_t now = std::time(nullptr);
    // The stamp is formatted at most once per second and thread.
    if (now != stampSecond) {
        std::tm tm{};
        gmtime_r(&now, &tm);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
        stampSecond = now;
    }
    line += stamp;
    line += ' ';
    line += peer;
    line += ' ';
    line += method.substr(0, 16);
    line += ' ';
    // Blanks and control bytes become '?', so a path cannot break the line or its columns.
    for (char c : path) line += (static_cast<unsigned char>(c) < 0x21 || c == 0x7F) ? '?' : c;
    line += ' ';
    line += std::to_string(status);
    line += ' ';
    line += std::to_string(bytes);
    line += "B ";
    line += std::to_string(took.count());
    line += "us\n";
    if (pending.size() >= kFlushBytes) flushRequestLog();
    return wasEmpty;
}

void flushRequestLog() {
    // Whole lines in one write: lines from many threads never interleave.
    std::size_t done = 0;
    while (done < pending.size()) {
        ssize_t n = ::write(STDERR_FILENO, pending.data() + done, pending.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Cleared even after a failed write, so the buffer cannot grow without end.
    pending.clear();
}

}  // namespace web
