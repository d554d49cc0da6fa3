/*
 * Turns the command line into an Options value and reads the request hash key from disk.
 * parseOptions walks the arguments as name and value pairs, checks each number against its own
 * range and stops at the first mistake with a message and exit code 2. Paths left empty are filled
 * in after the walk. readKeyFile is a separate step that needs a path, such as the keyFile settled
 * here.
 */
#include "server/web/options.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

#ifndef KVIZ_WEB_DEFAULT_KEY_FILE
// A build may define its own path; this fallback is relative, so it depends on the working
// directory.
#define KVIZ_WEB_DEFAULT_KEY_FILE "web-hash.key"
#endif

namespace web {

namespace {

// The defaults are written out by hand here and must change together with the initialisers in
// Options.
const char* kUsage =
    "usage: kviz-web [--port N] [--bind ADDR] [--db FILE] [--pictures DIR] [--key-file FILE] [--threads N]\n"
    "                [--event-threads N] [--per-address N]\n"
    "  --port N         TCP port (default 7480; 0 picks a free one)\n"
    "  --bind ADDR      address to listen on (default 127.0.0.1)\n"
    "  --db FILE        SQLite database (default $XDG_DATA_HOME/kviz-web/kviz-web.sqlite)\n"
    "  --pictures DIR   picture folder (default $XDG_DATA_HOME/kviz-web/slike)\n"
    "  --key-file FILE  request hash key (default: the development key of the source tree)\n"
    "  --threads N      worker threads for requests that wait on a write, a password hash or a search\n"
    "                   (default 128)\n"
    "  --event-threads N  event loops serving the connections (default: one per core)\n"
    "  --per-address N  open connections allowed from one peer address (default 256)\n";

// An empty variable counts as unset. With XDG_DATA_HOME=/srv the folder is /srv/kviz-web; with
// neither variable set it is relative to the working directory.
std::string dataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/kviz-web";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/kviz-web";
    return "kviz-web-data";
}

// The whole text must be one decimal number within lo..hi, both ends included. "80x" fails because
// parsing stops before the end, "+80" and " 80" because from_chars takes no plus sign or blank,
// and a value too big for int because ec is set.
std::optional<int> number(std::string_view s, int lo, int hi) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || value < lo || value > hi) return std::nullopt;
    return value;
}

}  // namespace

// A repeated option overwrites the earlier value. Help also leaves options empty, so callers tell
// it from an error by exit code 0.
ParseOutcome parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return {std::nullopt, kUsage, 0};
        // A new option needs an entry here as well as a branch below. Checking the name first
        // means an unknown last argument is reported as unknown, not as lacking a value.
        static const std::string_view known[] = {"--port",
                                                 "--threads",
                                                 "--board-cache-ms",
                                                 "--bind",
                                                 "--db",
                                                 "--pictures",
                                                 "--key-file",
                                                 "--clock-file",
                                                 "--event-threads",
                                                 "--per-address",
                                                 "--header-deadline-ms"};
        if (std::find(std::begin(known), std::end(known), arg) == std::end(known))
            return {std::nullopt, "kviz-web: unknown option " + std::string(arg) + "\n" + kUsage, 2};
        if (i + 1 >= argc)
            return {std::nullopt, "kviz-web: " + std::string(arg) + " needs a value\n" + kUsage, 2};
        // Whatever follows is taken as the value, even if it looks like an option: "--port --help"
        // ends in "bad port".
        std::string_view value = argv[++i];
        if (arg == "--port") {
            auto n = number(value, 0, 65535);
            if (!n) return {std::nullopt, "kviz-web: bad port\n", 2};
            o.port = *n;
        } else if (arg == "--threads") {
            auto n = number(value, 1, 4096);
            if (!n) return {std::nullopt, "kviz-web: bad thread count\n", 2};
            o.threads = *n;
        } else if (arg == "--event-threads") {
            // The range starts at 1, so the one-per-core default of 0 is had by leaving the option
            // out.
            auto n = number(value, 1, 256);
            if (!n) return {std::nullopt, "kviz-web: bad event thread count\n", 2};
            o.eventThreads = *n;
        } else if (arg == "--per-address") {
            auto n = number(value, 1, 1000000);
            if (!n) return {std::nullopt, "kviz-web: bad connection limit\n", 2};
            o.perAddress = *n;
        } else if (arg == "--header-deadline-ms") {
            auto n = number(value, 1, 3600000);
            if (!n) return {std::nullopt, "kviz-web: bad header deadline\n", 2};
            o.headerDeadlineMs = *n;
        } else if (arg == "--board-cache-ms") {
            auto n = number(value, 0, 3600000);
            if (!n) return {std::nullopt, "kviz-web: bad board cache time\n", 2};
            o.boardCacheMs = *n;
        } else if (arg == "--bind") {
            o.bind = value;
        } else if (arg == "--db") {
            o.db = value;
        } else if (arg == "--pictures") {
            o.pictures = value;
        } else if (arg == "--key-file") {
            o.keyFile = value;
        } else if (arg == "--clock-file") {
            o.clockFile = value;
        } else {
            // Reached only by a name that is in the known list but has no branch above.
            return {std::nullopt, "kviz-web: unknown option " + std::string(arg) + "\n" + kUsage, 2};
        }
    }
    // Done after the loop so that given paths win; an explicit empty value gets the default too.
    if (o.db.empty()) o.db = dataFolder() + "/kviz-web.sqlite";
    if (o.pictures.empty()) o.pictures = dataFolder() + "/slike";
    if (o.keyFile.empty()) o.keyFile = KVIZ_WEB_DEFAULT_KEY_FILE;
    return {o, {}, 0};
}

std::optional<std::string> readKeyFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration. Trailing line
    // breaks are then stripped, as they would otherwise count as key bytes: "abc\r\n" gives "abc",
    // and a file of line breaks alone counts as empty.
    std::string key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    if (key.empty()) return std::nullopt;
    return key;
}

}  // namespace web
