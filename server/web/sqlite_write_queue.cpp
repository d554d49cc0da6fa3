#include "server/web/sqlite_write_queue.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace web::sql {

WriteQueue::WriteQueue(Connection& db, const std::string& path)
    : db_(db),
      walPath_(path + "-wal"),
      savepoint_(db.handle(), "SAVEPOINT one_write"),
      release_(db.handle(), "RELEASE one_write"),
      rollbackTo_(db.handle(), "ROLLBACK TO one_write") {
    // The commit itself leaves the log in the system's cache; the sync thread puts it on disk
    // before anyone is answered, while the next group already runs.
    db_.exec("PRAGMA synchronous=NORMAL");
    thread_ = std::thread([this] { loop(); });
    pthread_setname_np(thread_.native_handle(), "kviz-web-write");
    syncThread_ = std::thread([this] { syncLoop(); });
    pthread_setname_np(syncThread_.native_handle(), "kviz-web-sync");
}

WriteQueue::~WriteQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    {
        std::lock_guard lock(syncMutex_);
        syncStopping_ = true;
    }
    syncWake_.notify_one();
    syncThread_.join();
    if (walFd_ >= 0) ::close(walFd_);
    db_.exec("PRAGMA synchronous=FULL");
}

bool WriteQueue::run(Job job) {
    Pending pending{std::move(job)};
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(&pending);
    }
    wake_.notify_one();
    pending.finished.acquire();
    return pending.kept;
}

void WriteQueue::loop() {
    std::vector<Pending*> group;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            group.swap(queue_);
        }
        if (runGroup(group)) {
            {
                std::lock_guard lock(mutex_);
                unsynced_ += group.size();
            }
            {
                std::lock_guard lock(syncMutex_);
                toSync_.insert(toSync_.end(), group.begin(), group.end());
            }
            syncWake_.notify_one();
        } else {
            finish(group);
        }
        group.clear();
    }
}

void WriteQueue::syncLoop() {
    std::vector<Pending*> synced;
    for (;;) {
        {
            std::unique_lock lock(syncMutex_);
            syncWake_.wait(lock, [this] { return syncStopping_ || !toSync_.empty(); });
            if (toSync_.empty()) return;
            synced.swap(toSync_);
        }
        // One sync covers every group committed since the last one.
        if (walFd_ < 0) walFd_ = ::open(walPath_.c_str(), O_RDWR | O_CLOEXEC);
        if (walFd_ < 0 || ::fdatasync(walFd_) != 0) {
            std::fprintf(stderr, "kviz-web: cannot sync the write-ahead log %s\n", walPath_.c_str());
            for (Pending* p : synced) p->kept = false;
        }
        finish(synced);
        {
            std::lock_guard lock(mutex_);
            unsynced_ -= synced.size();
        }
        wake_.notify_one();  // the writer may be holding its group open until now
        synced.clear();
    }
}

void WriteQueue::finish(const std::vector<Pending*>& group) {
    // Each caller is woken alone; a shared wake-up would stir every waiting caller for each group.
    for (Pending* p : group) p->finished.release();
}

bool WriteQueue::takeMoreWhileSyncing(std::vector<Pending*>& group) {
    std::unique_lock lock(mutex_);
    auto until = std::chrono::steady_clock::now() + kMaxGather;
    for (;;) {
        if (!queue_.empty()) {
            group.insert(group.end(), queue_.begin(), queue_.end());
            queue_.clear();
            return true;
        }
        if (unsynced_ == 0 || stopping_ || group.size() >= kMaxGroup) return false;
        if (wake_.wait_until(lock, until) == std::cv_status::timeout && queue_.empty()) return false;
    }
}

bool WriteQueue::runGroup(std::vector<Pending*>& group) {
    std::lock_guard lock(connectionMutex_);
    if (!db_.exec("BEGIN IMMEDIATE")) {
        for (Pending* p : group) p->kept = false;
        return false;
    }
    bool anyKept = false;
    std::size_t done = 0;
    do {
        for (; done < group.size(); ++done) {
            Pending* p = group[done];
            bool keep = false;
            if (savepoint_.reset().run()) {
                try {
                    keep = p->job();
                } catch (...) {
                    keep = false;
                }
                if (!keep) rollbackTo_.reset().run();
                // A savepoint that cannot be released leaves the group in doubt: nothing is kept.
                if (!release_.reset().run()) {
                    db_.exec("ROLLBACK");
                    for (Pending* q : group) q->kept = false;
                    return false;
                }
            }
            p->kept = keep;
            anyKept = anyKept || keep;
        }
        // While the last commit is still being synced, committing now would only wait for that
        // sync: the writes arriving meanwhile join this transaction, so one commit and one sync
        // serve them all.
    } while (takeMoreWhileSyncing(group));
    if (!anyKept) {
        db_.exec("ROLLBACK");
        return false;
    }
    if (!db_.exec("COMMIT")) {
        db_.exec("ROLLBACK");
        for (Pending* p : group) p->kept = false;
        return false;
    }
    return true;
}

}  // namespace web::sql
