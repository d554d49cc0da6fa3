/*
 * Checks md5Hex() against the digests published in RFC 1321 and that its result is 32 lower-case
 * hex digits, also for text outside ASCII.
 */
#include "platform/crypto/md5.hpp"

#include <gtest/gtest.h>

#include <string>

TEST(Md5, Rfc1321TestSuite) {
    // The last two texts, of 62 and 80 bytes, need a second 64-byte block once the padding of at
    // least 9 bytes is added; the shorter ones fit into one.
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto [text, digest] : vectors) EXPECT_EQ(platform::md5Hex(text), digest) << text;
}

TEST(Md5, HashesUtf8BytesInLowerCaseHex) {
    // "č" is the two bytes C4 8D; the digest is of those bytes.
    EXPECT_EQ(platform::md5Hex("\xC4\x8D"), platform::md5Hex(std::string("\xC4\x8D", 2)));
    // Fails if the accent were dropped before hashing.
    EXPECT_NE(platform::md5Hex("č"), platform::md5Hex("c"));
    for (const char* text : {"igrac", "Đuro", "gst_Ana123", "x"}) {
        std::string d = platform::md5Hex(text);
        ASSERT_EQ(d.size(), 32u);
        for (char ch : d) EXPECT_TRUE((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f')) << d;
    }
}
