#include "server/web/sqlite_checkpointer.hpp"

#include <pthread.h>

#include <cstdio>

namespace web::sql {

Checkpointer::Checkpointer(Connection& writer, WriteQueue& writes, const std::string& path)
    : writer_(writer), writes_(writes) {
    if (auto error = own_.open(path, false)) {
        std::fprintf(stderr, "kviz-web: cannot open the checkpoint connection: %s\n", error->c_str());
        return;
    }
    writes_.exclusive([this] {
        writer_.exec("PRAGMA wal_autocheckpoint=0");
        sqlite3_wal_hook(writer_.handle(), &Checkpointer::afterCommit, this);
    });
    thread_ = std::thread([this] { loop(); });
    pthread_setname_np(thread_.native_handle(), "kviz-web-ckpt");
    ready_ = true;
}

Checkpointer::~Checkpointer() {
    if (!ready_) return;
    writes_.exclusive([this] { sqlite3_wal_hook(writer_.handle(), nullptr, nullptr); });
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

int Checkpointer::afterCommit(void* self, sqlite3*, const char*, int pages) {
    auto* c = static_cast<Checkpointer*>(self);
    if (pages >= kPages) {
        std::lock_guard lock(c->mutex_);
        c->due_ = true;
        c->wake_.notify_one();
    }
    return SQLITE_OK;
}

void Checkpointer::loop() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || due_; });
            if (stopping_) return;
            due_ = false;
        }
        // Passive: copies what no reader still needs and never blocks readers. Each pass copies
        // what the writer added during the one before; only a rest under kPages is copied with
        // the writes held back.
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            int left = uncopiedAfterCheckpoint();
            if (left <= 0) break;
            if (left <= kPages) {
                writes_.exclusive([this] { uncopiedAfterCheckpoint(); });
                break;
            }
        }
    }
}

int Checkpointer::uncopiedAfterCheckpoint() {
    int logFrames = 0, copiedFrames = 0;
    if (sqlite3_wal_checkpoint_v2(own_.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                  &copiedFrames) != SQLITE_OK)
        return -1;
    return logFrames - copiedFrames;
}

}  // namespace web::sql
