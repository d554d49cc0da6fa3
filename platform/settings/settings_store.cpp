#include "platform/settings/settings_store.hpp"

#include "platform/settings/memory_settings_store.hpp"

namespace platform {

namespace {
std::unique_ptr<SettingsStore>& current() {
    static std::unique_ptr<SettingsStore> store = std::make_unique<MemorySettingsStore>();
    return store;
}
}  // namespace

SettingsStore& settings() {
    return *current();
}

void setSettings(std::unique_ptr<SettingsStore> store) {
    current() = store ? std::move(store) : std::make_unique<MemorySettingsStore>();
}

}  // namespace platform
