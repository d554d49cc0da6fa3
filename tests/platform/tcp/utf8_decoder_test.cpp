/*
 * Feeds Utf8Decoder chunks cut the way a socket might cut them and compares the output of each
 * feed. A character comes out of the feed that completes it, an unfinished tail is held and
 * counted by pending(), and bytes that cannot be UTF-8 become U+FFFD. Each case has its own
 * decoder, since held bytes would otherwise run into the next one.
 */
#include "platform/tcp/utf8_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
const std::string kBad = "\xEF\xBF\xBD";
}

TEST(Utf8Decoder, CharactersSplitAcrossReadsComeOutWhole) {
    struct Case {
        const char* name;
        std::vector<std::string> chunks;
        std::vector<std::string> outputs;  // what each feed gives
        size_t pendingAfter;
    };
    const Case cases[] = {
        {"ascii", {"__J2P__", "Tu#1#0__J3K__"}, {"__J2P__", "Tu#1#0__J3K__"}, 0},
        {"two-byte split", {"Pi\xC4", "\x8D"}, {"Pi", "č"}, 0},
        {"three-byte split twice", {"\xE2", "\x82", "\xAC!"}, {"", "", "€!"}, 0},
        {"four-byte split", {"a\xF0\x9F", "\x8E\xB2"}, {"a", "\xF0\x9F\x8E\xB2"}, 0},
        {"ends inside a character", {"Đur\xC5"}, {"Đur"}, 1},
        {"whole text in one go", {"Đuro Čačić ž"}, {"Đuro Čačić ž"}, 0},
        {"empty reads", {"", "\xC5", "", "\xBE"}, {"", "", "", "ž"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Utf8Decoder d;
        for (size_t i = 0; i < c.chunks.size(); ++i)
            EXPECT_EQ(d.feed(c.chunks[i]), c.outputs[i]) << "feed " << i;
        EXPECT_EQ(d.pending(), c.pendingAfter);
    }
}

TEST(Utf8Decoder, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // E0 80 AF gives three replacements because 80 may not follow E0, so each byte fails alone; E2
    // 82 is a valid beginning and gives one. Some literals are split because a hex escape would
    // swallow a following letter such as b.
    const Case cases[] = {
        {"stray continuation",
         "a\x80"
         "b",
         "a" + kBad + "b"},
        {"impossible byte", "\xFF\xFE", kBad + kBad},
        {"lead without follower",
         "\xC4"
         "A",
         kBad + "A"},
        {"overlong two-byte", "\xC0\xAF", kBad + kBad},
        {"overlong three-byte", "\xE0\x80\xAF", kBad + kBad + kBad},
        {"surrogate", "\xED\xA0\x80", kBad + kBad + kBad},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},
        {"cut three-byte before ascii",
         "\xE2\x82"
         "x",
         kBad + "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Utf8Decoder d;
        EXPECT_EQ(d.feed(c.in), c.out);
        // Invalid bytes are replaced at once and not held for a later feed.
        EXPECT_EQ(d.pending(), 0u);
    }
}
