#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "server/web/sqlite_db.hpp"

namespace web::sql {

// Group commit: writes handed in at about the same time run one after another on the writing
// connection, inside one transaction, and that transaction is committed (synced to disk) once for
// all of them. Each write sits in a savepoint of its own, so one that fails is undone alone. A
// caller is answered only after the commit that holds its write.
class WriteQueue {
public:
    // A write: true keeps its changes, false undoes them.
    using Job = std::function<bool()>;

    explicit WriteQueue(Connection& db);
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
        Job job;
        bool done = false;
        bool kept = false;
    };

    void loop();
    void runGroup(std::vector<Pending*>& group);

    Connection& db_;
    Statement savepoint_, release_, rollbackTo_;
    std::mutex connectionMutex_;  // held while a group uses the connection
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::vector<Pending*> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace web::sql
