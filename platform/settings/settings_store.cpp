/*
 * Forwards access to the process-wide store, and its replacement, to one shared slot typed with
 * MemorySettingsStore as its default.
 */
#include "platform/settings/settings_store.hpp"

#include "platform/service/service_slot.hpp"
#include "platform/settings/memory_settings_store.hpp"

namespace platform {

SettingsStore& settings() {
    return ServiceSlot<SettingsStore, MemorySettingsStore>::get();
}

void setSettings(std::unique_ptr<SettingsStore> store) {
    ServiceSlot<SettingsStore, MemorySettingsStore>::set(std::move(store));
}

}  // namespace platform
