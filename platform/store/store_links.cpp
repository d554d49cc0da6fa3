/*
 * Builds store page addresses and hands them, or checked web links, to an opener program. The
 * public open calls validate their input and then meet in the internal open(), which records the
 * attempt and starts the opener. Configuration, opener command and record live in one static
 * State, which reset() puts back to its defaults.
 */
#include "platform/store/store_links.hpp"

#include <cstdlib>

#include "platform/http/url_encode.hpp"
#include "platform/share/run_program.hpp"

namespace platform::store {

namespace {

constexpr const char* kStoreWeb = "https://play.google.com/store/apps/";

struct State {
    StoreConfig config;
    std::vector<std::string> opener;
    std::string last;
    int count = 0;
};

std::vector<std::string> systemOpenerFound() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A display variable that is set but empty counts as no screen.
    bool screen = (display && *display) || (wayland && *wayland);
    if (screen && !findProgram("xdg-open").empty()) return {"xdg-open"};
    return {};
}

State& state() {
    static State s;
    return s;
}

// Package names as app stores take them: dot-separated parts of letters, digits and "_", each
// part starting with a letter, at least two parts.
bool isPackageName(const std::string& s) {
    if (s.empty() || s.size() > 255) return false;
    int parts = 0;
    bool atStart = true;
    for (char c : s) {
        if (c == '.') {
            if (atStart) return false;
            atStart = true;
            continue;
        }
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool digit = c >= '0' && c <= '9';
        if (atStart) {
            if (!letter) return false;
            ++parts;
            atStart = false;
        } else if (!letter && !digit && c != '_') {
            return false;
        }
    }
    // atStart is still true after a trailing dot: com.example passes with two parts, while "com."
    // and "com" fail.
    return !atStart && parts >= 2;
}

// Rejects spaces and control characters; bytes above 0x7F pass, since the char is read as unsigned
// and compares above 0x20.
bool safeUrlText(const std::string& s) {
    for (unsigned char c : s) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

Result<std::string> open(const std::string& url) {
    State& s = state();
    // Recorded before the opener is looked at, so lastOpened() and openCount() include attempts
    // that fail; input refused by the callers is not counted.
    s.last = url;
    ++s.count;
    if (s.opener.empty()) return Result<std::string>::failure("no program to open " + url + " with");
    std::vector<std::string> argv = s.opener;
    argv.push_back(url);
    // With a wait of 0 an opener that is still running counts as opened, so success does not mean
    // the page appeared.
    if (auto err = runProgram(argv, "", std::chrono::milliseconds(0)))
        return Result<std::string>::failure(*err);
    return Result<std::string>::success(url);
}

}  // namespace

void configure(StoreConfig config) {
    state().config = std::move(config);
}
const StoreConfig& config() {
    return state().config;
}

std::string appPageUrl(const std::string& package) {
    return std::string(kStoreWeb) + "details?id=" + percentEncode(package);
}

std::string developerPageUrl(const std::string& developer) {
    return std::string(kStoreWeb) + "developer?id=" + percentEncode(developer);
}

Result<std::string> openApp(const std::string& package) {
    if (!isPackageName(package)) return Result<std::string>::failure("not an app package name: " + package);
    return open(appPageUrl(package));
}

Result<std::string> openAppPage() {
    return openApp(state().config.appPackage);
}
Result<std::string> openPromotedApp() {
    return openApp(state().config.promotedPackage);
}

Result<std::string> openDeveloperPage() {
    const std::string& dev = state().config.developerId;
    if (dev.empty()) return Result<std::string>::failure("no developer configured");
    return open(developerPageUrl(dev));
}

Result<std::string> openLink(const std::string& link) {
    const std::string market = "market://details?id=";
    // What follows the prefix, such as com.example.app, goes through openApp(), so it is checked
    // as a package name and opened as a web page address. Extra parameters after the ID make it
    // fail, since an ampersand is not allowed in a name.
    if (link.rfind(market, 0) == 0) return openApp(link.substr(market.size()));
    bool web = link.rfind("https://", 0) == 0 || link.rfind("http://", 0) == 0;
    if (!web || !safeUrlText(link) || link.size() > 2000) {
        return Result<std::string>::failure("not a web or store link: " + link);
    }
    return open(link);
}

const std::string& lastOpened() {
    return state().last;
}
int openCount() {
    return state().count;
}

void setOpener(std::vector<std::string> argv) {
    state().opener = std::move(argv);
}
const std::vector<std::string>& opener() {
    return state().opener;
}

void reset() {
    // Assigning a fresh State clears the contents in place, so references from config(), opener()
    // and lastOpened() stay valid but read the new values.
    state() = State{};
}

std::vector<std::string> systemOpener() {
    return systemOpenerFound();
}

}  // namespace platform::store
