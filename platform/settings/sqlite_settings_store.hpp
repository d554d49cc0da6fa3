#pragma once
// The settings store on disk: one SQLite file in the data folder. Every set and delete is written
// through at once (a killed process keeps it); save() also checkpoints the journal into the file.
// A file that is not a readable settings database is never emptied: it is renamed aside with a
// ".damaged-<time>" suffix and a fresh file is started, and the caller is told.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/settings/settings_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteSettingsStore : public SettingsStore {
public:
    static constexpr const char* kFileName = "settings.sqlite";

    struct Opened {
        std::unique_ptr<SqliteSettingsStore> store;  // null when the folder or file cannot be used
        std::string error;                           // why store is null
        std::optional<std::string> setAside;         // path a damaged file was moved to
    };

    // Opens (or creates) dataDir/settings.sqlite, creating dataDir when needed.
    static Opened open(const std::string& dataDir);

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    std::string getString(const std::string& key, const std::string& fallback = "") const override;
    int getInt(const std::string& key, int fallback = 0) const override;
    void setString(const std::string& key, const std::string& value) override;
    void setInt(const std::string& key, int value) override;
    bool has(const std::string& key) const override;
    void deleteKey(const std::string& key) override;
    std::optional<std::string> save() override;
    std::optional<std::string> lastError() const override { return lastError_; }

    const std::string& path() const { return path_; }

private:
    explicit SqliteSettingsStore(std::string path);
    std::optional<std::string> openAndLoad();
    void close();
    void writeRow(const std::string& key, const std::variant<std::string, int>& value);
    void fail(const std::string& what);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::map<std::string, std::variant<std::string, int>> values_;
    std::optional<std::string> lastError_;
};

}  // namespace platform
