#pragma once
// Store links on the desktop: app-store identifiers become https addresses of the store's web
// pages, opened in the browser with xdg-open where there is one (never through a shell). The last
// address is kept so tests can see what would have opened.

#include <string>
#include <vector>

#include "platform/base/result.hpp"

namespace platform::store {

struct StoreConfig {
    std::string appPackage;       // this app's package name, e.g. "com.kviz.igra"
    std::string developerId;      // the maker's store name, for the list of its apps
    std::string promotedPackage;  // the app the promotion screen advertises
};

void configure(StoreConfig config);
const StoreConfig& config();

// https://play.google.com/store/apps/details?id=<package>
std::string appPageUrl(const std::string& package);
// https://play.google.com/store/apps/developer?id=<developer>
std::string developerPageUrl(const std::string& developer);

// Each returns the address it opened, or why it opened nothing (an identifier that is not a
// package name, a link that is not a web or store link).
Result<std::string> openAppPage();
Result<std::string> openDeveloperPage();
Result<std::string> openPromotedApp();
Result<std::string> openApp(const std::string& package);
// http(s) links as they are; "market://details?id=..." as the store's web page.
Result<std::string> openLink(const std::string& link);

const std::string& lastOpened();
int openCount();

// The program the address is handed to as its last argument. Empty (the default): the address is
// only recorded and the open fails, so tests never start a browser and nothing reports success
// for a link that did not open; the program installs systemOpener() at start.
void setOpener(std::vector<std::string> argv);
const std::vector<std::string>& opener();

// xdg-open when it is installed and a display is present, else nothing.
std::vector<std::string> systemOpener();

// Back to an empty configuration, no opener and no history.
void reset();

}  // namespace platform::store
