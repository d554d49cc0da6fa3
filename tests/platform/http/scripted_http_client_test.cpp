/*
 * Checks an HTTP client whose answers are written by the test. Requests are recorded in order and
 * stay open until reply() or fail() picks one by a part of its address, while getSync answers at
 * once from a table.
 */
#include "platform/http/scripted_http_client.hpp"

#include <gtest/gtest.h>

using platform::ScriptedHttpClient;

TEST(ScriptedHttpClient, RepliesOnlyWhenTheTestSaysSo) {
    ScriptedHttpClient client;
    auto first = client.get("http://127.0.0.1:7480/addPocetak.php?ID=ana&c=s");
    auto second = client.get("http://127.0.0.1:7480/addPocetak.php?ID=ana&c=m");
    auto post = client.postForm("http://127.0.0.1:7480/slikaSnimi.php", {{"frameCount", "3"}},
                                platform::FormFile{"file", "ana.jpg", "image/jpg", "bytes"});
    // Polling alone finishes nothing here; all three requests are still open afterwards.
    client.poll();
    EXPECT_FALSE(first->done());
    EXPECT_EQ(client.inFlight(), 3u);
    ASSERT_EQ(client.requests().size(), 3u);
    EXPECT_EQ(client.requests()[2].method, "POST");
    EXPECT_EQ(client.requests()[2].file->fileName, "ana.jpg");

    EXPECT_TRUE(client.reply("addPocetak.php", "OK"));  // the oldest match
    EXPECT_TRUE(first->done());
    EXPECT_EQ(first->text(), "OK");
    EXPECT_FALSE(second->done());
    // The first request is already answered, so the same text now matches the second. A third try
    // finds none open and returns false.
    EXPECT_TRUE(client.reply("addPocetak.php", "Greska", 500));
    EXPECT_EQ(second->error(), "HTTP status 500");
    EXPECT_FALSE(client.reply("addPocetak.php", "again"));
    EXPECT_TRUE(client.fail("slikaSnimi", "connection reset"));
    EXPECT_EQ(post->error(), "connection reset");
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST(ScriptedHttpClient, SyncRepliesComeFromTheTable) {
    ScriptedHttpClient client;
    client.setSyncReply("http://127.0.0.1:7480/provjera", {200, std::string(100, 'k'), ""});
    // The limit of 80 cuts the 100-byte body from the table.
    auto hit = client.getSync("http://127.0.0.1:7480/provjera", std::chrono::seconds(1), 80);
    EXPECT_EQ(hit.status, 200);
    EXPECT_EQ(hit.body.size(), 80u);
    // An address without an entry gives an error text.
    auto miss = client.getSync("http://127.0.0.1:9/", std::chrono::seconds(1));
    EXPECT_NE(miss.error, "");
}
