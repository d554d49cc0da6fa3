/*
 * Checks how app ids, a maker's name and raw links become web addresses, and how those are handed
 * to a configurable opener program. The store functions share process-wide state: the opener, the
 * configured ids, the last address and a count of opens. Each test therefore starts from reset(),
 * and nothing is launched until an opener is set. An open returns the address on success or an
 * error text.
 */
#include "platform/store/store_links.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace fs = std::filesystem;
namespace store = platform::store;
using namespace std::chrono_literals;

namespace {

class StoreLinks : public ::testing::Test {
protected:
    void SetUp() override {
        store::reset();
        // This program ignores its arguments and exits with success, so opens count as successful.
        store::setOpener({"true"});  // an opener that opens nothing: never a browser from a test
        store::configure({"com.kviz.igra", "Kviz Studio", "com.kviz.drugaigra"});
    }
    void TearDown() override { store::reset(); }
};

}  // namespace

// Stands outside the fixture because SetUp would install an opener.
TEST(StoreLinksDefaults, WithoutAnOpenerNothingIsStartedAndTheOpenFails) {
    store::reset();
    EXPECT_TRUE(store::opener().empty());
    store::configure({"com.kviz.igra", "", ""});
    const auto r = store::openAppPage();
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("no program"), std::string::npos) << r.error();
    // The address is recorded even though the open failed, so a caller can still show it.
    EXPECT_EQ(store::lastOpened(), "https://play.google.com/store/apps/details?id=com.kviz.igra");
    store::reset();
    EXPECT_EQ(store::lastOpened(), "");
    EXPECT_EQ(store::openCount(), 0);
}

TEST_F(StoreLinks, IdentifiersBecomeStoreWebPages) {
    struct Case {
        const char* name;
        // The three functions share one signature, so a plain function pointer can hold each of
        // them.
        platform::Result<std::string> (*open)();
        std::string url;
    };
    const Case cases[] = {
        {"own app", store::openAppPage, "https://play.google.com/store/apps/details?id=com.kviz.igra"},
        {"promoted app", store::openPromotedApp,
         "https://play.google.com/store/apps/details?id=com.kviz.drugaigra"},
        {"maker's apps", store::openDeveloperPage,
         "https://play.google.com/store/apps/developer?id=Kviz%20Studio"},
    };
    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = c.open();
        ASSERT_TRUE(r) << r.error();
        EXPECT_EQ(*r, c.url);
        EXPECT_EQ(store::lastOpened(), c.url);
        // Each successful open adds exactly one to the count.
        EXPECT_EQ(store::openCount(), ++count);
    }
}

TEST_F(StoreLinks, LinksAreCheckedBeforeOpening) {
    struct Case {
        std::string link;
        std::string opened;  // "" when refused
    };
    // A market link is rewritten to its web page, and plain http and https links pass as they are.
    // Other schemes, an option-like word, spaces, line breaks, shell characters in an app id and
    // an empty id are refused.
    const Case cases[] = {
        {"market://details?id=com.kviz.igra", "https://play.google.com/store/apps/details?id=com.kviz.igra"},
        {"https://play.google.com/store/apps/details?id=com.kviz.igra",
         "https://play.google.com/store/apps/details?id=com.kviz.igra"},
        {"http://127.0.0.1:7480/app", "http://127.0.0.1:7480/app"},
        {"market://details?id=com.kviz.igra&x=$(reboot)", ""},
        {"market://details?id=", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"--help", ""},
        {"https://example.org/a b", ""},
        {"https://example.org/\nsecond", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        int before = store::openCount();
        auto r = store::openLink(c.link);
        if (c.opened.empty()) {
            EXPECT_FALSE(r);
            EXPECT_FALSE(r.error().empty());
            // A refused link must not be counted as an open.
            EXPECT_EQ(store::openCount(), before);
        } else {
            ASSERT_TRUE(r) << r.error();
            EXPECT_EQ(*r, c.opened);
        }
    }
    // An app id needs at least two parts joined by dots. No part may be empty or start with a
    // digit, and slashes and semicolons are rejected.
    for (const char* bad :
         {"", "igra", "com..kviz", ".com.kviz", "com.kviz.", "com.9kviz", "com.kviz;ls", "com/kviz"}) {
        EXPECT_FALSE(store::openApp(bad)) << bad;
    }
    // With blank ids there is no page to build, so both opens fail.
    store::configure({});
    EXPECT_FALSE(store::openAppPage());
    EXPECT_FALSE(store::openDeveloperPage());
}

TEST_F(StoreLinks, TheOpenerGetsTheAddressAsOneUntouchedArgument) {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char pattern[] = "/tmp/kviz-store-XXXXXX";
    std::string dir = mkdtemp(pattern);
    fs::path out = fs::path(dir) / "opened.txt";
    // The test's own opener writes its last argument to a file, quoted, so the file shows exactly
    // what the program was handed.
    store::setOpener({"sh", "-c", "printf %s \"$1\" > '" + out.string() + "'", "opener"});
    // In the opener above, the word "opener" becomes $0 and the address becomes $1. ${IFS} stands
    // where a shell would need a space, since links with spaces are refused.
    const std::string link = "https://example.org/$(touch${IFS}" + dir + "/pwned)?a=1&b=`id`";
    auto r = store::openLink(link);
    ASSERT_TRUE(r) << r.error();
    // The opener may still be running when openLink returns, so the file is read again until it
    // holds the whole address or 5 seconds pass.
    auto deadline = std::chrono::steady_clock::now() + 5s;
    std::string got;
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(out);
        got.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (got == link) break;
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(got, link);
    EXPECT_FALSE(fs::exists(fs::path(dir) / "pwned"));

    store::setOpener({"kviz-no-such-opener"});
    EXPECT_FALSE(store::openAppPage());
    // The program does not exist, yet the last address has moved on from the previous link.
    EXPECT_EQ(store::lastOpened(), "https://play.google.com/store/apps/details?id=com.kviz.igra");
    std::error_code ec;
    // The error_code form does not throw when the cleanup fails.
    fs::remove_all(dir, ec);
}
