#include "platform/device/device_id.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/settings/memory_settings_store.hpp"
#include "platform/settings/sqlite_settings_store.hpp"
#include "tests/platform/temp_dir.hpp"

using platform::deviceUniqueId;
using platform::MemorySettingsStore;
using platform::SqliteSettingsStore;
using test_support::TempDir;

namespace {

bool isHex32(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string idOfFolder(const TempDir& dir) {
    auto opened = SqliteSettingsStore::open(dir.str());
    EXPECT_TRUE(opened.store) << opened.error;
    return opened.store ? deviceUniqueId(*opened.store) : std::string();
}

}  // namespace

// Two windows on one computer, each with its own data folder, are two devices; one folder keeps
// its ID across restarts.
TEST(DeviceId, EachDataFolderIsItsOwnDeviceAndKeepsItsId) {
    TempDir first, second;
    const std::string a = idOfFolder(first);
    const std::string b = idOfFolder(second);
    EXPECT_TRUE(isHex32(a)) << a;
    EXPECT_TRUE(isHex32(b)) << b;
    EXPECT_NE(a, b) << "two data folders on one machine got one device ID";
    EXPECT_EQ(idOfFolder(first), a) << "the ID changed across a restart";
    EXPECT_EQ(idOfFolder(second), b);
}

TEST(DeviceId, MadeAtRandomOnceAndAStoredValueThatIsNoIdIsReplaced) {
    std::set<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        MemorySettingsStore settings;
        const std::string id = deviceUniqueId(settings);
        EXPECT_TRUE(isHex32(id)) << id;
        EXPECT_EQ(settings.getString(platform::kDeviceIdSettingsKey), id);
        EXPECT_EQ(deviceUniqueId(settings), id);
        EXPECT_NE(id, std::string(32, '0'));
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 8u) << "installs share IDs";

    for (const std::string& stored :
         {std::string("'; DROP TABLE x; --"), std::string("4C4C4544003510508051B7C04F473332"),
          std::string(31, 'a'), std::string()}) {
        SCOPED_TRACE(stored);
        MemorySettingsStore tampered;
        tampered.setString(platform::kDeviceIdSettingsKey, stored);
        const std::string id = deviceUniqueId(tampered);
        EXPECT_TRUE(isHex32(id)) << id;
        EXPECT_EQ(tampered.getString(platform::kDeviceIdSettingsKey), id);
    }
}
