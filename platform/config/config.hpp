#pragma once
// The program's configuration: a map of named values, built once at start from four layers, each
// overriding the one before: the built-in defaults (assets/config/kviz.json), a configuration file
// of the same form (--config FILE, else KVIZ_CONFIG), the environment (KVIZ_WEB, KVIZ_RELAY as
// HOST:PORT, KVIZ_DATA) and the flags (--web, --relay, --data).
//
// Keys: webBase, hashKey, relayHost, relayPort, cipherPassPhrase, probeMarker (as in kviz.json),
// dataDir, and the web backend's word-report and probe addresses wordReportUnknown,
// wordReportAccepted and probeUrl, which follow webBase ("<webBase>rijeci/nepoznate/",
// "<webBase>rijeci/prihvacene/", "<webBase>provjera") unless a layer sets them.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Config {
public:
    std::optional<std::string> get(const std::string& key) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    // The value as a whole decimal number, else the fallback.
    int getInt(const std::string& key, int fallback = 0) const;
    bool has(const std::string& key) const { return values_.count(key) > 0; }
    void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
    const std::map<std::string, std::string>& values() const { return values_; }

    // Takes every key of a JSON object (strings, numbers and flags; numbers as their decimal
    // text). Returns an error text and changes nothing when the text is not such an object.
    std::optional<std::string> mergeJson(const std::string& text);
    std::optional<std::string> mergeFile(const std::string& path);

private:
    std::map<std::string, std::string> values_;
};

struct ConfigFlags {
    std::optional<std::string> configFile;
    std::optional<std::string> web;
    std::optional<std::string> relay;  // HOST:PORT
    std::optional<std::string> data;
};

using Environment = std::function<std::optional<std::string>(const std::string& name)>;
Environment processEnvironment();

struct LoadedConfig {
    Config config;
    std::vector<std::string> errors;  // each layer that could not be used, and why
};

// Builds the configuration from the four layers. A layer that is unusable (a missing or broken
// file, a relay without a valid port) is reported in errors and skipped.
LoadedConfig loadConfig(const ConfigFlags& flags, const Environment& env = processEnvironment());

struct HostPort {
    std::string host;
    int port = 0;
};
// "host:port", "[::1]:port"; the port 1..65535.
std::optional<HostPort> parseHostPort(const std::string& text);

// $XDG_DATA_HOME/kviz, else $HOME/.local/share/kviz, else ./kviz-data.
std::string defaultDataDir(const Environment& env = processEnvironment());

// The configuration as a JSON object in the form of kviz.json (relayPort as a number).
std::string toJson(const Config& c);

// The configuration the program runs with (the defaults alone until the program sets it).
const Config& config();
void setConfig(Config c);

}  // namespace platform
