// Picture check, multipart upload and download, and the ways a picture ID can try to leave its folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/server/web/web_server.hpp"

using namespace webtest;

namespace {

// Builds a body that starts with the JPEG start marker, ends with the end marker and is exactly
// size bytes long for any size from 6 up. For 3000, the filler stops at 2998 bytes and the two
// closing bytes make 3000. A smaller size still gives 6 bytes.
std::string jpeg(std::size_t size) {
    std::string bytes = "\xFF\xD8\xFF\xE0";
    while (bytes.size() + 2 < size) bytes += static_cast<char>('A' + bytes.size() % 26);
    bytes += "\xFF\xD9";
    return bytes;
}

// The reply is the stored picture's size in bytes as decimal text, "Nema" for a known player
// without a picture, or "Greska" for a refused ID.
std::string check(WebServer& s, const std::string& id) {
    return s.call("slikaProvjeri", {{"ID", id}}, "H", {"ID"}).body;
}

HttpReply upload(WebServer& s, const std::string& fileName, const std::string& content) {
    return s.postMultipart("/slikaSnimi.php", {{"frameCount", "1234"}}, "file", fileName, content);
}

// Counts regular files at any depth, adding each bool as 0 or 1. The folder must exist, because
// this iterator throws otherwise.
std::size_t filesUnder(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir)) n += e.is_regular_file();
    return n;
}

}  // namespace

TEST(WebPictures, UploadThenCheckSizeThenDownload) {
    WebServer s;
    Game g(s);
    const std::string fb = "10150000000000001";
    // The upload needs a known player, so this login has to register the ID first.
    ASSERT_EQ(s.call("getDataFB", {{"ID", fb}, {"ime", "Mirza"}}, "H", {"ID"}).body, "1|0");
    EXPECT_EQ(check(s, fb), "Nema");
    std::string picture = jpeg(3000);
    EXPECT_EQ(upload(s, fb + ".jpg", picture).body, "OK");
    EXPECT_EQ(check(s, fb), "3000");
    HttpReply down = s.get("/slike/" + fb + ".jpg");
    EXPECT_EQ(down.status, 200);
    EXPECT_EQ(down.contentType, "image/jpeg");
    EXPECT_EQ(down.body, picture);
    // A new upload replaces the picture whole.
    EXPECT_EQ(upload(s, fb + ".jpg", jpeg(1200)).body, "OK");
    EXPECT_EQ(check(s, fb), "1200");
    EXPECT_EQ(s.get("/slike/10150000000000002.jpg").status, 404);
}

TEST(WebPictures, UploadsThatAreNotAKnownPlayersJpegAreRefused) {
    WebServer s;
    Game g(s);
    g.makeUser("Nedim");
    struct Case {
        std::string fileName;
        std::string content;
        const char* reply;
    };
    // The replies differ by cause: "NEMA" for a well-formed name that belongs to no player,
    // "Greska" for a bad name, type, content or size. The last case is one byte over the 512 KiB
    // limit.
    const Case cases[] = {
        {"Nedim.jpg", "GIF89a not a jpeg", "Greska"},
        {"Nedim.jpg", "", "Greska"},
        {"Nedim.png", jpeg(100), "Greska"},
        {".jpg", jpeg(100), "Greska"},
        {"../Nedim.jpg", jpeg(100), "Greska"},
        {"a/b.jpg", jpeg(100), "Greska"},
        {"Stranac.jpg", jpeg(100), "NEMA"},
        {"Nedim.jpg", jpeg(std::size_t{512} * 1024 + 1), "Greska"},
    };
    for (const Case& c : cases) EXPECT_EQ(upload(s, c.fileName, c.content).body, c.reply) << c.fileName;
    // Has to run before the accepted upload below, which does leave a file.
    EXPECT_EQ(filesUnder(s.picturesPath()), 0u);
    // An empty field name makes postMultipart leave out the file part altogether.
    EXPECT_EQ(s.postMultipart("/slikaSnimi.php", {{"frameCount", "1"}}, "", "", "").body, "Greska");
    // Past the body limit the server refuses before reading it all.
    EXPECT_NE(upload(s, "Nedim.jpg", jpeg(std::size_t{2} * 1024 * 1024)).status, 200);
    // Exactly 524288 bytes is still accepted, so the limit is inclusive.
    EXPECT_EQ(upload(s, "Nedim.jpg", jpeg(512 * 1024)).body, "OK");
    EXPECT_EQ(check(s, "Nedim"), std::to_string(512 * 1024));
}

TEST(WebPictures, PathTricksInPictureIdsFindNothing) {
    WebServer s;
    Game g(s);
    g.makeUser("Sara");
    ASSERT_EQ(upload(s, "Sara.jpg", jpeg(200)).body, "OK");
    // Files a trick might reach: the database, the key, and a picture's real file.
    for (const char* target :
         {"/slike/..%2fweb.sqlite.jpg", "/slike/..%2F..%2Fkey.jpg", "/slike/%2e%2e%2fkey.jpg",
          "/slike/../key.jpg", "/slike/a%2fb.jpg", "/slike/%zz.jpg", "/slike/%00.jpg", "/slike/Sara%00.jpg",
          "/slike/.jpg", "/slike/..jpg", "/slike/%C3%28.jpg"}) {
        // get sends the target untouched, so these escapes reach the server as written.
        HttpReply r = s.get(target);
        EXPECT_EQ(r.status, 404) << target;
        // An SQLite database file begins with "SQLite format 3", so this text in a body would mean
        // the database was served.
        EXPECT_EQ(r.body.find("SQLite"), std::string::npos) << target;
    }
    // Here call encodes the ID, so "a/b" travels as "a%2Fb" and is judged after decoding.
    for (const char* id : {"../web.sqlite", "..", "a/b", "a\\b"}) EXPECT_EQ(check(s, id), "Greska") << id;
    EXPECT_EQ(s.get("/slike/Sara.jpg").status, 200);
    EXPECT_EQ(s.get("/slike/Sar%61.jpg").status, 200);  // an escape decoded once is fine
}
