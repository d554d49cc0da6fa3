#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

namespace web {

// One line per request on standard error: time, peer, method, path, status, size and duration.
// The query string is never written, so neither request hashes nor password-equivalents reach
// the log.
void logRequest(std::string_view peer, std::string_view method, std::string_view rawTarget, int status,
                std::size_t bytes, std::chrono::microseconds took);

}  // namespace web
