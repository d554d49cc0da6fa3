/*
 * Checks how the engine looks up asset files by relative name, through a list of folders searched
 * in order and an in-memory override placed before them. The fixture builds a temporary tree with
 * a generated and a source folder and points the engine at both. Since the folder list is global
 * to the engine, it is saved before a test and put back after it.
 */
#include <filesystem>
#include <fstream>

#include "engine_fixture.hpp"
#include "tests/platform/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = engine::assetFolders();
        fs::create_directories(root_ / "generated" / "banks");
        fs::create_directories(root_ / "source" / "banks");
        fs::create_directories(root_ / "source" / "scenes");
        engine::setAssetFolders({(root_ / "generated").string(), (root_ / "source").string()});
    }
    void TearDown() override { engine::setAssetFolders(saved_); }
    // The parent folder must already exist, because an ofstream creates no directories and would
    // fail here silently.
    void write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }

    test_support::TempDir root_{"kviz-assets"};

private:
    std::vector<std::string> saved_;
};

TEST_F(ResourcesTest, TheFirstFolderHoldingTheFileWins) {
    write("generated/banks/s.txt", "enciphered");
    write("source/banks/s.txt", "plain");
    write("source/banks/k.txt", "plain k");
    EXPECT_EQ(engine::readAsset("banks/s.txt"), "enciphered");
    EXPECT_EQ(engine::readAsset("banks/k.txt"), "plain k");
    EXPECT_EQ(engine::readAsset("banks/p.txt"), std::nullopt);
    // With source now searched first, the same name gives the other file's text.
    engine::addAssetFolderFront((root_ / "source").string());
    EXPECT_EQ(engine::readAsset("banks/s.txt"), "plain");
}

TEST_F(ResourcesTest, TextAssetsTryTheNameThenTxtThenJson) {
    write("source/banks/a", "bare");
    write("source/banks/a.txt", "txt");
    write("source/banks/p.txt", "p txt");
    write("source/banks/p.json", "p json");
    write("source/scenes/X.json", "{}");
    EXPECT_EQ(engine::textAsset("banks/a"), "bare");
    EXPECT_EQ(engine::textAsset("banks/p"), "p txt");
    EXPECT_EQ(engine::textAsset("scenes/X"), "{}");
    EXPECT_EQ(engine::textAsset("banks/none"), std::nullopt);
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetFoldersAreRefused) {
    write("source/banks/s.txt", "x");
    write("secret.txt", "outside");
    // From either folder both relative paths lead to the secret.txt in the temporary root, which
    // exists, so a nullopt here comes from the path check and not from an absent file.
    for (const std::string& bad : std::vector<std::string>{"../secret.txt", "banks/../../secret.txt",
                                                           (root_ / "secret.txt").string(), ""}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(engine::assetPath(bad), std::nullopt);
        EXPECT_EQ(engine::readAsset(bad), std::nullopt);
    }
    EXPECT_NE(engine::assetPath("banks/s.txt"), std::nullopt);
}

TEST_F(ResourcesTest, AnOverrideInMemoryComesBeforeEveryFolder) {
    write("generated/banks/s.txt", "from a file");
    engine::setAssetOverride("banks/s.txt", "from memory");
    EXPECT_EQ(engine::readAsset("banks/s.txt"), "from memory");
    EXPECT_EQ(engine::textAsset("banks/s"), "from memory");
    // A nullopt removes the override, and the lookup falls through to the folders again.
    engine::setAssetOverride("banks/s.txt", std::nullopt);
    EXPECT_EQ(engine::readAsset("banks/s.txt"), "from a file");
}

TEST(ResourcesDefaults, TheBuildsAssetsComeBeforeTheSourceTree) {
    auto folders = engine::defaultAssetFolders();
    // Only the last two places are checked, so other folders may stand before them.
    ASSERT_GE(folders.size(), 2u);
    EXPECT_NE(folders[folders.size() - 2].find("assets"), std::string::npos);
    EXPECT_TRUE(fs::equivalent(folders.back(), KVIZ_ASSETS_DIR));
}

}  // namespace
