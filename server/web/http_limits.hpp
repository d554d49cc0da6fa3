#pragma once

#include <chrono>
#include <cstddef>

namespace web {

// What one client may ask of the HTTP layer before it is refused or cut.
struct HttpLimits {
    std::size_t headerBytes = 16 * 1024;  // request line and headers; more is answered 431
    std::size_t bodyBytes = 1024 * 1024;  // more is answered 413
    // A request's whole header must arrive within this from its first byte, its body within
    // bodyDeadline after the header; a connection waiting for its next request is closed after idle.
    std::chrono::milliseconds headerDeadline{10000};
    std::chrono::milliseconds bodyDeadline{30000};
    std::chrono::milliseconds idle{60000};
    int perAddress = 256;  // open connections from one peer address
};

}  // namespace web
