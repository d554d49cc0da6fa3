#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/web/sqlite_checkpointer.hpp"
#include "server/web/sqlite_db.hpp"
#include "server/web/sqlite_write_queue.hpp"
#include "server/web/statistics_cache.hpp"
#include "server/web/store.hpp"

namespace web {

// The store on one SQLite file: one writing connection whose writes are committed in groups (SQLite
// writes one at a time anyway, and one disk sync then serves many requests), and a bounded pool of
// reading connections, which WAL lets run beside the writer.
class SqliteStore final : public Store {
public:
    // Opens the file, creating and migrating the schema; nullptr (with a log line) on failure.
    static constexpr std::size_t kDefaultReaders = 32;

    static std::unique_ptr<SqliteStore> open(const std::string& path,
                                             std::size_t maxReaders = kDefaultReaders);
    ~SqliteStore() override;

    bool deviceHasAccount(const std::string& deviceId) override;
    bool userExists(const std::string& id) override;
    CreateResult createAccount(const std::string& id, const std::string& name,
                               const std::string& passwordHash, const std::string& deviceId,
                               std::int64_t now) override;
    std::optional<Account> account(const std::string& id) override;
    std::optional<Account> socialAccount(const std::string& id, const std::string& name,
                                         std::int64_t now) override;
    bool setAvatar(const std::string& id, std::int64_t avatar) override;

    bool reportStart(const std::string& id, char kind, std::int64_t now) override;
    bool reportSeriesEnd(const std::string& id, std::int64_t points, bool counted, const BoardKeys& keys,
                         std::int64_t now) override;
    bool reportMatchEnd(const std::string& id, std::int64_t points, Outcome outcome, bool counted,
                        std::int64_t xp, std::int64_t level, const BoardKeys& keys,
                        std::int64_t now) override;
    std::optional<Statistics> statistics(const std::string& id) override;
    std::optional<std::vector<Standing>> standings(const BoardKey& key) override;
    std::uint64_t boardsVersion() override { return boardsVersion_.load(); }

    std::optional<SearchResult> searchUsers(const std::string& me, const std::string& text,
                                            int limit) override;
    RequestResult sendRequest(const std::string& from, const std::string& to, std::int64_t dayStart,
                              int dailyLimit, std::int64_t now) override;
    std::optional<std::vector<UserRow>> incomingRequests(const std::string& me) override;
    bool acceptRequest(const std::string& me, const std::string& from, std::int64_t now) override;
    bool declineRequest(const std::string& me, const std::string& from) override;
    std::optional<std::vector<UserRow>> friends(const std::string& me) override;
    bool removeFriend(const std::string& me, const std::string& other) override;
    bool block(const std::string& me, const std::string& other, std::int64_t now) override;
    bool unblock(const std::string& me, const std::string& other) override;
    std::optional<std::vector<UserRow>> blocked(const std::string& me) override;

    std::optional<std::int64_t> countWord(char kind, const std::string& word, std::int64_t now) override;

    // For bulk loading (the benchmark seeder): the writing connection, between group commits.
    template <typename Fn>
    auto withWriter(Fn&& fn) {
        return writes_->exclusive([&] { return fn(*writer_); });
    }

    // A connection with its prepared statements, each prepared once on first use.
    class Db {
    public:
        sql::Connection connection;
        sql::Statement& prepared(const char* text);
        // Ends every statement still stepping, so no read snapshot outlives the call.
        void resetAll();

    private:
        std::unordered_map<const char*, sql::Statement> statements_;
    };

private:
    SqliteStore(std::string path, std::size_t maxReaders) : path_(std::move(path)), maxReaders_(maxReaders) {}

    // A reading connection for the length of one call.
    class Reader {
    public:
        Reader(SqliteStore& store, std::unique_ptr<Db> db) : store_(store), db_(std::move(db)) {}
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        Db* operator->() { return db_.get(); }
        Db& operator*() { return *db_; }
        explicit operator bool() const { return db_ != nullptr; }

    private:
        SqliteStore& store_;
        std::unique_ptr<Db> db_;
    };
    Reader reader();

    // Runs `job(db)` on the writing connection in the next group commit; the job returns true to
    // keep its changes. True when it did and they are committed.
    template <typename Job>
    bool commitWith(Job&& job) {
        return writes_->run([&] {
            bool keep = job(*writer_);
            writer_->resetAll();
            return keep;
        });
    }

    // Row id of a Player ID on the given connection, 0 when unknown.
    static std::int64_t rowId(Db& db, const std::string& id);
    static std::optional<std::vector<UserRow>> userRows(sql::Statement& st);
    // After a report's commit (kept) or its refusal: the caches' part; returns `kept`.
    bool reported(const std::string& id, bool kept, bool counted);

    std::string path_;
    std::size_t maxReaders_;
    std::unique_ptr<Db> writer_;
    std::unique_ptr<sql::WriteQueue> writes_;
    std::unique_ptr<sql::Checkpointer> checkpointer_;
    std::mutex poolMutex_;
    std::condition_variable readerFreed_;
    std::vector<std::unique_ptr<Db>> idle_;
    std::size_t readers_ = 0;  // open reading connections, idle or in use
    std::atomic<std::uint64_t> boardsVersion_{1};
    StatisticsCache statisticsCache_;
};

}  // namespace web
