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
// Under steady writes a checkpoint that runs beside the writer never catches up, and SQLite only
// starts the log over once all of it is copied: the log would grow without end (by about 100 MB/s
// at 10,000 reports/s), each commit appending to fresh file blocks and each sync writing the file
// system's journal as well. So once a checkpoint beside the writer is done, what was committed
// meanwhile is copied with the writes held back between two groups, and the next commit starts
// the log over.
class Checkpointer {
public:
    static constexpr int kPages = 1000;  // SQLite's own default threshold

    // `writes` runs the groups on `writer`; the checkpointer must go before it.
    Checkpointer(Connection& writer, WriteQueue& writes, const std::string& path);
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    bool ready() const { return ready_; }

private:
    static int afterCommit(void* self, sqlite3* db, const char* name, int pages);
    void loop();
    // One passive checkpoint: the log's frames it left uncopied, or -1 when it failed.
    int uncopiedAfterCheckpoint();
    static constexpr int kMaxPasses = 8;

    Connection& writer_;
    WriteQueue& writes_;
    Connection own_;
    bool ready_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace web::sql
