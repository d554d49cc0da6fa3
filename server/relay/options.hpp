#pragma once
// Command line of kviz-relay.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace relay {

inline constexpr unsigned short kDefaultPort = 7411;

struct Options {
    std::string bind = "127.0.0.1";
    unsigned short port = kDefaultPort;  // 0 picks a free port (tests)
    int versionAnnounce = 32;
    int repairBlockSeconds = 60;
    long presenceLimitMs = 20000;
    long drainDeadlineMs = 5000;
    int keepaliveSeconds = 10;
    std::size_t outputBudgetBytes = 64 * 1024 * 1024;
};

// Nothing and an error text in `error` when the arguments cannot be read; `help` set for --help.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error, bool& help);

const char* usageText();

}  // namespace relay
