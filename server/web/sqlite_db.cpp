/*
 * Wraps SQLite statements, connections and transactions so that destructors release them and
 * errors come back as flags or text. A statement goes through reset(), bind() and then step() or
 * run(); a failure sets failed_, which stops further steps until the next reset(). Connections are
 * opened without SQLite's own mutex, so a connection and its statements must not be used by two
 * threads at once.
 */
#include "server/web/sqlite_db.hpp"

#include <cstdio>

namespace web::sql {

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_,
                           nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "kviz-web: cannot prepare statement: %s\n", sqlite3_errmsg(db));
        stmt_ = nullptr;
    }
}

Statement::~Statement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), failed_(other.failed_) {
    other.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        if (stmt_) sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = other.stmt_;
        failed_ = other.failed_;
        other.stmt_ = nullptr;
    }
    return *this;
}

Statement& Statement::reset() {
    // A statement that could not be prepared starts out failed, so bind and step calls can be
    // chained after it without a check.
    failed_ = stmt_ == nullptr;
    if (stmt_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (stmt_ && sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) failed_ = true;
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may go away before step().
    if (stmt_ && sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                                   SQLITE_TRANSIENT) != SQLITE_OK)
        failed_ = true;
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (stmt_ && sqlite3_bind_null(stmt_, index) != SQLITE_OK) failed_ = true;
    return *this;
}

bool Statement::step() {
    // A failed bind ends here, so the SQL does not run with a parameter left unset.
    if (!stmt_ || failed_) {
        failed_ = true;
        return false;
    }
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        failed_ = true;
        std::fprintf(stderr, "kviz-web: statement failed: %s\n", sqlite3_errmsg(db_));
    }
    return false;
}

bool Statement::run() {
    while (step()) {
    }
    return !failed_;
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string Statement::text(int column) const {
    // The text is fetched before its length because the fetch may convert the value and change its
    // byte count. A NULL column comes back as an empty string; isNull() tells the two apart.
    const unsigned char* p = sqlite3_column_text(stmt_, column);
    if (!p) return {};
    return std::string(reinterpret_cast<const char*>(p),
                       static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

Connection::~Connection() {
    if (db_) sqlite3_close_v2(db_);
}

std::optional<std::string> Connection::open(const std::string& path, bool create) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; the message belongs to it
        // and is copied before the close.
        std::string error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
        return error;
    }
    sqlite3_busy_timeout(db_, 10000);
    sqlite3_extended_result_codes(db_, 1);
    // FULL: a commit is on disk before the reply goes out, even across a power cut.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") ||
        !exec("PRAGMA foreign_keys=ON") || !exec("PRAGMA temp_store=MEMORY"))
        return lastError();
    return std::nullopt;
}

bool Connection::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "kviz-web: %s\n", error ? error : "sqlite error");
        sqlite3_free(error);
        return false;
    }
    return true;
}

std::string Connection::lastError() const {
    return db_ ? sqlite3_errmsg(db_) : "not open";
}

Transaction::Transaction(Connection& db) : db_(db) {
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
    // halfway through the work.
    begun_ = db_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (begun_ && !done_) db_.exec("ROLLBACK");
}

bool Transaction::commit() {
    if (!begun_ || done_) return false;
    // If COMMIT fails, done_ stays false and the destructor rolls back.
    done_ = db_.exec("COMMIT");
    return done_;
}

}  // namespace web::sql
