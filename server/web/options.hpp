#pragma once

#include <optional>
#include <string>

namespace web {

struct Options {
    std::string bind = "127.0.0.1";
    int port = 7480;  // the game's default web address points here
    std::string db;
    std::string pictures;
    std::string keyFile;
    int threads = 128;     // workers for requests that wait on a commit, a hash or a search
    int eventThreads = 0;  // 0: one per core
    int perAddress = 256;  // open connections from one peer address
    // Test hooks, not in --help: a file holding the time, and how long a board may stay cached
    // after a score changed it.
    std::string clockFile;
    int boardCacheMs = 5000;
    int headerDeadlineMs = 10000;
};

// Parses the command line; on failure or --help, the text to print and the exit code.
struct ParseOutcome {
    std::optional<Options> options;
    std::string message;
    int exitCode = 0;
};
ParseOutcome parseOptions(int argc, char** argv);

// Reads the request hash key: the file's text without a trailing line break. nullopt when the
// file is missing or empty.
std::optional<std::string> readKeyFile(const std::string& path);

}  // namespace web
