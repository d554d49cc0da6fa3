#pragma once
// The key-value settings store the game keeps its few persistent values in. Strings and ints
// live side by side; reading a key as the other type gives the default, as on the phone.

#include <memory>
#include <optional>
#include <string>

namespace platform {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;
    virtual int getInt(const std::string& key, int fallback = 0) const = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual bool has(const std::string& key) const = 0;
    virtual void deleteKey(const std::string& key) = 0;

    // Makes everything set so far durable. Returns an error text, or nothing on success.
    virtual std::optional<std::string> save() = 0;

    // The last write or save failure, if any (writes themselves cannot report one).
    virtual std::optional<std::string> lastError() const { return std::nullopt; }
};

// The store the game runs with: an in-memory one until the program installs the file store.
SettingsStore& settings();
void setSettings(std::unique_ptr<SettingsStore> store);

}  // namespace platform
