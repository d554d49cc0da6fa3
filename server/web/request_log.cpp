#include "server/web/request_log.hpp"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace web {

void logRequest(std::string_view peer, std::string_view method, std::string_view rawTarget, int status,
                std::size_t bytes, std::chrono::microseconds took) {
    std::string_view path = rawTarget.substr(0, rawTarget.find('?'));
    if (path.size() > 200) path = path.substr(0, 200);
    std::string line;
    line.reserve(128 + path.size());
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    line += stamp;
    line += ' ';
    line += peer;
    line += ' ';
    line += method.substr(0, 16);
    line += ' ';
    for (char c : path) line += (static_cast<unsigned char>(c) < 0x21 || c == 0x7F) ? '?' : c;
    line += ' ';
    line += std::to_string(status);
    line += ' ';
    line += std::to_string(bytes);
    line += "B ";
    line += std::to_string(took.count());
    line += "us\n";
    // One write per line: lines from many threads never interleave.
    ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
    (void)ignored;
}

}  // namespace web
