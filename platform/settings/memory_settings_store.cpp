/*
 * Keeps settings in a map in memory, each value either a string or an int. Setting a key replaces
 * its old value and type, and save() only counts its calls and reports success.
 */
#include "platform/settings/memory_settings_store.hpp"

namespace platform {

// Types are not converted: a key holding the int 5 gives the fallback here, just as a missing key
// does, although has() reports it.
std::string MemorySettingsStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

int MemorySettingsStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

void MemorySettingsStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

void MemorySettingsStore::setInt(const std::string& key, int value) {
    values_[key] = value;
}

bool MemorySettingsStore::has(const std::string& key) const {
    return values_.count(key) != 0;
}

void MemorySettingsStore::deleteKey(const std::string& key) {
    values_.erase(key);
}

std::optional<std::string> MemorySettingsStore::save() {
    ++saves_;
    return std::nullopt;
}

}  // namespace platform
