// The real program: a headless kviz driven through its control protocol, as another program would
// play it. Checks that the hub scene is what the program opens, that its menu works, and that
// settings chosen in one run are there in the next.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/settings/sqlite_settings_store.hpp"
#include "tests/support/kviz_process.hpp"

namespace {

// Loopback addresses nobody listens on: the hub must cope without servers.
class Kviz : public test_support::KvizProcess {
public:
    explicit Kviz(const std::string& dataDir,
                  const std::vector<std::pair<std::string, std::string>>& env = {})
        : KvizProcess({"--headless", "--control", "--data", dataDir, "--relay", "127.0.0.1:9", "--web",
                       "http://127.0.0.1:9/"},
                      env) {}
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(KVIZ_BIN_DIR) + "/kviz"))
            GTEST_SKIP() << "kviz is not built";
        char pattern[] = "/tmp/kviz-hub-program-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
};

TEST_F(ProgramTest, TheProgramOpensTheHubAndItsMenuAnswersClicks) {
    Kviz kviz(dir);
    ASSERT_TRUE(kviz.running());
    EXPECT_EQ(kviz.command("frames 2"), "ok");
    EXPECT_EQ(kviz.command("scene"), "ok Pocetni_meni");
    EXPECT_EQ(kviz.command("text 1Igrac_Button"), "ok JEDAN IGRAČ");
    EXPECT_EQ(kviz.command("state 2Igraca_Button"), "ok active=1 interactable=0");
    EXPECT_EQ(kviz.command("state LogIn_Button"), "ok active=1 interactable=1");
    EXPECT_EQ(kviz.command("state Izlazak"), "ok active=0 interactable=0");
    EXPECT_EQ(kviz.command("back"), "ok");
    EXPECT_EQ(kviz.command("frames 1"), "ok");
    EXPECT_EQ(kviz.command("state Izlazak").rfind("ok active=1", 0), 0u);
    EXPECT_EQ(kviz.command("click IzlazakNE"), "ok");
    EXPECT_EQ(kviz.command("state Izlazak"), "ok active=0 interactable=0");
    // Logged out, the two-player button takes no click.
    EXPECT_EQ(kviz.command("click 2Igraca_Button").rfind("error", 0), 0u);
}

// The desktop's link opener, played by a small script on the PATH, with a display named so the
// program looks for it.
TEST_F(ProgramTest, StoreLinksReachTheDesktopsLinkOpener) {
    const std::string bin = dir + "/bin";
    std::filesystem::create_directories(bin);
    const std::string opened = dir + "/opened.txt";
    std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened << "'\n";
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    Kviz kviz(dir, {{"PATH", bin + ":" + (path ? path : "/usr/bin:/bin")},
                    {"DISPLAY", ":kviz-test"},
                    {"WAYLAND_DISPLAY", ""}});
    ASSERT_TRUE(kviz.running());
    EXPECT_EQ(kviz.command("frames 2"), "ok");
    EXPECT_EQ(kviz.command("click PomocButton"), "ok");
    EXPECT_EQ(kviz.command("frames 2"), "ok");
    EXPECT_EQ(kviz.command("scene"), "ok Pomoc");
    EXPECT_EQ(kviz.command("click MojeAPPBtn"), "ok");
    EXPECT_EQ(kviz.command("click OcijeniBtn"), "ok");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    auto lines = [&] {
        const std::string t = readFile(opened);
        return std::count(t.begin(), t.end(), '\n');
    };
    while (std::chrono::steady_clock::now() < deadline && lines() < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Each opener runs on its own, so the two lines may come in either order.
    const std::string got = readFile(opened);
    EXPECT_EQ(lines(), 2) << got;
    EXPECT_NE(got.find("https://play.google.com/store/apps/developer?id=Kviz\n"), std::string::npos) << got;
    EXPECT_NE(got.find("https://play.google.com/store/apps/details?id=com.kviz.igra\n"), std::string::npos)
        << got;
}

TEST_F(ProgramTest, ExitYesEndsTheHeadlessProgramAsItEndsTheWindow) {
    Kviz kviz(dir);
    ASSERT_TRUE(kviz.running());
    EXPECT_EQ(kviz.command("frames 2"), "ok");
    EXPECT_EQ(kviz.command("back"), "ok");
    EXPECT_EQ(kviz.command("frames 1"), "ok");
    EXPECT_EQ(kviz.command("click IzlazakDA"), "ok");
    kviz.command("frames 1");
    EXPECT_EQ(kviz.waitForExit(std::chrono::seconds(10)), 0);
}

TEST_F(ProgramTest, SoundSettingsChosenInOneRunHoldInTheNext) {
    {
        Kviz kviz(dir);
        ASSERT_TRUE(kviz.running());
        EXPECT_EQ(kviz.command("frames 2"), "ok");
        EXPECT_EQ(kviz.command("click MuzikaToggle"), "ok");
        EXPECT_EQ(kviz.command("click EfektiToggle"), "ok");
        EXPECT_EQ(kviz.command("frames 1"), "ok");
    }
    // What the next run starts from: the settings file the program keeps under --data.
    auto opened = platform::SqliteSettingsStore::open(dir);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.store->getInt("muzika", -1), 0);
    EXPECT_EQ(opened.store->getInt("efekti", -1), 0);
    // The configuration went in enciphered: no address or key in the clear.
    ASSERT_TRUE(opened.store->has("bazaAdresaNOVA"));
    for (const char* key : {"bazaAdresaNOVA", "bazaKey", "serverAdr", "serverPrt"}) {
        const std::string v = opened.store->getString(key);
        EXPECT_FALSE(v.empty()) << key;
        EXPECT_EQ(v.find("127.0.0.1"), std::string::npos) << key;
        EXPECT_EQ(v.find("hash"), std::string::npos) << key;
    }
}

}  // namespace
