#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "server/web/sqlite_db.hpp"

namespace web::sql {

// Copies the write-ahead log back into the database file on a connection and thread of its own,
// so no commit waits for that copy. The writer's own automatic checkpoints are turned off.
class Checkpointer {
public:
    static constexpr int kPages = 1000;  // SQLite's own default threshold

    Checkpointer(Connection& writer, const std::string& path);
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    bool ready() const { return ready_; }

private:
    static int afterCommit(void* self, sqlite3* db, const char* name, int pages);
    void loop();

    Connection& writer_;
    Connection own_;
    bool ready_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace web::sql
