#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace web::sql {

// One prepared statement. Values are only ever bound, never spliced into SQL text.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool valid() const { return stmt_ != nullptr; }

    // Resets the statement and clears its bindings, ready for a new use.
    Statement& reset();
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view value);
    Statement& bindNull(int index);

    // Steps once: true when a row is ready, false when done or failed (see failed()).
    bool step();
    // Steps to completion; true when the statement ran without error.
    bool run();
    bool failed() const { return failed_; }

    std::int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool failed_ = false;
};

// One database connection in WAL mode.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens (creating when asked) and applies the connection settings; the error text on failure.
    std::optional<std::string> open(const std::string& path, bool create);
    sqlite3* handle() const { return db_; }
    bool exec(const char* sql);
    std::string lastError() const;

private:
    sqlite3* db_ = nullptr;
};

// Runs BEGIN IMMEDIATE now, ROLLBACK on destruction unless commit() succeeded.
class Transaction {
public:
    explicit Transaction(Connection& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool begun() const { return begun_; }
    bool commit();

private:
    Connection& db_;
    bool begun_ = false;
    bool done_ = false;
};

}  // namespace web::sql
