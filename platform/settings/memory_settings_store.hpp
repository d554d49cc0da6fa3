#pragma once
// A settings store that lives only in memory: the default before start-up and the one tests use.

#include <map>
#include <string>
#include <variant>

#include "platform/settings/settings_store.hpp"

namespace platform {

class MemorySettingsStore : public SettingsStore {
public:
    std::string getString(const std::string& key, const std::string& fallback = "") const override;
    int getInt(const std::string& key, int fallback = 0) const override;
    void setString(const std::string& key, const std::string& value) override;
    void setInt(const std::string& key, int value) override;
    bool has(const std::string& key) const override;
    void deleteKey(const std::string& key) override;
    std::optional<std::string> save() override;

    int saveCount() const { return saves_; }

private:
    std::map<std::string, std::variant<std::string, int>> values_;
    int saves_ = 0;
};

}  // namespace platform
