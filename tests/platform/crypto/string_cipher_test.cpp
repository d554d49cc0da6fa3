#include "platform/crypto/string_cipher.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "platform/crypto/base64.hpp"

using platform::StringCipher;
using namespace std::string_literals;

namespace {

const StringCipher& game() {
    static StringCipher c("kviz1a2b3c4d5e6f7g");  // 18 lower-case letters and digits, as deployed
    return c;
}

bool printable(const std::string& s) {
    // The bytes are read as unsigned, since a plain char may be negative from 0x80 up. The range
    // leaves out the blank, control characters and everything outside ASCII.
    for (unsigned char ch : s) {
        if (ch < 0x21 || ch > 0x7E) return false;
    }
    return true;
}

}  // namespace

TEST(StringCipher, StringsRoundTrip) {
    // The texts with a NUL carry their length, by the s suffix or the count of 8 (4 + 1 + 3). As
    // plain C strings they would end at the NUL and test nothing.
    const std::string cases[] = {
        "",
        "a",
        "exactly sixteen!",  // a whole block: padding adds a full block
        "Proverite Vašu internet\nkonekciju",
        "čćđšž ČĆĐŠŽ dž lj nj",
        "emoji \xF0\x9F\x8E\xB2 and NUL \0 inside"s,
        std::string("with\0nul", 8),
        std::string(100000, 'x') + "kraj",
        "http://127.0.0.1:7480/",
    };
    for (const std::string& plain : cases) {
        SCOPED_TRACE(plain.substr(0, 40));
        std::string text = game().encryptString(plain);
        // Even an empty string gives a text: 16 bytes of IV and one block of padding, 32 bytes or
        // 44 Base64 characters.
        ASSERT_FALSE(text.empty());
        EXPECT_TRUE(printable(text));
        auto back = game().decryptString(text);
        ASSERT_TRUE(back) << back.error();
        // Compared inside EXPECT_TRUE so that a failure does not print the string of 100000
        // characters.
        EXPECT_TRUE(*back == plain);
    }
}

TEST(StringCipher, IntsRoundTrip) {
    // The smallest number has no positive counterpart, so a reader that parsed the digits first
    // and then changed the sign would overflow on it.
    const std::int32_t cases[] = {0,
                                  1,
                                  -1,
                                  3,
                                  -3,
                                  57,
                                  1000,
                                  -5,
                                  std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max()};
    for (std::int32_t v : cases) {
        SCOPED_TRACE(v);
        std::string text = game().encryptInt(v);
        EXPECT_TRUE(printable(text));
        auto back = game().decryptInt(text);
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(*back, v);
    }
}

TEST(StringCipher, LongsRoundTrip) {
    // The last value, 2147483648, is the first one that would be spoilt by passing through 32
    // bits.
    const std::int64_t cases[] = {0,
                                  -1,
                                  638712345678901234LL,  // a tick count of the quit-penalty mark
                                  std::numeric_limits<std::int64_t>::min(),
                                  std::numeric_limits<std::int64_t>::max(),
                                  std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1};
    for (std::int64_t v : cases) {
        SCOPED_TRACE(v);
        auto back = game().decryptLong(game().encryptLong(v));
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(*back, v);
    }
}

TEST(StringCipher, EnciphersDifferentlyEachTimeAndAcrossInstances) {
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) seen.insert(game().encryptInt(0));
    EXPECT_EQ(seen.size(), 20u) << "the IV must be fresh for every text";

    // Another object with the same pass phrase (the bank tool, a later run) reads the texts.
    StringCipher other("kviz1a2b3c4d5e6f7g");
    for (const std::string& text : seen) EXPECT_EQ(other.decryptInt(text).valueOr(-1), 0);
}

TEST(StringCipher, AddingToAnEncipheredNumber) {
    std::string field = game().encryptInt(0);
    // The number is deciphered, changed and enciphered anew at each step: 0 + 6 gives 6, and 6 - 3
    // gives 3.
    for (int delta : {6, -3}) field = game().encryptInt(*game().decryptInt(field) + delta);
    EXPECT_EQ(*game().decryptInt(field), 3);
}

TEST(StringCipher, BadTextsAreErrorsNotCrashes) {
    const std::string good = game().encryptString("tajna");
    std::string flipped = *platform::base64Decode(good);
    flipped.back() ^= 0x01;  // last block garbled: padding check fails
    // "tajna" fits in one block, so the raw text has 32 bytes. The first 16 are the IV alone; 20
    // bytes leave 4 after it, which is no whole block.
    std::string shortRaw = platform::base64Decode(good)->substr(0, 16);
    std::string oddRaw = platform::base64Decode(good)->substr(0, 20);

    struct Case {
        const char* name;
        std::string text;
    };
    // The blank replaces one character, so that text keeps its length and fails on the character
    // alone. "12345" stands for a value stored without enciphering; five characters cannot be
    // whole Base64.
    const Case cases[] = {
        {"empty", ""},
        {"not base64", "!!!!"},
        {"base64 with a blank", good.substr(0, 4) + " " + good.substr(5)},
        {"cut base64", good.substr(0, good.size() - 1)},
        {"only an IV", platform::base64Encode(shortRaw)},
        {"not whole blocks", platform::base64Encode(oddRaw)},
        {"garbled block", platform::base64Encode(flipped)},
        {"plain number", "12345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = game().decryptString(c.text);
        EXPECT_FALSE(s);
        EXPECT_FALSE(s.error().empty());
        // The number forms must pass on the failure of the deciphering and not turn it into 0.
        EXPECT_FALSE(game().decryptInt(c.text));
        EXPECT_FALSE(game().decryptLong(c.text));
    }
}

TEST(StringCipher, WrongPassPhraseDoesNotGiveTheValue) {
    StringCipher other("drugalozinka123456");
    int failures = 0;
    // A wrong key is noticed by the padding, and random bytes look like valid padding about once
    // in 256 times. The test therefore repeats and asks for more than 40 failures, not all 50; a
    // text that does get through must not give the real number.
    for (int i = 0; i < 50; ++i) {
        auto r = other.decryptInt(game().encryptInt(4242));
        if (!r) {
            ++failures;
            EXPECT_FALSE(r.error().empty());
        } else {
            EXPECT_NE(*r, 4242);
        }
    }
    EXPECT_GT(failures, 40);
}

// Texts stored by an earlier run read back: the key derivation is part of the stored format, so
// a change to it would lose every saved score, password and asset. One pass phrase is longer than
// a hash block, which HMAC shortens first.
TEST(StringCipher, DeciphersTextsStoredEarlier) {
    const struct {
        const char* passPhrase;
        const char* stored;
        const char* plain;
    } cases[] = {
        {"kvizlokalnilozinka", "ontm0sPFUQTnj7TUIwJuBrSdE9qaFVROUryjXRQX6iM=", "Tvorka|18"},
        {"a pass phrase that is longer than sixty-four bytes, as a block of HMAC-SHA256 is",
         "V6HBc7s2LJl6k6dtFwW62MnhrX5M2nh9hGmY+9vEujE=", "1234567"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passPhrase);
        const auto plain = StringCipher(c.passPhrase).decryptString(c.stored);
        ASSERT_TRUE(plain) << plain.error();
        EXPECT_EQ(*plain, c.plain);
    }
}

TEST(StringCipher, NumberFormsRefuseTextsThatAreNotTheirNumbers) {
    struct Case {
        std::string plain;
        bool okInt;
        bool okLong;
    };
    // The whole text must be the number: no blanks, plus sign, hex or fraction. Just beyond the
    // 32-bit range only the long form accepts it, and 9223372036854775808 is one too many for that
    // as well.
    const Case cases[] = {
        {"42", true, true},           {"-0", true, true},
        {"", false, false},           {"4 2", false, false},
        {"42 ", false, false},        {"+42", false, false},
        {"0x10", false, false},       {"2147483648", false, true},  // one above the 32-bit range
        {"-2147483649", false, true}, {"9223372036854775808", false, false},
        {"abc", false, false},        {"3.5", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        // Enciphered as a string, because encryptInt() could not produce most of these texts.
        std::string text = game().encryptString(c.plain);
        EXPECT_EQ(bool(game().decryptInt(text)), c.okInt);
        EXPECT_EQ(bool(game().decryptLong(text)), c.okLong);
    }
}

TEST(StringCipher, GlobalCipherUsesItsPassPhrase) {
    platform::cipher().setPassPhrase("kviz1a2b3c4d5e6f7g");
    EXPECT_TRUE(platform::cipher().hasPassPhrase());
    EXPECT_EQ(*game().decryptInt(platform::cipher().encryptInt(-77)), -77);
}

TEST(Base64, KnownVectorsAndStrictness) {
    // RFC 4648 section 10.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, text] : vectors) {
        EXPECT_EQ(platform::base64Encode(plain), text);
        EXPECT_EQ(platform::base64Decode(text).value_or("?"), plain);
    }
    // "Zh==" would decode to the same byte as "Zg==" but has a bit set in the part that is thrown
    // away; refusing it leaves one valid text per value. A line break and the "-" of the URL
    // alphabet are refused too.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zh==", "Zm9=v", "=Zm9", "Zm9v\n", "Zm-v"}) {
        EXPECT_FALSE(platform::base64Decode(bad)) << bad;
    }
}
