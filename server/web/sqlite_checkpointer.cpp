#include "server/web/sqlite_checkpointer.hpp"

#include <pthread.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace web::sql {

Checkpointer::Checkpointer(Connection& writer, WriteQueue& writes, const std::string& path, int restartFrames)
    : writer_(writer),
      writes_(writes),
      restartFrames_(restartFrames),
      passFrames_(std::min(kPages, restartFrames)) {
    if (auto error = own_.open(path, false)) {
        std::fprintf(stderr, "kviz-web: cannot open the checkpoint connection: %s\n", error->c_str());
        return;
    }
    writes_.exclusive([this] {
        writer_.exec("PRAGMA wal_autocheckpoint=0");
        writer_.exec(("PRAGMA journal_size_limit=" + std::to_string(kLogBytesKept)).c_str());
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
    if (pages >= c->passFrames_) {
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
        // Each pass copies what the writer added during the one before.
        Pass last;
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            last = checkpoint();
            if (!last.ok || last.left <= passFrames_) break;
        }
        // Only a group that begins right after a copy with nothing left starts the log over, so
        // that copy holds the writes back. It copies what the last pass left, a few groups' worth.
        if (last.ok && last.logFrames >= restartFrames_) writes_.exclusive([this] { checkpoint(); });
    }
}

Checkpointer::Pass Checkpointer::checkpoint() {
    Pass pass;
    int copied = 0;
    pass.ok = sqlite3_wal_checkpoint_v2(own_.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &pass.logFrames,
                                        &copied) == SQLITE_OK;
    pass.left = pass.logFrames - copied;
    return pass;
}

}  // namespace web::sql
