#include "server/web/sqlite_write_queue.hpp"

#include <pthread.h>

namespace web::sql {

WriteQueue::WriteQueue(Connection& db)
    : db_(db),
      savepoint_(db.handle(), "SAVEPOINT one_write"),
      release_(db.handle(), "RELEASE one_write"),
      rollbackTo_(db.handle(), "ROLLBACK TO one_write"),
      thread_([this] { loop(); }) {
    pthread_setname_np(thread_.native_handle(), "kviz-web-write");
}

WriteQueue::~WriteQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

bool WriteQueue::run(Job job) {
    Pending pending{std::move(job)};
    std::unique_lock lock(mutex_);
    queue_.push_back(&pending);
    wake_.notify_one();
    finished_.wait(lock, [&] { return pending.done; });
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
        runGroup(group);
        {
            std::lock_guard lock(mutex_);
            for (Pending* p : group) p->done = true;
        }
        finished_.notify_all();
        group.clear();
    }
}

void WriteQueue::runGroup(std::vector<Pending*>& group) {
    std::lock_guard lock(connectionMutex_);
    if (!db_.exec("BEGIN IMMEDIATE")) {
        for (Pending* p : group) p->kept = false;
        return;
    }
    bool anyKept = false;
    for (Pending* p : group) {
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
                return;
            }
        }
        p->kept = keep;
        anyKept = anyKept || keep;
    }
    if (!anyKept) {
        db_.exec("ROLLBACK");
        return;
    }
    if (!db_.exec("COMMIT")) {
        db_.exec("ROLLBACK");
        for (Pending* p : group) p->kept = false;
    }
}

}  // namespace web::sql
