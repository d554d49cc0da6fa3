#include <gtest/gtest.h>

#include <string>

#include "platform/text/alphabet.hpp"
#include "platform/text/letter_count.hpp"
#include "platform/text/utf8.hpp"

namespace {

using wordtext::DigraphCase;

struct CountCase {
    const char* word;
    DigraphCase digraphs;
    int letters;
};

TEST(LetterCount, DigraphsCountAsOneLetter) {
    const CountCase cases[] = {
        {"ljubav", DigraphCase::Lower, 5},
        {"džungla", DigraphCase::Lower, 6},
        {"konji", DigraphCase::Lower, 4},
        {"njiva", DigraphCase::Lower, 4},
        {"ljiljan", DigraphCase::Lower, 5},
        {"džanjljdž", DigraphCase::Lower, 5},   // dž a nj lj dž
        {"nadživjeti", DigraphCase::Lower, 9},  // the pair counts even where the language reads two letters
        {"injekcija", DigraphCase::Lower, 8},
        {"čćđšž", DigraphCase::Lower, 5},  // letters with diacritics are one character each
        {"dz", DigraphCase::Lower, 2},
        {"d\xC5\xBE", DigraphCase::Lower, 1},
        {"lj", DigraphCase::Lower, 1},
        {"", DigraphCase::Lower, 0},
        {"kuća\r", DigraphCase::Lower, 5},  // a carriage return is a character too
        {"LJUBAV", DigraphCase::Lower, 6},  // upper-case pairs are not the list's digraphs
        {"LJUBAV", DigraphCase::Upper, 5},
        {"DŽUNGLA", DigraphCase::Upper, 6},
        {"KONJI", DigraphCase::Upper, 4},
        {"ljubav", DigraphCase::Upper, 6},
        {"Ljubav", DigraphCase::Lower, 6},  // mixed case is no digraph in either form
        {"Ljubav", DigraphCase::Upper, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wordtext::letterCount(c.word, c.digraphs), c.letters)
            << c.word << (c.digraphs == DigraphCase::Upper ? " (upper)" : " (lower)");
    }
}

TEST(LetterCount, ReplacesLjThenNjThenDzWithDigits) {
    EXPECT_EQ(wordtext::replaceDigraphs("ljubav"), "1ubav");
    EXPECT_EQ(wordtext::replaceDigraphs("konjljdžem"), "ko213em");
    EXPECT_EQ(wordtext::replaceDigraphs("LJUBAV NJEGA DŽEP", DigraphCase::Upper), "1UBAV 2EGA 3EP");
}

TEST(LetterCount, BrokenUtf8CountsEachBadByte) {
    EXPECT_EQ(wordtext::letterCount("a\xFF\xFE"), 3);
    EXPECT_EQ(wordtext::letterCount("\xC5"), 1);  // cut two-byte sequence
}

TEST(LongWord, NineToTwelveLetters) {
    const struct {
        const char* word;
        bool isLong;
    } cases[] = {
        {"abcdefgh", false},       // 8
        {"abcdefghi", true},       // 9
        {"abcdefghijkl", true},    // 12
        {"abcdefghijklm", false},  // 13 letters
        {"konjušarnica", true},    // 12 characters, one digraph: 11
        {"abcdefghijknj", true},   // 13 characters with "nj": 12 letters
        {"ljabcdefgh", true},      // 10 characters beginning with "lj": 9
        {"ljabcdefg", false},      // 9 characters, 8 letters
        {"abcdefgh\r", true},      // the carriage return makes it 9
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(wordtext::isLongWord(c.word), c.isLong) << c.word;
}

TEST(Alphabet, TwentySevenLettersWithoutQwxyOrDigraphs) {
    const auto letters = wordtext::decodeUtf8(wordtext::kAlphabet);
    EXPECT_EQ(letters.size(), static_cast<std::size_t>(wordtext::kAlphabetLetters));
    for (char32_t c : std::u32string(U"abcčćddđefghijklmnoprsštuvzž")) {
        EXPECT_TRUE(wordtext::isAlphabetLetter(c)) << static_cast<unsigned>(c);
    }
    for (char32_t c : std::u32string(U"qwxyABZČŠ1 -'\r\néöß")) {
        EXPECT_FALSE(wordtext::isAlphabetLetter(c)) << static_cast<unsigned>(c);
    }
    EXPECT_TRUE(wordtext::isAlphabetWord("džungla"));
    EXPECT_FALSE(wordtext::isAlphabetWord("Džungla"));
    EXPECT_FALSE(wordtext::isAlphabetWord("taxi"));
    EXPECT_FALSE(wordtext::isAlphabetWord(""));
}

TEST(Alphabet, LowerCaseOfOneCharacter) {
    const struct {
        char32_t upper, lower;
    } cases[] = {{U'A', U'a'}, {U'Z', U'z'}, {U'Č', U'č'}, {U'Ć', U'ć'},   {U'Đ', U'đ'},
                 {U'Š', U'š'}, {U'Ž', U'ž'}, {U'É', U'é'}, {0x212A, U'k'}, {0x130, U'i'},
                 {U'a', U'a'}, {U'č', U'č'}, {U'1', U'1'}, {U'×', U'×'}};
    for (const auto& c : cases)
        EXPECT_EQ(wordtext::toLowerChar(c.upper), c.lower) << static_cast<unsigned>(c.upper);
}

TEST(Utf8, RoundTripAndBrokenSequences) {
    const std::string text = "Ljubav, džungla! čćđšž ŽŠ €𝄞";
    EXPECT_EQ(wordtext::encodeUtf8(wordtext::decodeUtf8(text)), text);
    EXPECT_EQ(wordtext::decodeUtf8("\xC0\xAF"), std::u32string(2, wordtext::kReplacementChar));  // overlong
    EXPECT_EQ(wordtext::decodeUtf8("\xED\xA0\x80"),
              std::u32string(3, wordtext::kReplacementChar));  // surrogate
    EXPECT_EQ(wordtext::decodeUtf8("a\xE2\x82"),
              (std::u32string{U'a', wordtext::kReplacementChar, wordtext::kReplacementChar}));
}

}  // namespace
