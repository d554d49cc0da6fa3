#pragma once
// The first step of every server test: wait for the line the server prints once it listens, and
// take the port from it.

#include <chrono>
#include <string>

namespace test_support {

struct ListeningLine {
    int port = 0;      // 0 when no line with a port came in time
    std::string seen;  // everything read meanwhile, for the failure message
};

// Reads `fd` until a line holds `marker` followed, after the last ':', by a port number.
ListeningLine readListeningLine(int fd, const std::string& marker,
                                std::chrono::milliseconds wait = std::chrono::seconds(20));

// The port in text such as "listening on 127.0.0.1:4321" or "http://127.0.0.1:4321/"; 0 when none.
int portAfterLastColon(const std::string& line);

}  // namespace test_support
