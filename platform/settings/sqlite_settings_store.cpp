/*
 * Keeps settings in a map in memory and mirrors each change to an SQLite table. Opening checks the
 * file, loads the rows it knows into the map and prepares the two write statements; reads after
 * that are answered from the map alone. A change updates the map first and the table second, so a
 * failed write leaves the map ahead of the file. lastError_ remembers that, and the next save()
 * then rewrites the table from the map before checkpointing.
 */
#include "platform/settings/sqlite_settings_store.hpp"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// These numbers are stored in the kind column, so changing them would make rows in existing files
// load as the wrong type or not at all.
constexpr int kKindString = 0;
constexpr int kKindInt = 1;

std::string timeSuffix() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Moves the file and its journal files aside under one fresh name; returns the new path.
std::optional<std::string> setAside(const std::string& path, std::string& error) {
    std::string base = path + ".damaged-" + timeSuffix();
    std::string target = base;
    std::error_code ec;
    // Renaming onto an existing file would replace it, so a taken name gets -1, then -2 and so on
    // until a free one is found.
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        error = "cannot move damaged settings file " + path + " aside: " + ec.message();
        return std::nullopt;
    }
    // SQLite finds these files by the database's name, so left behind they would be matched with
    // the fresh file created at the old path. Their rename errors are not reported.
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        if (fs::exists(path + side, ec)) fs::rename(path + side, target + side, ec);
    }
    return target;
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::string path) : path_(std::move(path)) {}

SqliteSettingsStore::~SqliteSettingsStore() {
    close();
}

// Statements go first because sqlite3_close refuses a connection that still has some. Finalizing
// null does nothing and the pointers are cleared, so open() can call this after a failed load and
// the destructor can call it again.
void SqliteSettingsStore::close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

SqliteSettingsStore::Opened SqliteSettingsStore::open(const std::string& dataDir) {
    Opened result;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        result.error = "cannot create data folder " + dataDir + ": " + ec.message();
        return result;
    }
    std::string path = (fs::path(dataDir) / kFileName).string();
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(path));
    if (auto problem = store->openAndLoad()) {
        // The handle is released before the file is moved, and rows loaded before the failure are
        // dropped so they cannot mix with the fresh store.
        store->close();
        store->values_.clear();
        if (!fs::exists(path, ec)) {
            result.error = "cannot open settings file " + path + ": " + *problem;
            return result;
        }
        auto moved = setAside(path, result.error);
        if (!moved) return result;
        result.setAside = *moved;
        if (auto again = store->openAndLoad()) {
            result.error = "cannot create settings file " + path + ": " + *again;
            return result;
        }
    }
    result.store = std::move(store);
    return result;
}

std::optional<std::string> SqliteSettingsStore::openAndLoad() {
    // A failed open usually still yields a handle, which holds the message and is later released
    // by close(); it is null only when memory ran out.
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return db_ ? sqlite3_errmsg(db_) : "out of memory";
    }
    sqlite3_busy_timeout(db_, 2000);
    auto exec = [this](const char* sql) -> std::optional<std::string> {
        char* msg = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
            std::string text = msg ? msg : sqlite3_errmsg(db_);
            sqlite3_free(msg);
            return text;
        }
        return std::nullopt;
    };

    // A garbled file only shows itself on the first read, so check before trusting it.
    std::string check;
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
            return std::string(sqlite3_errmsg(db_));
        }
        // quick_check answers with one row reading ok, or with rows naming problems, of which the
        // first is enough here. The text belongs to the statement, so it is copied before
        // finalizing.
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            check = text ? reinterpret_cast<const char*>(text) : "";
        } else {
            check = sqlite3_errmsg(db_);
        }
        sqlite3_finalize(stmt);
    }
    if (check != "ok") return "integrity check failed: " + check;

    // A table of another layout is someone else's data: refuse it before changing the file at all.
    {
        sqlite3_stmt* probe = nullptr;
        bool exists = false;
        if (sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'",
                               -1, &probe, nullptr) == SQLITE_OK) {
            exists = sqlite3_step(probe) == SQLITE_ROW;
        }
        sqlite3_finalize(probe);
        probe = nullptr;
        if (exists) {
            // Preparing is enough to make SQLite resolve the three column names, so the statement
            // is never stepped.
            int rc =
                sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings LIMIT 0", -1, &probe, nullptr);
            std::string why = rc == SQLITE_OK ? "" : sqlite3_errmsg(db_);
            sqlite3_finalize(probe);
            if (rc != SQLITE_OK) return "unexpected settings table: " + why;
        }
    }

    if (auto e = exec("PRAGMA journal_mode=WAL")) return e;
    // In WAL mode NORMAL syncs at checkpoints rather than at each commit, which keeps single
    // writes cheap; save() forces the checkpoint.
    if (auto e = exec("PRAGMA synchronous=NORMAL")) return e;
    if (auto e = exec("CREATE TABLE IF NOT EXISTS settings ("
                      " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)")) {
        return e;
    }

    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &select, nullptr) != SQLITE_OK) {
        return std::string(sqlite3_errmsg(db_));
    }
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(select, 0);
        if (!key) continue;
        int kind = sqlite3_column_int(select, 1);
        if (kind == kKindInt) {
            values_[reinterpret_cast<const char*>(key)] = static_cast<int>(sqlite3_column_int64(select, 2));
        } else if (kind == kKindString) {
            const unsigned char* text = sqlite3_column_text(select, 2);
            // The size is asked for after the text, since fetching the text may convert the value
            // and change its length. Using it keeps NUL bytes inside a string.
            int size = sqlite3_column_bytes(select, 2);
            values_[reinterpret_cast<const char*>(key)] =
                std::string(text ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(size));
        }
    }
    sqlite3_finalize(select);
    // The loop also ends on a read error, and then the load fails rather than passing off part of
    // the settings as all.
    if (rc != SQLITE_DONE) return std::string(sqlite3_errmsg(db_));

    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?, ?, ?)", -1,
                           &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?", -1, &remove_, nullptr) != SQLITE_OK) {
        return std::string(sqlite3_errmsg(db_));
    }
    return std::nullopt;
}

// sqlite3_errmsg describes the latest call on the connection, so the text fits only when this runs
// straight after the failing call. A set lastError_ is also the mark that tells save() to rewrite
// the table.
void SqliteSettingsStore::fail(const std::string& what) {
    lastError_ = what + ": " + (db_ ? sqlite3_errmsg(db_) : "no database");
}

void SqliteSettingsStore::writeRow(const std::string& key, const std::variant<std::string, int>& value) {
    values_[key] = value;
    if (!upsert_) return fail("settings write of " + key);
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const auto* s = std::get_if<std::string>(&value)) {
        sqlite3_bind_int(upsert_, 2, kKindString);
        sqlite3_bind_text(upsert_, 3, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_int(upsert_, 2, kKindInt);
        sqlite3_bind_int64(upsert_, 3, std::get<int>(value));
    }
    if (sqlite3_step(upsert_) != SQLITE_DONE) fail("settings write of " + key);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

std::string SqliteSettingsStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

int SqliteSettingsStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

void SqliteSettingsStore::setString(const std::string& key, const std::string& value) {
    writeRow(key, value);
}

void SqliteSettingsStore::setInt(const std::string& key, int value) {
    writeRow(key, value);
}

// True for either type, so a key set to the int 5 exists here while getString() still returns its
// fallback for it.
bool SqliteSettingsStore::has(const std::string& key) const {
    return values_.count(key) != 0;
}

void SqliteSettingsStore::deleteKey(const std::string& key) {
    values_.erase(key);
    if (!remove_) return fail("settings delete of " + key);
    sqlite3_reset(remove_);
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(remove_) != SQLITE_DONE) fail("settings delete of " + key);
    sqlite3_reset(remove_);
    sqlite3_clear_bindings(remove_);
}

std::optional<std::string> SqliteSettingsStore::save() {
    if (!db_) return std::string("settings file is not open");
    if (lastError_) {
        // A write went wrong earlier: put the whole store down again in one transaction.
        lastError_.reset();
        // IMMEDIATE takes the write lock now, so a busy database is noticed before a row is
        // deleted.
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            fail("settings save");
            return lastError_;
        }
        sqlite3_exec(db_, "DELETE FROM settings", nullptr, nullptr, nullptr);
        auto copy = values_;
        for (const auto& [key, value] : copy) writeRow(key, value);
        // If one row failed, lastError_ is set again and COMMIT is skipped; the rollback brings
        // the old rows back, and the mark makes the next save() retry.
        if (lastError_ || sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            if (!lastError_) fail("settings save");
            return lastError_;
        }
    }
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) != SQLITE_OK) {
        fail("settings save");
        return lastError_;
    }
    return std::nullopt;
}

}  // namespace platform
