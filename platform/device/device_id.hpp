#pragma once
// The device's unique identifier: 32 lower-case hex digits, made at random (from the kernel's
// random source) on the first start and kept in the settings store. On the desktop the store lives
// in the data folder, so each data folder is its own device: two windows with two folders on one
// computer are two devices, and one folder keeps its ID across restarts. Nothing about the machine
// goes into it.

#include <string>

#include "platform/settings/settings_store.hpp"

namespace platform {

inline constexpr const char* kDeviceIdSettingsKey = "kvizDeviceId";

std::string deviceUniqueId(SettingsStore& settings);

}  // namespace platform
