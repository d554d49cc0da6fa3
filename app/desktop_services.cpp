/*
 * Connects links, shared texts and the social identity to what this machine offers.
 * installDesktopServices() reads the global configuration and settings, so both must be set before
 * it runs. A helper program that is not found is logged and its empty command is installed all the
 * same, so start-up goes on.
 */
#include "app/desktop_services.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/device/device_id.hpp"
#include "platform/engine/log.hpp"
#include "platform/settings/settings_store.hpp"
#include "platform/share/share_sheet.hpp"
#include "platform/store/store_links.hpp"

namespace app {

namespace {

// The empty test is needed because all_of is true for an empty range.
bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

platform::SocialIdentity socialIdentity(const platform::Config& config, const std::string& deviceId) {
    platform::SocialIdentity identity;
    identity.firstName = config.getString("socialFirstName", "Igrač");
    identity.id = config.getString("socialId");
    if (!identity.id.empty()) {
        // A configured ID is used as written; a wrong form is only logged.
        if (!allDigits(identity.id)) engine::logError("configuration: socialId is not all digits");
        return identity;
    }
    // FNV-1a of the device ID, as 11 decimal digits after "1000": long enough to read as a
    // social-network ID, different on every machine.
    std::uint64_t hash = 14695981039346656037ull;
    // The unsigned type keeps bytes above 127 from being sign-extended into the upper bits of the
    // hash.
    for (unsigned char c : deviceId) hash = (hash ^ c) * 1099511628211ull;
    std::string digits = std::to_string(hash % 100000000000ull);
    // The remainder has at most 11 digits, so the subtraction cannot go below zero. A remainder of
    // 42 gets nine zeros and ends as 100000000000042.
    digits.insert(0, 11 - digits.size(), '0');
    identity.id = "1000" + digits;
    return identity;
}

void installDesktopServices() {
    auto opener = platform::store::systemOpener();
    if (opener.empty()) engine::logError("no program opens web links here (xdg-open and a display)");
    platform::store::setOpener(std::move(opener));

    auto clipboard = platform::ShareSheet::detectClipboardCommand();
    if (clipboard.empty()) engine::logError("no clipboard program (wl-copy or xclip) for shared texts");
    platform::shareSheet().setClipboardCommand(std::move(clipboard));

    platform::socialSdk().setIdentity(
        socialIdentity(platform::config(), platform::deviceUniqueId(platform::settings())));
}

}  // namespace app
