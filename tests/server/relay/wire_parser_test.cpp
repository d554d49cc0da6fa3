/*
 * Checks how FrameParser turns a byte stream into message and subscribe frames, and how the
 * encoding helpers write them. Most tests feed text, drain the finished frames into labelled
 * strings and compare the lists, so order, kind and body are checked together. The parser keeps an
 * unfinished frame between feeds, which is why the same stream is also fed in pieces. Size errors
 * are looked at after feeding and draining, and a failed parser stays failed until it is reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wire/frame_parser.hpp"
#include "platform/wire/frames.hpp"

namespace {

using wire::FrameKind;
using wire::FrameParser;

// "M:body" for a message frame, "S:body" for a subscribe frame.
std::vector<std::string> drainAll(FrameParser& parser) {
    // Copies each body into its own string, because a body is a view that is only good until the
    // next feed, while these results are kept longer.
    std::vector<std::string> out;
    while (auto f = parser.next())
        out.push_back((f->kind == FrameKind::Message ? "M:" : "S:") + std::string(f->body));
    return out;
}

// The cuts must be ascending offsets into the stream. For 10 bytes and cuts {3, 7} the pieces are
// bytes 0-2, 3-6 and 7-9; with no cuts the whole stream goes in at once.
std::vector<std::string> feedInPieces(const std::string& stream, const std::vector<std::size_t>& cuts,
                                      wire::ParserLimits limits = {}) {
    FrameParser parser(limits);
    std::vector<std::string> out;
    std::size_t at = 0;
    auto push = [&](std::size_t to) {
        EXPECT_TRUE(parser.feed(std::string_view(stream).substr(at, to - at)));
        at = to;
        auto got = drainAll(parser);
        out.insert(out.end(), got.begin(), got.end());
    };
    for (auto cut : cuts) push(cut);
    push(stream.size());
    return out;
}

// Holds near misses between the real frames: a stray end marker after the subscribe, then
// "_J2P_J2P__", which lacks the double underscore in front. Ž takes two bytes in UTF-8, so some
// cuts also fall inside a character.
const std::string kStream = "noise__J2P__1slova#me#A|B__J3K__" + std::string(wire::kSubscribeStart) +
                            "Tvorka|me__ENDSUB____J3K__junk_J2P_J2P__" + "__J2P__Ime|me|Žana|3|7__J3K__";
const std::vector<std::string> kFrames = {"M:1slova#me#A|B", "S:Tvorka|me", "M:Ime|me|Žana|3|7"};

TEST(FrameParser, SameFramesWhereverTheStreamIsCut) {
    EXPECT_EQ(feedInPieces(kStream, {}), kFrames);
    // Cuts at 0 and at the full length are left out, as they would only add an empty piece.
    for (std::size_t cut = 1; cut < kStream.size(); ++cut) {
        ASSERT_EQ(feedInPieces(kStream, {cut}), kFrames) << "cut at " << cut;
    }
    std::vector<std::size_t> everyByte;
    for (std::size_t i = 1; i < kStream.size(); ++i) everyByte.push_back(i);
    EXPECT_EQ(feedInPieces(kStream, everyByte), kFrames);
}

TEST(FrameParser, TextOutsideFramesIsDropped) {
    struct Case {
        const char* name;
        std::string stream;
        std::vector<std::string> frames;
    };
    // In the second and third cases the underscores that spoil one marker begin the next. Of seven
    // underscores before J2P only the last two belong to the marker, so a failed match may not
    // throw away everything read so far.
    const std::vector<Case> cases = {
        {"stray end marker first", "__J3K____J2P__a__J3K__", {"M:a"}},
        {"unfinished start marker", "__J2__J2P__a__J3K__", {"M:a"}},
        {"run of underscores", "_______J2P__a__J3K__", {"M:a"}},
        {"second start inside a frame belongs to the body", "__J2P__a__J2P__b__J3K__", {"M:a__J2P__b"}},
        {"empty body", "__J2P____J3K__", {"M:"}},
        {"frames back to back", "__J2P__a__J3K____J2P__b__J3K__", {"M:a", "M:b"}},
        {"subscribe body ends at its own end marker", "__SUB__x__J3K__y__ENDSUB__", {"S:x__J3K__y"}},
        {"only garbage", "hello world __ _ __J3 __ENDSUB__", {}},
        {"unfinished frame waits", "__J2P__abc__J3", {}},
    };
    for (const auto& c : cases) {
        FrameParser parser;
        ASSERT_TRUE(parser.feed(c.stream));
        EXPECT_EQ(drainAll(parser), c.frames) << c.name;
        // Noise and an unfinished frame are normal input, not errors; the parser just has nothing
        // to return yet.
        EXPECT_FALSE(parser.failed()) << c.name;
    }
}

TEST(FrameParser, ClientSideTakesOnlyMessageFrames) {
    wire::ParserLimits limits;
    // With subscribe frames turned off, their text is skipped like any noise and the message
    // behind it is still found.
    limits.subscribeFrames = false;
    FrameParser parser(limits);
    ASSERT_TRUE(parser.feed("__SUB__Tvorka|x__ENDSUB____J2P__BR|3|32__J3K__"));
    EXPECT_EQ(drainAll(parser), (std::vector<std::string>{"M:BR|3|32"}));
}

TEST(FrameParser, BodiesStayValidUntilTheNextFeed) {
    FrameParser parser;
    ASSERT_TRUE(parser.feed("__J2P__first__J3K____J2P__second__J3K__"));
    auto a = parser.next();
    // The second frame is taken before the first body is read, so next() must not move or
    // overwrite bytes it has already handed out.
    auto b = parser.next();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->body, "first");
    EXPECT_EQ(b->body, "second");
}

TEST(FrameParser, FrameSizeBound) {
    wire::ParserLimits limits;
    limits.maxFrame = 64;
    // The bound counts the markers too: 7 + 7 bytes leave 50 for the body, so 50 x's fit into 64
    // and 51 do not.
    const std::size_t overhead = wire::kMessageStart.size() + wire::kMessageEnd.size();
    const std::string fits = wire::encodeMessage(std::string(64 - overhead, 'x'));
    const std::string tooBig = wire::encodeMessage(std::string(64 - overhead + 1, 'x'));

    {
        FrameParser parser(limits);
        ASSERT_TRUE(parser.feed(fits));
        EXPECT_EQ(drainAll(parser).size(), 1u);
        EXPECT_FALSE(parser.failed());
    }
    {
        FrameParser parser(limits);
        ASSERT_TRUE(parser.feed(tooBig));
        EXPECT_TRUE(drainAll(parser).empty());
        EXPECT_EQ(parser.error(), wire::ParserError::FrameTooLarge);
    }
    {
        // Without an end marker the bound trips as soon as the frame cannot fit any more.
        FrameParser parser(limits);
        std::string open = "__J2P__";
        ASSERT_TRUE(parser.feed(open));
        bool tripped = false;
        // The 100 rounds are only a ceiling that ends the loop if the bound never trips; 7 marker
        // bytes plus 100 would be well past 64.
        for (int i = 0; i < 100 && !tripped; ++i) {
            parser.feed("y");
            drainAll(parser);
            tripped = parser.failed();
        }
        EXPECT_EQ(parser.error(), wire::ParserError::FrameTooLarge);
        EXPECT_LE(parser.buffered(), 64u);
    }
}

TEST(FrameParser, BufferBoundAndRecovery) {
    wire::ParserLimits limits;
    limits.maxBuffered = 100;
    FrameParser parser(limits);
    EXPECT_TRUE(parser.feed(std::string(60, 'a')));
    // 60 + 60 = 120 bytes would pass the limit of 100. From here on even a small, well-formed
    // frame is refused until reset().
    EXPECT_FALSE(parser.feed(std::string(60, 'a')));  // nothing was taken out in between
    EXPECT_EQ(parser.error(), wire::ParserError::BufferTooLarge);
    EXPECT_FALSE(parser.feed("__J2P__x__J3K__"));
    EXPECT_FALSE(parser.next());

    parser.reset();
    EXPECT_TRUE(parser.feed("__J2P__x__J3K__"));
    EXPECT_EQ(drainAll(parser), (std::vector<std::string>{"M:x"}));
}

TEST(FrameParser, GarbageDoesNotPileUp) {
    FrameParser parser;  // default bounds: 256 KiB buffered
    // Each chunk is 8004 bytes and holds a start marker that lacks its last underscore. The 200
    // chunks together are about six times the default bound, so noise that was kept would soon
    // make feed() fail.
    const std::string chunk = std::string(4000, '_') + "J2P_" + std::string(4000, 'z');
    for (int i = 0; i < 200; ++i) {  // 1.6 MB of noise
        ASSERT_TRUE(parser.feed(chunk)) << i;
        EXPECT_TRUE(drainAll(parser).empty());
        // Only a possible beginning of a start marker may be held back, which is at most 6 of its
        // 7 bytes.
        EXPECT_LT(parser.buffered(), wire::kMessageStart.size());
    }
    ASSERT_TRUE(parser.feed("__J2P__after__J3K__"));
    EXPECT_EQ(drainAll(parser), (std::vector<std::string>{"M:after"}));
}

TEST(Frames, EncodingAndSubscribeText) {
    EXPECT_EQ(wire::encodeMessage("Tu|me"), "__J2P__Tu|me__J3K__");
    EXPECT_EQ(wire::encodeSubscribe("MPRn", "me"), "__SUB__MPRn|me__ENDSUB__");
    // The split is at the first "|", so later ones stay in the ID; without any, the whole text is
    // the channel and the ID is empty.
    auto t = wire::splitSubscribe("room|a|b");
    EXPECT_EQ(t.channel, "room");
    EXPECT_EQ(t.id, "a|b");
    t = wire::splitSubscribe("Tvorka");
    EXPECT_EQ(t.channel, "Tvorka");
    EXPECT_EQ(t.id, "");
}

}  // namespace
