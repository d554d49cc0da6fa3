/*
 * Checks how a device ID is derived, by writing small machine-ID files into a temporary folder and
 * passing their paths to deviceUniqueId with an in-memory settings store. A usable file gives a
 * repeatable hex ID and leaves the store empty; otherwise a random ID is made and kept in the
 * store. Comparing results across several stores shows which of the two sources an ID came from.
 */
#include "platform/device/device_id.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/settings/memory_settings_store.hpp"
#include "tests/platform/temp_dir.hpp"

namespace fs = std::filesystem;
using platform::deviceUniqueId;
using platform::MemorySettingsStore;
using test_support::TempDir;

namespace {

bool isHex32(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

TEST(DeviceId, StablePerMachineAndNotTheMachineId) {
    TempDir dir;
    const std::string a = "4c4c4544003510508051b7c04f473332";
    const std::string b = "0123456789abcdef0123456789abcdef";
    std::string fileA = dir.write("a", a + "\n");
    std::string fileB = dir.write("b", b + "\n");
    MemorySettingsStore s1, s2;
    std::string idA = deviceUniqueId(s1, fileA, "/nonexistent");
    EXPECT_TRUE(isHex32(idA)) << idA;
    EXPECT_EQ(deviceUniqueId(s2, fileA, "/nonexistent"), idA) << "same machine, same ID";
    EXPECT_NE(idA, a);
    // Not even the first eight characters of the machine ID may show up inside the result.
    EXPECT_EQ(idA.find(a.substr(0, 8)), std::string::npos);
    EXPECT_NE(deviceUniqueId(s1, fileB, "/nonexistent"), idA) << "another machine, another ID";
    EXPECT_FALSE(s1.has(platform::kDeviceIdSettingsKey)) << "nothing stored when the machine has an ID";
    // The second place is used when the first is missing.
    EXPECT_EQ(deviceUniqueId(s1, "/nonexistent", fileA), idA);
}

TEST(DeviceId, WithoutAMachineIdARandomIdIsMadeOnceAndKept) {
    TempDir dir;
    // The last entry is machine A's ID from the test above in capitals: the length is right, yet
    // it counts as unusable like the others.
    for (const std::string& content : {std::string(""), std::string("uninitialized\n"), std::string(32, '0'),
                                       std::string("XYZ"), std::string("4C4C4544003510508051B7C04F473332")}) {
        SCOPED_TRACE(content);
        std::string bad = dir.write("bad", content);
        MemorySettingsStore settings;
        std::string first = deviceUniqueId(settings, bad, "/nonexistent");
        EXPECT_TRUE(isHex32(first)) << first;
        EXPECT_EQ(settings.getString(platform::kDeviceIdSettingsKey), first);
        EXPECT_EQ(deviceUniqueId(settings, bad, "/nonexistent"), first);

        // A fresh store with the same bad file must give a different ID, so the result cannot be
        // computed from the file's content.
        MemorySettingsStore otherInstall;
        EXPECT_NE(deviceUniqueId(otherInstall, bad, "/nonexistent"), first);
    }
    // A stored value that is not an ID of ours is replaced.
    MemorySettingsStore tampered;
    tampered.setString(platform::kDeviceIdSettingsKey, "'; DROP TABLE x; --");
    EXPECT_TRUE(isHex32(deviceUniqueId(tampered, "/nonexistent", "/nonexistent")));
}
