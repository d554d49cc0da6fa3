#include "server/relay/options.hpp"

#include <charconv>

namespace relay {

namespace {

// Accepts the text only when the whole of it is a number in range: "70x" fails because parsing
// stops before the end, and a value too large for long fails through ec.
bool readInt(const std::string& text, long low, long high, long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && p == end && out >= low && out <= high;
}

}  // namespace

const char* usageText() {
    return "usage: kviz-relay [--port N] [--bind ADDR] [--version-announce V] [--repair-block SECONDS]\n"
           "                  [--presence-limit SECONDS] [--drain-deadline SECONDS] [--output-budget MIB]\n"
           "                  [--keepalive SECONDS]\n"
           "  --port N               TCP port to listen on (default 7411, 0 picks a free one)\n"
           "  --bind ADDR            address to listen on (default 127.0.0.1)\n"
           "  --version-announce V   version sent in online-count answers (default 32)\n"
           "  --repair-block SECONDS how long two IDs whose pairing failed are not paired again (default "
           "60)\n"
           "  --presence-limit SECONDS  how long a silent room connection keeps its ID against a reconnect\n"
           "                         (default 20)\n"
           "  --drain-deadline SECONDS  a connection whose unsent output has not drained for this long is\n"
           "                         closed (default 5)\n"
           "  --output-budget MIB    unsent output the whole relay may hold; over it the connections\n"
           "                         holding the most are closed (default 64)\n"
           "  --keepalive SECONDS    a connection silent for this long is probed every 2 s and closed\n"
           "                         after 4 probes unanswered, or when its output goes unacknowledged\n"
           "                         for as long (default 10)\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error, bool& help) {
    Options options;
    help = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            help = true;
            return options;
        }
        if (i + 1 >= args.size()) {
            error = flag.rfind("--", 0) == 0 ? flag + " needs a value" : "unknown argument " + flag;
            return std::nullopt;
        }
        const std::string& value = args[++i];
        long number = 0;
        if (flag == "--port") {
            if (!readInt(value, 0, 65535, number)) {
                error = "bad port " + value;
                return std::nullopt;
            }
            options.port = static_cast<unsigned short>(number);
        } else if (flag == "--bind") {
            options.bind = value;
        } else if (flag == "--version-announce") {
            if (!readInt(value, 0, 1000000, number)) {
                error = "bad version " + value;
                return std::nullopt;
            }
            options.versionAnnounce = static_cast<int>(number);
        } else if (flag == "--repair-block") {
            if (!readInt(value, 0, 86400, number)) {
                error = "bad repair block " + value;
                return std::nullopt;
            }
            options.repairBlockSeconds = static_cast<int>(number);
        } else if (flag == "--presence-limit" || flag == "--drain-deadline") {
            if (!readInt(value, 1, 3600, number)) {
                error = "bad " + flag.substr(2) + " " + value;
                return std::nullopt;
            }
            (flag == "--presence-limit" ? options.presenceLimitMs : options.drainDeadlineMs) = number * 1000;
        } else if (flag == "--keepalive") {
            if (!readInt(value, 1, 3600, number)) {
                error = "bad keepalive " + value;
                return std::nullopt;
            }
            options.keepaliveSeconds = static_cast<int>(number);
        } else if (flag == "--output-budget") {
            if (!readInt(value, 1, 65536, number)) {
                error = "bad output budget " + value;
                return std::nullopt;
            }
            options.outputBudgetBytes = static_cast<std::size_t>(number) * 1024 * 1024;
        } else {
            error = "unknown argument " + flag;
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace relay
