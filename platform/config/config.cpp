/*
 * Builds one map of text values by writing the layers in rising priority, so that a later set()
 * replaces an earlier one. loadConfig() merges the JSON sources first, then applies environment
 * and flags through the same helper, and last derives the web addresses from the final base.
 * Failures become error texts, and loading goes on with what the lower layers gave. The
 * process-wide copy behind config() is loaded on first use unless setConfig() came first.
 */
#include "platform/config/config.hpp"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "platform/engine/resources.hpp"

namespace platform {

std::optional<std::string> Config::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string Config::getString(const std::string& key, const std::string& fallback) const {
    auto v = get(key);
    return v ? *v : fallback;
}

int Config::getInt(const std::string& key, int fallback) const {
    auto v = get(key);
    if (!v || v->empty()) return fallback;
    int out = 0;
    // from_chars skips no spaces and takes no plus sign, and the end check refuses trailing text,
    // so "12a", " 12" and a number too large for int all give the fallback.
    auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    if (ec != std::errc() || end != v->data() + v->size()) return fallback;
    return out;
}

std::optional<std::string> Config::mergeJson(const std::string& text) {
    // The false turns parse exceptions off; broken text comes back as a discarded value instead.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::string("not a JSON object");
    // Values are collected here first, so a bad one late in the object leaves values_ untouched.
    std::map<std::string, std::string> taken;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (v.is_string()) {
            // This test must come before is_number(), which is true for integers too.
            taken[it.key()] = v.get<std::string>();
        } else if (v.is_number_integer()) {
            taken[it.key()] = std::to_string(v.get<long long>());
        } else if (v.is_number()) {
            taken[it.key()] = v.dump();
        } else if (v.is_boolean()) {
            taken[it.key()] = v.get<bool>() ? "1" : "0";
        } else {
            return "\"" + it.key() + "\" is not a string, number or flag";
        }
    }
    for (auto& [k, v] : taken) values_[k] = std::move(v);
    return std::nullopt;
}

std::optional<std::string> Config::mergeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read " + path;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (auto err = mergeJson(ss.str())) return path + ": " + *err;
    return std::nullopt;
}

Environment processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* v = std::getenv(name.c_str());
        // A variable set to nothing counts as unset, so an empty XDG_DATA_HOME falls through to
        // HOME.
        if (!v || !*v) return std::nullopt;
        return std::string(v);
    };
}

std::optional<HostPort> parseHostPort(const std::string& text) {
    std::string host, port;
    if (!text.empty() && text.front() == '[') {
        auto close = text.find(']');
        if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':')
            return std::nullopt;
        // For "[::1]:8080" the bracket closes at 4, so the host is the 3 characters from 1, "::1",
        // and the port starts at 6.
        host = text.substr(1, close - 1);
        port = text.substr(close + 2);
    } else {
        auto colon = text.rfind(':');
        if (colon == std::string::npos) return std::nullopt;
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        if (host.find(':') != std::string::npos) return std::nullopt;  // a bare IPv6 needs brackets
    }
    if (host.empty() || port.empty()) return std::nullopt;
    int p = 0;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), p);
    // The range check also catches what parses as a number but is no port, such as "-1", "0" or
    // "70000".
    if (ec != std::errc() || end != port.data() + port.size() || p < 1 || p > 65535) return std::nullopt;
    return HostPort{host, p};
}

std::string defaultDataDir(const Environment& env) {
    if (auto xdg = env("XDG_DATA_HOME")) return *xdg + "/kviz";
    if (auto home = env("HOME")) return *home + "/.local/share/kviz";
    return "kviz-data";
}

namespace {

// The game appends paths to the web base, so it always ends with one "/".
std::string webBaseOf(std::string url) {
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

// Only the values present are written, each on its own: a bad relay keeps the host and port of the
// layer below, while web and data still apply. The source is used only to name the relay setting
// in the error.
void applyLayer(Config& c, std::vector<std::string>& errors, const std::string& source,
                const std::optional<std::string>& web, const std::optional<std::string>& relay,
                const std::optional<std::string>& data) {
    if (web) c.set("webBase", webBaseOf(*web));
    if (relay) {
        if (auto hp = parseHostPort(*relay)) {
            c.set("relayHost", hp->host);
            c.set("relayPort", std::to_string(hp->port));
        } else {
            errors.push_back(source + ": relay \"" + *relay + "\" is not HOST:PORT");
        }
    }
    if (data) c.set("dataDir", *data);
}

}  // namespace

LoadedConfig loadConfig(const ConfigFlags& flags, const Environment& env) {
    LoadedConfig out;
    Config& c = out.config;
    if (auto text = engine::readAsset("config/kviz.json")) {
        if (auto err = c.mergeJson(*text)) out.errors.push_back("config/kviz.json: " + *err);
    } else {
        out.errors.push_back("config/kviz.json is missing from the assets");
    }
    // Set after the assets and before the file, so it replaces any dataDir from the built-in
    // defaults but yields to the file, environment and flags.
    c.set("dataDir", defaultDataDir(env));
    if (auto w = c.get("webBase")) c.set("webBase", webBaseOf(*w));

    // Only one file is read: the flag hides KVIZ_CONFIG even when the flag's file turns out to be
    // unreadable.
    std::optional<std::string> file = flags.configFile ? flags.configFile : env("KVIZ_CONFIG");
    if (file) {
        if (auto err = c.mergeFile(*file)) out.errors.push_back(*err);
        // The file may have brought a new base without the closing slash, so it is normalized
        // again; a base that already ends in one is unchanged.
        if (auto w = c.get("webBase")) c.set("webBase", webBaseOf(*w));
    }
    applyLayer(c, out.errors, "KVIZ_RELAY", env("KVIZ_WEB"), env("KVIZ_RELAY"), env("KVIZ_DATA"));
    // Flags go last so that they win over the environment.
    applyLayer(c, out.errors, "--relay", flags.web, flags.relay, flags.data);
    // The addresses that live on the web backend follow its base unless a layer set them.
    const std::string base = c.getString("webBase");
    for (const auto& [kljuc, put] :
         {std::pair<const char*, const char*>{"wordReportUnknown", "rijeci/nepoznate/"},
          {"wordReportAccepted", "rijeci/prihvacene/"},
          {"probeUrl", "provjera"}}) {
        // has() looks for the key, not for text, so an address a layer set to "" is kept. This
        // must follow all layers, or the addresses would be built on a base that is later
        // replaced.
        if (!c.has(kljuc)) c.set(kljuc, base + put);
    }
    return out;
}

std::string toJson(const Config& c) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : c.values()) {
        if (k == "relayPort") {
            // Text that is no whole number is written as 0; when the key is absent, no relayPort
            // appears.
            j[k] = c.getInt(k, 0);
        } else {
            j[k] = v;
        }
    }
    // Values from flags and the environment may hold bytes that are not UTF-8; they are written
    // with replacement characters rather than refused (dump() would throw).
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {
// The function-local static is built at first use, so it does not depend on the order in which
// other files' globals are initialized.
std::optional<Config>& current() {
    static std::optional<Config> c;
    return c;
}
}  // namespace

const Config& config() {
    // No flags are passed, but the default argument still reads the process environment. The error
    // list is dropped here; a caller that wants to report it must use loadConfig() and then
    // setConfig().
    if (!current()) current() = loadConfig({}).config;
    return *current();
}

void setConfig(Config c) {
    current() = std::move(c);
}

}  // namespace platform
