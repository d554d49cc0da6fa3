#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "server/web/sqlite_db.hpp"
#include "server/web/sqlite_write_queue.hpp"

namespace web::sql {

// Copies the write-ahead log back into the database file on a connection and thread of its own,
// so no commit waits for that copy. The writer's own automatic checkpoints are turned off.
// SQLite starts the log over only when a write transaction begins while all of the log is copied;
// under steady writes the next group begins a moment after the last commit, so a checkpoint
// beside the writer never sees that, however fast it copies, and the log grew without end (over
// 1 GB in 10 s at 11,000 reports/s), each commit appending to fresh file blocks. So once the log
// holds kRestartFrames, what was committed since the last pass is copied with the writes held
// back between two groups, and the next group writes the log from its start again. The file is
// cut back to kLogBytesKept after such a start, so a burst does not leave it large.
class Checkpointer {
public:
    static constexpr int kPages = 1000;          // SQLite's own default threshold
    static constexpr int kRestartFrames = 4096;  // about 16 MB of log
    static constexpr long long kLogBytesKept = 64LL * 1024 * 1024;

    // `writes` runs the groups on `writer`; the checkpointer must go before it. `restartFrames`
    // is the log's length, in frames, past which it is started over.
    Checkpointer(Connection& writer, WriteQueue& writes, const std::string& path,
                 int restartFrames = kRestartFrames);
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    bool ready() const { return ready_; }

private:
    static int afterCommit(void* self, sqlite3* db, const char* name, int pages);
    void loop();
    struct Pass {
        bool ok = false;
        int logFrames = 0;  // frames in the log
        int left = 0;       // of those, the frames not yet copied
    };
    // One passive checkpoint: copies what no reader still needs and never blocks readers.
    Pass checkpoint();
    static constexpr int kMaxPasses = 8;

    Connection& writer_;
    WriteQueue& writes_;
    Connection own_;
    int restartFrames_;
    int passFrames_;  // a log this long wakes the checkpointer, and a pass that leaves less ends
    bool ready_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace web::sql
