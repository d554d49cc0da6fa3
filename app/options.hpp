#pragma once
// The command line of kviz.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/config/config.hpp"

namespace app {

struct Options {
    bool headless = false;
    bool control = false;
    bool help = false;
    bool version = false;
    platform::ConfigFlags config;
    std::vector<std::string> assets;  // searched before the default asset folders, first given first
    // Not in --help: for tests and tools.
    std::string startScene = "Pocetni_meni";
    std::string firstMatchScene;  // the match game the matchmaking scene opens (empty: the letters match)
    bool sampleScene = false;  // registers the small automation sample scene "Proba"
    // "FROM=TO": a load of the scene FROM loads TO instead, so a test can reach one game of a
    // series or match through the ones before it.
    std::vector<std::pair<std::string, std::string>> sceneAliases;
};

struct ParsedOptions {
    Options options;
    std::optional<std::string> error;
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
