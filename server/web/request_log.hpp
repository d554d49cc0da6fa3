#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

namespace web {

// One line per request on standard error: time, peer, method, path, status, size and duration.
// The query string is never written, so neither request hashes nor password-equivalents reach
// the log.
//
// Lines are kept in a buffer of the calling thread and written by flushRequestLog(), so a busy
// thread writes many lines at once. True when the buffer was empty before: the caller then
// arranges a flush once its current work is done.
bool logRequest(std::string_view peer, std::string_view method, std::string_view rawTarget, int status,
                std::size_t bytes, std::chrono::microseconds took);
// Writes the calling thread's buffered lines in one write.
void flushRequestLog();

}  // namespace web
