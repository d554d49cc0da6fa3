/*
 * Runs one shared contract against the in-memory and the SQLite settings stores, then tests what
 * concerns the file alone: reopening, a killed process, damaged files and an unusable folder.
 * Opening returns a store, an error text and, when a damaged file was moved out of the way, its
 * new path. Most tests close one store by leaving a scope and open another on the same folder, so
 * the second sees what is on disk. The last test swaps the process-wide store and puts a fresh one
 * back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "platform/settings/memory_settings_store.hpp"
#include "platform/settings/sqlite_settings_store.hpp"
#include "tests/platform/temp_dir.hpp"

namespace fs = std::filesystem;
using platform::MemorySettingsStore;
using platform::SettingsStore;
using platform::SqliteSettingsStore;
using test_support::readFile;
using test_support::TempDir;

namespace {

// Expects a healthy open with no file set aside. The checks do not end the test, so the returned
// pointer can be null after a failure.
std::unique_ptr<SqliteSettingsStore> openOk(const std::string& dir) {
    auto opened = SqliteSettingsStore::open(dir);
    EXPECT_TRUE(opened.store) << opened.error;
    EXPECT_FALSE(opened.setAside);
    return std::move(opened.store);
}

// The contract every store keeps, run against both implementations.
void checkContract(SettingsStore& s) {
    // The store handed in must be empty, as these first checks expect the caller's defaults.
    EXPECT_FALSE(s.has("muzika"));
    EXPECT_EQ(s.getInt("muzika", 1), 1);
    EXPECT_EQ(s.getString("GostIme", "x"), "x");

    s.setInt("muzika", 0);
    s.setString("GostIme", "Đuro Čačić");
    s.setString("empty", "");
    // Both ends of the 32-bit range have to come back unchanged.
    s.setInt("min", INT32_MIN);
    s.setInt("max", INT32_MAX);
    EXPECT_TRUE(s.has("muzika"));
    EXPECT_EQ(s.getInt("muzika", 1), 0);
    EXPECT_EQ(s.getString("GostIme"), "Đuro Čačić");
    EXPECT_TRUE(s.has("empty"));
    // A stored empty string counts as a value, so the default is not used.
    EXPECT_EQ(s.getString("empty", "default"), "");
    EXPECT_EQ(s.getInt("min"), INT32_MIN);
    EXPECT_EQ(s.getInt("max"), INT32_MAX);

    // A key read as the other type gives the default.
    EXPECT_EQ(s.getString("muzika", "none"), "none");
    EXPECT_EQ(s.getInt("GostIme", 7), 7);

    // Setting replaces the value and may change its type.
    s.setString("muzika", "1");
    EXPECT_EQ(s.getString("muzika"), "1");
    // The text "1" is not converted to a number; the stored type decides.
    EXPECT_EQ(s.getInt("muzika", -1), -1);

    s.deleteKey("muzika");
    EXPECT_FALSE(s.has("muzika"));
    // Deleting a key that was not set does nothing and is no error.
    s.deleteKey("never-there");
    // save() gives something true on failure, so false means success here and in the tests below.
    EXPECT_FALSE(s.save());
}

}  // namespace

TEST(SettingsStore, MemoryStoreKeepsTheContract) {
    MemorySettingsStore s;
    checkContract(s);
    // The contract calls save() once, and the memory store counts it.
    EXPECT_EQ(s.saveCount(), 1);
}

TEST(SettingsStore, FileStoreKeepsTheContract) {
    TempDir dir;
    // Opening has to create both levels of folders itself.
    auto s = openOk((dir / "nested/data").string());
    ASSERT_TRUE(s);
    checkContract(*s);
    EXPECT_TRUE(fs::exists(dir.path() / "nested/data" / SqliteSettingsStore::kFileName));
}

TEST(SettingsStore, ValuesReadBackAfterReopening) {
    TempDir dir;
    // Quotes, SQL text, control characters and a four-byte UTF-8 sequence would break or alter a
    // statement built by joining strings.
    const std::string weird = "a'b\"c; DROP TABLE settings; --\n\t\xF0\x9F\x98\x80";
    {
        auto s = openOk(dir.str());
        s->setString("IgracIme", weird);
        s->setString("key with ' quote", "v");
        s->setInt("ocjena_brojIgara", 31);
        s->setInt("gone", 5);
        s->deleteKey("gone");
        ASSERT_FALSE(s->save());
    }
    auto s = openOk(dir.str());
    EXPECT_EQ(s->getString("IgracIme"), weird);
    EXPECT_EQ(s->getString("key with ' quote"), "v");
    EXPECT_EQ(s->getInt("ocjena_brojIgara"), 31);
    EXPECT_FALSE(s->has("gone"));
}

// The child writes and is killed without any chance to clean up; the parent then reopens.
TEST(SettingsStore, SurvivesAKilledProcess) {
    struct Case {
        const char* name;
        bool saveBeforeKill;
    };
    // The second case shows that a set value outlives the process even without save(). A kill
    // loses the process's memory but not what the kernel already holds, so this says nothing about
    // a power cut.
    for (const Case& c : {Case{"saved", true}, Case{"written only", false}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {  // an earlier value that the child overwrites
            // This store is closed before the fork, since an SQLite connection must not be carried
            // into a child process.
            auto s = openOk(dir.str());
            s->setString("IgracIme", "old");
            ASSERT_FALSE(s->save());
        }
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto opened = SqliteSettingsStore::open(dir.str());
            // The child leaves through _exit, which skips destructors and exit handlers, so it
            // cannot run the parent's test reporting. The codes 3, 4 and 5 tell which step failed.
            if (!opened.store) _exit(3);
            opened.store->setString("IgracIme", "Mirza");
            opened.store->setInt("automatskoLogovanjeNovo", 2);
            if (c.saveBeforeKill && opened.store->save()) _exit(4);
            // SIGKILL cannot be caught, so no cleanup code runs; the next line is reached just
            // when raise itself fails.
            raise(SIGKILL);
            _exit(5);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Separates a child that died from the signal from one that gave up early with an exit
        // code.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
        ASSERT_EQ(WTERMSIG(status), SIGKILL);

        auto s = openOk(dir.str());
        EXPECT_EQ(s->getString("IgracIme"), "Mirza");
        EXPECT_EQ(s->getInt("automatskoLogovanjeNovo"), 2);
    }
}

TEST(SettingsStore, DamagedFileIsSetAsideNotEmptied) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& p) {
             std::ofstream(p, std::ios::binary | std::ios::trunc)
                 << "this is not a database at all, " << std::string(5000, 'x');
         }},
        {"truncated database",
         [](const fs::path& p) {
             std::string bytes = readFile(p);
             // An SQLite file starts with a 100 byte header, so this leaves the header and cuts
             // off the tables.
             std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes.substr(0, 100);
         }},
        {"a database with another table layout",
         [](const fs::path& p) {
             // The old file has to go first, or CREATE TABLE would fail on the existing table. The
             // result is a valid database whose columns do not fit the store.
             fs::remove(p);
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(p.string().c_str(), &db), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings(x INTEGER); INSERT INTO settings VALUES(1);",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::path file = dir.path() / SqliteSettingsStore::kFileName;
        {
            auto s = openOk(dir.str());
            s->setString("IgracSifra", "enciphered");
            ASSERT_FALSE(s->save());
        }
        c.damage(file);
        // Taken after the damage and before the open, to compare with the file that was set aside.
        const std::string damagedBytes = readFile(file);

        auto opened = SqliteSettingsStore::open(dir.str());
        ASSERT_TRUE(opened.store) << opened.error;
        ASSERT_TRUE(opened.setAside) << "damage was not reported";
        EXPECT_NE(*opened.setAside, file.string());
        EXPECT_NE(opened.setAside->find(".damaged-"), std::string::npos);
        // Comparing with == inside EXPECT_TRUE keeps a failure message from printing the whole
        // contents.
        EXPECT_TRUE(readFile(*opened.setAside) == damagedBytes) << "the damaged file must be kept as it was";

        // The fresh store works and persists.
        EXPECT_FALSE(opened.store->has("IgracSifra"));
        opened.store->setInt("muzika", 1);
        ASSERT_FALSE(opened.store->save());
        // Closes the fresh store, so that openOk reads from disk and also confirms that the new
        // file is not set aside in turn.
        opened.store.reset();
        auto again = openOk(dir.str());
        EXPECT_EQ(again->getInt("muzika"), 1);
    }
}

TEST(SettingsStore, SecondDamageGetsItsOwnName) {
    TempDir dir;
    fs::path file = dir.path() / SqliteSettingsStore::kFileName;
    std::string first, second;
    // Both rounds run within moments of each other, so a name built from a coarse clock alone
    // would collide and the first file would be lost.
    for (std::string* moved : {&first, &second}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << "junk " << moved;
        auto opened = SqliteSettingsStore::open(dir.str());
        ASSERT_TRUE(opened.store && opened.setAside) << opened.error;
        *moved = *opened.setAside;
    }
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
}

TEST(SettingsStore, UnusableFolderIsAnErrorNotACrash) {
    TempDir dir;
    fs::path blocker = dir.path() / "file";
    std::ofstream(blocker) << "x";
    // The parent of the requested folder is a regular file, so the folder cannot be created.
    auto opened = SqliteSettingsStore::open((blocker / "sub").string());
    EXPECT_FALSE(opened.store);
    EXPECT_FALSE(opened.error.empty());
}

TEST(SettingsStore, GlobalAccessorSwapsStores) {
    auto mine = std::make_unique<MemorySettingsStore>();
    // Ownership moves to the global accessor. This pointer stays valid until the store is replaced
    // below and must not be used after that.
    MemorySettingsStore* raw = mine.get();
    platform::setSettings(std::move(mine));
    platform::settings().setInt("efekti", 0);
    EXPECT_EQ(raw->getInt("efekti", 1), 0);
    platform::setSettings(nullptr);  // back to a fresh in-memory store
    EXPECT_FALSE(platform::settings().has("efekti"));
}
