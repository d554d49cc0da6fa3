// The write-ahead log under writes that never pause: it must be started over, not grow without end.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "server/web/sqlite_checkpointer.hpp"
#include "server/web/sqlite_write_queue.hpp"
#include "tests/platform/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace web::sql;

TEST(WebCheckpoint, TheLogStaysNearItsRestartLengthUnderSteadyWrites) {
    test_support::TempDir dir("kviz-web-checkpoint");
    std::string path = (dir / "log.sqlite").string();
    Connection db;
    ASSERT_FALSE(db.open(path, true).has_value());
    ASSERT_TRUE(db.exec("CREATE TABLE rows (id INTEGER PRIMARY KEY, bytes BLOB NOT NULL)"));
    constexpr int kRestartFrames = 256;  // 1 MB of log
    constexpr int kWriters = 8, kWritesEach = 800;
    {
        WriteQueue writes(db, path);
        Checkpointer checkpointer(db, writes, path, kRestartFrames);
        ASSERT_TRUE(checkpointer.ready());
        Statement insert(db.handle(), "INSERT INTO rows(bytes) VALUES (randomblob(4000))");
        std::atomic<int> refused{0};
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w)
            writers.emplace_back([&] {
                for (int i = 0; i < kWritesEach; ++i)
                    if (!writes.run([&] { return insert.reset().run(); })) ++refused;
            });
        for (auto& t : writers) t.join();
        EXPECT_EQ(refused.load(), 0);
    }
    // Every row is a page of log at least: 25.6 MB written in all, against a log started over
    // every 1 MB (about 1.2 MB here). Before, each checkpoint copied it all and the log still
    // grew, to 15–34 MB.
    auto logBytes = fs::file_size(path + "-wal");
    EXPECT_LT(logBytes, 6u * 1024 * 1024) << logBytes;
    Statement count(db.handle(), "SELECT count(*) FROM rows");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.integer(0), kWriters * kWritesEach);
}

}  // namespace
