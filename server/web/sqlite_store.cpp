/*
 * Keeps accounts, avatars and word counts in one SQLite file. Reads borrow a connection from a
 * bounded pool through reader(), and the Reader's destructor puts it back; changes go through
 * commitWith(), whose callback does its checks and writes on one connection and returns false when
 * there is nothing to keep. open() sets up the writer, schema, write queue and checkpointer in
 * that order, as each needs the ones before. Results are copied out of a statement before its
 * connection goes back.
 */
#include "server/web/sqlite_store.hpp"

#include <cstdio>

#include "server/web/sqlite_schema.hpp"

namespace web {

// Prepares each SQL text once per connection and hands it out reset. The same text gives the same
// statement, so asking for it again ends the earlier use.
sql::Statement& SqliteStore::Db::prepared(const char* text) {
    auto it = statements_.find(text);
    if (it == statements_.end())
        it = statements_.emplace(text, sql::Statement(connection.handle(), text)).first;
    return it->second.reset();
}

// Callers may stop after the first row, which leaves a statement open. It would hold its read
// snapshot: the connection would go on seeing old data, and the checkpointer could not start the
// log over.
void SqliteStore::Db::resetAll() {
    sqlite3* handle = connection.handle();
    for (sqlite3_stmt* st = sqlite3_next_stmt(handle, nullptr); st; st = sqlite3_next_stmt(handle, st))
        if (sqlite3_stmt_busy(st)) sqlite3_reset(st);
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, std::size_t maxReaders) {
    // Memory statistics would put one process-wide mutex around every allocation SQLite makes, on
    // every reading thread; only possible before the library starts.
    static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)configured;
    // With a limit of 0 reader() would wait forever, so at least one connection is allowed.
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, maxReaders == 0 ? 1 : maxReaders));
    store->writer_ = std::make_unique<Db>();
    if (auto error = store->writer_->connection.open(path, true)) {
        std::fprintf(stderr, "kviz-web: cannot open database %s: %s\n", path.c_str(), error->c_str());
        return nullptr;
    }
    if (!sql::migrate(store->writer_->connection)) {
        std::fprintf(stderr, "kviz-web: cannot prepare the database schema in %s\n", path.c_str());
        return nullptr;
    }
    // A migration can leave a large log; until it is copied back every read looks through it.
    store->writer_->connection.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    // The writer's cache keeps the pages reports touch again and again (boards, player rows).
    store->writer_->connection.exec("PRAGMA cache_size=-32768");
    store->writes_ = std::make_unique<sql::WriteQueue>(store->writer_->connection, path);
    store->checkpointer_ =
        std::make_unique<sql::Checkpointer>(store->writer_->connection, *store->writes_, path);
    if (!store->checkpointer_->ready()) return nullptr;
    return store;
}

SqliteStore::~SqliteStore() {
    checkpointer_.reset();  // it holds writes back between groups
    writes_.reset();
    idle_.clear();
    if (writer_) writer_->connection.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

SqliteStore::Reader::~Reader() {
    if (!db_) return;
    // Reset before the connection enters idle_, where another thread may take it at once.
    db_->resetAll();
    {
        std::lock_guard lock(store_.poolMutex_);
        store_.idle_.push_back(std::move(db_));
    }
    store_.readerFreed_.notify_one();
}

SqliteStore::Reader SqliteStore::reader() {
    {
        // Each connection keeps a page cache of its own, so their number bounds the memory reads
        // take; a read waits for one to come free (reads take microseconds).
        std::unique_lock lock(poolMutex_);
        // With maxReaders_ at 2 and both connections lent out, a third caller sleeps here until a
        // Reader is destroyed or a failed opening gives its place back.
        readerFreed_.wait(lock, [this] { return !idle_.empty() || readers_ < maxReaders_; });
        if (!idle_.empty()) {
            auto db = std::move(idle_.back());
            idle_.pop_back();
            return Reader(*this, std::move(db));
        }
        // The place is counted under the lock and the file opened outside it, so a slow open does
        // not hold up others and the limit still holds.
        ++readers_;
    }
    auto db = std::make_unique<Db>();
    if (auto error = db->connection.open(path_, false)) {
        std::fprintf(stderr, "kviz-web: cannot open a reading connection: %s\n", error->c_str());
        {
            std::lock_guard lock(poolMutex_);
            --readers_;
        }
        readerFreed_.notify_one();
        return Reader(*this, nullptr);
    }
    return Reader(*this, std::move(db));
}

std::int64_t SqliteStore::rowId(Db& db, const std::string& id) {
    auto& st = db.prepared("SELECT id FROM users WHERE player_id = ?1");
    st.bind(1, id);
    // 0 stands for no such player, as SQLite numbers these rows from 1; a failed read gives 0 as
    // well.
    return st.step() ? st.integer(0) : 0;
}

std::optional<std::vector<UserRow>> SqliteStore::userRows(sql::Statement& st) {
    std::vector<UserRow> rows;
    while (st.step()) rows.push_back({st.text(0), st.text(1), st.integer(2)});
    // Tells a read that broke off from an empty result, so a partial list is not passed on.
    if (st.failed()) return std::nullopt;
    return rows;
}

bool SqliteStore::deviceHasAccount(const std::string& deviceId) {
    auto db = reader();
    if (!db) return false;
    auto& st = db->prepared("SELECT 1 FROM users WHERE device_id = ?1");
    st.bind(1, deviceId);
    return st.step();
}

bool SqliteStore::userExists(const std::string& id) {
    auto db = reader();
    return db && rowId(*db, id) != 0;
}

CreateResult SqliteStore::createAccount(const std::string& id, const std::string& name,
                                        const std::string& passwordHash, const std::string& deviceId,
                                        std::int64_t now) {
    CreateResult result = CreateResult::Failed;
    bool kept = commitWith([&](Db& db) {
        // Both checks come before the insert to give the reason; the UNIQUE rules on player_id and
        // device_id alone would only make it fail.
        if (rowId(db, id) != 0) {
            result = CreateResult::NameTaken;
            return false;
        }
        auto& device = db.prepared("SELECT 1 FROM users WHERE device_id = ?1");
        device.bind(1, deviceId);
        if (device.step()) {
            result = CreateResult::DeviceUsed;
            return false;
        }
        auto& insert = db.prepared(
            "INSERT INTO users(player_id, name, social, password_hash, device_id, created_at) "
            "VALUES (?1, ?2, 0, ?3, ?4, ?5)");
        insert.bind(1, id).bind(2, name).bind(3, passwordHash).bind(4, deviceId).bind(5, now);
        if (!insert.run()) return false;
        result = CreateResult::Ok;
        return true;
    });
    // The insert ran but was not kept, so the Ok set in the callback no longer holds.
    if (result == CreateResult::Ok && !kept) return CreateResult::Failed;
    return result;
}

std::optional<Account> SqliteStore::account(const std::string& id) {
    auto db = reader();
    if (!db) return std::nullopt;
    // An account created by socialAccount() has no password hash; coalesce turns that NULL into an
    // empty string.
    auto& st = db->prepared(
        "SELECT name, social, coalesce(password_hash, ''), level, xp, avatar FROM users WHERE player_id = "
        "?1");
    st.bind(1, id);
    if (!st.step()) return std::nullopt;
    return Account{st.text(0), st.integer(1) != 0, st.text(2), st.integer(3), st.integer(4), st.integer(5)};
}

std::optional<Account> SqliteStore::socialAccount(const std::string& id, const std::string& name,
                                                  std::int64_t now) {
    std::optional<Account> result;
    bool kept = commitWith([&](Db& db) {
        auto& find = db.prepared("SELECT social, level, xp, avatar FROM users WHERE player_id = ?1");
        find.bind(1, id);
        if (find.step()) {
            // An id that belongs to a password account is not taken over by a social login: the
            // caller gets nullopt.
            if (find.integer(0) == 0) return false;
            Account found{name, true, "", find.integer(1), find.integer(2), find.integer(3)};
            // The network's first name may change between logins; keep the latest.
            auto& rename = db.prepared("UPDATE users SET name = ?2 WHERE player_id = ?1");
            rename.bind(1, id).bind(2, name);
            if (!rename.run()) return false;
            result = found;
            return true;
        }
        auto& insert =
            db.prepared("INSERT INTO users(player_id, name, social, created_at) VALUES (?1, ?2, 1, ?3)");
        insert.bind(1, id).bind(2, name).bind(3, now);
        if (!insert.run()) return false;
        // Level 1, xp 0 and avatar 0 repeat the column defaults of the users table and have to
        // change with them.
        result = Account{name, true, "", 1, 0, 0};
        return true;
    });
    if (!kept) return std::nullopt;
    return result;
}

bool SqliteStore::setAvatar(const std::string& id, std::int64_t avatar) {
    return commitWith([&](Db& db) {
        auto& st = db.prepared("UPDATE users SET avatar = ?2 WHERE player_id = ?1");
        st.bind(1, id).bind(2, avatar);
        // An UPDATE for an unknown id succeeds with no row changed, so the count decides. SQLite
        // counts matched rows, so setting the same avatar again still counts as 1.
        return st.run() && sqlite3_changes(db.connection.handle()) == 1;
    });
}

std::optional<std::int64_t> SqliteStore::countWord(char kind, const std::string& word, std::int64_t now) {
    std::int64_t count = 0;
    bool kept = commitWith([&](Db& db) {
        // The first report of a word inserts count 1 with both times set to now; a second makes it
        // 2, moves last_at and leaves first_at.
        auto& st = db.prepared(
            "INSERT INTO word_reports(kind, word, count, first_at, last_at) VALUES (?1, ?2, 1, ?3, ?3) "
            "ON CONFLICT(kind, word) DO UPDATE SET count = count + 1, last_at = excluded.last_at "
            "RETURNING count");
        st.bind(1, std::string_view(&kind, 1)).bind(2, word).bind(3, now);
        if (!st.step()) return false;
        // Read while the row is current; run() then steps the statement to its end and catches a
        // late error.
        count = st.integer(0);
        return st.run();
    });
    if (!kept) return std::nullopt;
    return count;
}

}  // namespace web
