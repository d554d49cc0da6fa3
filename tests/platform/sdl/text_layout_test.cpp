#include "platform/sdl/text_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::sdl::layoutLines;
using Lines = std::vector<std::string>;

// Every character (not byte) is 10 px wide, so the expected breaks are easy to read.
int tenPerChar(std::string_view s) {
    int chars = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "č", bytes C4 8D,
    // measures 10.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++chars;
    return chars * 10;
}

struct Case {
    const char* name;
    std::string text;
    int width;
    bool wrap;
    Lines lines;
};

TEST(TextLayout, BreaksAtNewlinesSpacesAndInsideOverlongWords) {
    // A line may fill its width exactly: "jedan dva" is 90 wide and stays whole at 90. An overlong
    // word first moves to a new line and is then cut, so "ab cdefgh" at 40 gives "ab", "cdef",
    // "gh".
    const Case cases[] = {
        {"fits", "Dobar dan", 200, true, {"Dobar dan"}},
        {"empty", "", 100, true, {""}},
        {"newline always breaks", "Prvi\nDrugi", 1000, true, {"Prvi", "Drugi"}},
        {"newline without wrap", "Prvi\nDrugi", 10, false, {"Prvi", "Drugi"}},
        {"empty lines kept", "a\n\nb\n", 100, true, {"a", "", "b", ""}},
        {"windows line ends", "a\r\nb", 100, true, {"a", "b"}},
        {"wrap at spaces", "jedan dva tri cetiri", 90, true, {"jedan dva", "tri", "cetiri"}},
        {"exact fit", "abc def", 70, true, {"abc def"}},
        {"no wrap keeps long line", "jedan dva tri", 50, false, {"jedan dva tri"}},
        {"zero width means no limit", "jedan dva tri", 0, true, {"jedan dva tri"}},
        {"spaces collapse only when wrapping", "a  b   cc", 40, true, {"a b", "cc"}},
        {"spaces kept when it fits", "a  b", 100, true, {"a  b"}},
        {"overlong word split", "abcdefgh", 30, true, {"abc", "def", "gh"}},
        {"overlong word after short", "ab cdefgh", 40, true, {"ab", "cdef", "gh"}},
        {"diacritics count as one", "čćđšžČĆĐŠŽ", 30, true, {"čćđ", "šžČ", "ĆĐŠ", "Ž"}},
        {"narrower than one char", "ab", 5, true, {"a", "b"}},
        {"words in the game's language", "Đak će šutjeti žustro", 120, true, {"Đak će", "šutjeti", "žustro"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layoutLines(c.text, c.width, c.wrap, tenPerChar), c.lines);
    }
}

TEST(TextLayout, BrokenUtf8NeverSplitsOrLosesBytes) {
    // A cut-off two-byte sequence and a stray continuation byte.
    const std::string text =
        "ab\xC4 \x8D"
        "cdef";
    const Lines lines = layoutLines(text, 20, true, tenPerChar);
    std::string joined;
    // The space is used up by a line break, so the joined lines must equal the input without it,
    // broken bytes included.
    for (const auto& l : lines) joined += l;
    EXPECT_EQ(joined,
              "ab\xC4\x8D"
              "cdef");
    for (const auto& l : lines) EXPECT_FALSE(l.empty());
}

// A quarter of the size per character (10 px at 40), lines a fifth apart on top of the size.
int quarterOfSizePerChar(int size, std::string_view s) {
    return tenPerChar(s) / 10 * size / 4;
}
int lineSkip(int size) {
    return size + size / 5;
}

TEST(TextFit, WordsStayWholeAndTheTextShrinksUntilTheyAndItsLinesFit) {
    struct FitCase {
        const char* name;
        std::string text;
        int width, height;
        bool wrap;
        int size;
        Lines lines;
    };
    const FitCase cases[] = {
        {"fits as it is", "Dobar dan", 200, 100, true, 40, {"Dobar dan"}},
        {"a word too wide shrinks the text", "POMORANDŽE", 80, 100, true, 32, {"POMORANDŽE"}},
        {"the longest word sets the size, lines break between words",
         "BESTEŽINSKO STANJE",
         100,
         200,
         true,
         36,
         {"BESTEŽINSKO", "STANJE"}},
        {"wrapped lines taller than the field shrink",
         "jedan dva tri cetiri",
         90,
         100,
         true,
         36,
         {"jedan dva", "tri cetiri"}},
        {"one line is never shrunk for the height", "Dobar", 200, 10, true, 40, {"Dobar"}},
        {"no height limit", "jedan dva tri cetiri", 90, 0, true, 40, {"jedan dva", "tri", "cetiri"}},
        {"without wrapping the size stays", "POMORANDŽE", 80, 100, false, 40, {"POMORANDŽE"}},
        {"without a width the size stays", "POMORANDŽE", 0, 100, true, 40, {"POMORANDŽE"}},
        {"a word on a line of its own after a newline",
         "Prvi\nPOMORANDŽE",
         80,
         0,
         true,
         32,
         {"Prvi", "POMORANDŽE"}},
        {"at the floor a word still too wide breaks inside",
         "ABCDEFGHIJKLMNOPQRST",
         50,
         0,
         true,
         20,
         {"ABCDEFGHIJ", "KLMNOPQRST"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fitted =
            platform::sdl::fitLines(c.text, c.width, c.height, c.wrap, 40, quarterOfSizePerChar, lineSkip);
        EXPECT_EQ(fitted.pixelSize, c.size);
        EXPECT_EQ(fitted.lines, c.lines);
    }
}

}  // namespace
