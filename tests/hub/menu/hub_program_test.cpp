// The real program: a headless kviz driven through its control protocol, as another program would
// play it. Checks that the hub scene is what the program opens, that its menu works, and that
// settings chosen in one run are there in the next.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/settings/sqlite_settings_store.hpp"

namespace {

class Kviz {
public:
    explicit Kviz(const std::string& dataDir) {
        const std::string bin = std::string(KVIZ_BIN_DIR) + "/kviz";
        if (!std::filesystem::exists(bin)) return;
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            close(in[1]);
            close(out[0]);
            // Loopback addresses nobody listens on: the hub must cope without servers.
            execl(bin.c_str(), bin.c_str(), "--headless", "--control", "--data", dataDir.c_str(), "--relay",
                  "127.0.0.1:9", "--web", "http://127.0.0.1:9/", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~Kviz() {
        if (pid_ <= 0) return;
        send("quit");
        close(to_);
        int status = 0;
        for (int i = 0; i < 500 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(10'000);
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        close(from_);
    }
    bool running() const { return pid_ > 0; }

    // One command, one reply line ("" when none came in time).
    std::string send(const std::string& command) {
        const std::string line = command + "\n";
        if (write(to_, line.data(), line.size()) < 0) return "";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string reply = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return reply;
            }
            pollfd p{from_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char buf[512];
            const ssize_t n = read(from_, buf, sizeof buf);
            if (n <= 0) return "";
            buffer_.append(buf, static_cast<std::size_t>(n));
        }
        return "";
    }

private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string buffer_;
};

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
    EXPECT_EQ(kviz.send("frames 2"), "ok");
    EXPECT_EQ(kviz.send("scene"), "ok Pocetni_meni");
    EXPECT_EQ(kviz.send("text 1Igrac_Button"), "ok JEDAN IGRAČ");
    EXPECT_EQ(kviz.send("state 2Igraca_Button"), "ok active=1 interactable=0");
    EXPECT_EQ(kviz.send("state LogIn_Button"), "ok active=1 interactable=1");
    EXPECT_EQ(kviz.send("state Izlazak"), "ok active=0 interactable=0");
    EXPECT_EQ(kviz.send("back"), "ok");
    EXPECT_EQ(kviz.send("frames 1"), "ok");
    EXPECT_EQ(kviz.send("state Izlazak").rfind("ok active=1", 0), 0u);
    EXPECT_EQ(kviz.send("click IzlazakNE"), "ok");
    EXPECT_EQ(kviz.send("state Izlazak"), "ok active=0 interactable=0");
    // Logged out, the two-player button takes no click.
    EXPECT_EQ(kviz.send("click 2Igraca_Button").rfind("error", 0), 0u);
}

TEST_F(ProgramTest, SoundSettingsChosenInOneRunHoldInTheNext) {
    {
        Kviz kviz(dir);
        ASSERT_TRUE(kviz.running());
        EXPECT_EQ(kviz.send("frames 2"), "ok");
        EXPECT_EQ(kviz.send("click MuzikaToggle"), "ok");
        EXPECT_EQ(kviz.send("click EfektiToggle"), "ok");
        EXPECT_EQ(kviz.send("frames 1"), "ok");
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
