/*
 * Collects a server's output from a descriptor until a finished line with the marker yields a
 * port, the output ends or the time runs out. Text gathers in one buffer, and a second function
 * picks the port out of a line.
 */
#include "tests/support/server_start.hpp"

#include <poll.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace test_support {

int portAfterLastColon(const std::string& line) {
    for (std::size_t at = line.size(); at-- > 0;) {
        if (line[at] != ':' || at + 1 >= line.size()) continue;
        if (!std::isdigit(static_cast<unsigned char>(line[at + 1]))) continue;
        const long port = std::strtol(line.c_str() + at + 1, nullptr, 10);
        return port > 0 && port < 65536 ? static_cast<int>(port) : 0;
    }
    return 0;
}

ListeningLine readListeningLine(int fd, const std::string& marker, std::chrono::milliseconds wait) {
    ListeningLine result;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::size_t scanned = 0;
    while (fd >= 0) {
        // Only lines closed by a newline are examined, so a port cut in two by a read is not taken
        // as 43 instead of 4321. `scanned` marks where the unfinished line begins.
        for (auto nl = result.seen.find('\n', scanned); nl != std::string::npos;
             nl = result.seen.find('\n', scanned)) {
            const std::string line = result.seen.substr(scanned, nl - scanned);
            scanned = nl + 1;
            if (line.find(marker) == std::string::npos) continue;
            result.port = portAfterLastColon(line);
            if (result.port > 0) return result;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        // A quiet or interrupted poll goes back to the deadline check, at least about every 50 ms.
        if (::poll(&p, 1, static_cast<int>(left.count() < 50 ? left.count() : 50)) <= 0) continue;
        char chunk[512];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // End of output or a read error ends the wait early, since no further line can be had.
        if (n <= 0) break;
        result.seen.append(chunk, static_cast<std::size_t>(n));
    }
    return result;
}

}  // namespace test_support
