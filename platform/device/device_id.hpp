#pragma once
// The device's unique identifier: stable on one machine, and never the machine's own ID. It is an
// HMAC-SHA256 of /etc/machine-id under a key of this app (so other apps' IDs cannot be matched to
// ours), as 32 lower-case hex digits. Without a usable machine ID, a random ID is made once and kept
// in the settings store.

#include <string>

#include "platform/settings/settings_store.hpp"

namespace platform {

inline constexpr const char* kDeviceIdSettingsKey = "kvizDeviceId";

std::string deviceUniqueId(SettingsStore& settings, const std::string& machineIdPath = "/etc/machine-id",
                           const std::string& fallbackPath = "/var/lib/dbus/machine-id");

}  // namespace platform
