#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "server/web/sqlite_db.hpp"

namespace web::sql {

// Group commit: writes handed in at about the same time run one after another on the writing
// connection, inside one transaction, and that transaction is committed once for all of them.
// Each write sits in a savepoint of its own, so one that fails is undone alone. A caller is
// answered only once the write-ahead log holding its commit is synced to disk; that sync runs on a
// thread of its own, so the next group is written meanwhile.
class WriteQueue {
public:
    // A write: true keeps its changes, false undoes them.
    using Job = std::function<bool()>;

    // `path` is the database file; its write-ahead log is `path`-wal.
    WriteQueue(Connection& db, const std::string& path);
    ~WriteQueue();  // commits what is queued, then stops
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    // Runs the job in the next group and waits for its commit. True when the job kept its changes
    // and they are committed; false when it undid them or the commit failed.
    bool run(Job job);

    // Runs `fn` with the connection to itself, between groups (bulk loads, maintenance).
    template <typename Fn>
    auto exclusive(Fn&& fn) {
        std::lock_guard lock(connectionMutex_);
        return fn();
    }

private:
    struct Pending {
        explicit Pending(Job j) : job(std::move(j)) {}
        Job job;
        bool kept = false;
        std::binary_semaphore finished{0};
    };

    void loop();
    void syncLoop();
    static constexpr std::size_t kMaxGroup = 1024;
    static constexpr std::chrono::milliseconds kMaxGather{10};

    // True when the group committed changes, which then wait for the sync.
    bool runGroup(std::vector<Pending*>& group);
    // Adds the writes queued since; while none are and a sync is still running, waits for one.
    bool takeMoreWhileSyncing(std::vector<Pending*>& group);
    void finish(const std::vector<Pending*>& group);

    Connection& db_;
    std::string walPath_;
    int walFd_ = -1;
    Statement savepoint_, release_, rollbackTo_;
    std::mutex connectionMutex_;  // held while a group uses the connection
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Pending*> queue_;
    bool stopping_ = false;
    std::size_t unsynced_ = 0;  // committed writes the sync thread has not yet put on disk
    std::thread thread_;
    std::mutex syncMutex_;
    std::condition_variable syncWake_;
    std::vector<Pending*> toSync_;
    bool syncStopping_ = false;
    std::thread syncThread_;
};

}  // namespace web::sql
