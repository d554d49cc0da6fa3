// The word list as the letters game loads it, the word check over it and the draw from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "games/letters/RijecnikTvorke.hpp"
#include "hub/Main_menu.hpp"
#include "platform/crypto/string_cipher.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/state_reset.hpp"
#include "util/Sifrovanje.hpp"

namespace {

// The loaded list lives in static members of Main_menu, so the program state is reset on both
// sides of each case to keep one list from leaking into the next. The pass phrase is needed by the
// case that enciphers its own asset.
class Rijecnik : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetProgramState();
        platform::cipher().setPassPhrase("kviz-test-pass-phrase");
    }
    void TearDown() override {
        engine::setAssetOverride(tvorka::kAsset, std::nullopt);
        engine::resetProgramState();
    }
    static std::vector<std::string> duge() {
        std::vector<std::string> out;
        // The long-word array counts from 1, with ukupno_dugi as its last valid index.
        for (int j = 1; j <= Main_menu::ukupno_dugi; ++j)
            out.push_back(Main_menu::tvorka_duge[static_cast<std::size_t>(j)]);
        return out;
    }
};

TEST_F(Rijecnik, LongWordsAreNineToTwelveLettersWithDigraphsCountedOnce) {
    const struct {
        std::string komad;
        bool duga;
    } slucajevi[] = {
        {"abcdefgh", false},       // 8
        {"abcdefghi", true},       // 9
        {"abcdefghijkl", true},    // 12 characters, no digraph
        {"ljabcdefghijk", true},   // 13 characters, one digraph: 12 letters
        {"abcdefghijklm", false},  // 13
        {"ljabcdefgh", true},      // 10 characters starting with lj: 9 letters
        {"ljnjdžabcde", false},    // 11 characters, three digraphs: 8 letters
        {"abcdefgh\r", true},      // the carriage return counts
        {"čćšđžčćšđ", true},       // 9 two-byte letters
        {"čćšđžčćšđžčćš", false},  // 13 two-byte letters
    };
    // The expected list is gathered in the order of the text, so the comparison below also proves
    // that long words keep their order and are stored unchanged, carriage return included.
    std::string tekst;
    std::vector<std::string> ocekivane;
    for (const auto& s : slucajevi) {
        tekst += s.komad + "\n";
        if (s.duga) ocekivane.push_back(s.komad);
    }
    tvorka::UcitajTekst(tekst);
    EXPECT_EQ(duge(), ocekivane);
    // The list text ends with a line feed: its empty last piece is kept and counted.
    EXPECT_EQ(Main_menu::ukupan, static_cast<int>(std::size(slucajevi)) + 1);
    EXPECT_EQ(Main_menu::tvorka[static_cast<std::size_t>(Main_menu::ukupan)], "");
    EXPECT_EQ(Main_menu::tvorka[1], "abcdefgh");
    EXPECT_EQ(Main_menu::tvorka[8], "abcdefgh\r");
}

TEST_F(Rijecnik, TheCheckFindsEveryEntryButTheLastPiece) {
    // The text has no final line feed, which makes "zadnja" the last piece, and the check leaves
    // the last piece out.
    tvorka::UcitajTekst("kuca\nmost\nljubav\ndžep\nzadnja");
    const struct {
        const char* rijec;
        bool ima;
    } slucajevi[] = {
        {"KUCA", true},
        {"kuca", true},
        {"Ljubav", true},
        {"LJUBAV", true},
        {"Džep", true},
        {"DŽEP", true},
        {"kuc", false},
        {"kucaa", false},
        {"", false},
        {" ", false},
        {"most ", false},
        // The only copy is the last piece of a text without a final line feed.
        {"zadnja", false},
    };
    // Both lookups must give the same answer: case is ignored, but spaces are not trimmed and a
    // prefix or a longer word does not match.
    for (const auto& s : slucajevi) {
        EXPECT_EQ(tvorka::UListi(s.rijec), s.ima) << s.rijec;
        EXPECT_EQ(tvorka::UListiLinearno(s.rijec), s.ima) << s.rijec;
    }
    // With a final line feed the empty piece becomes the last one, so "zadnja" moves inside the
    // searched range and is found.
    tvorka::UcitajTekst("kuca\nzadnja\n");
    EXPECT_TRUE(tvorka::UListi("ZADNJA"));
}

TEST_F(Rijecnik, TheIndexAnswersLikeTheScanOnAnUnsortedListWithRepeats) {
    // The order is deliberately not alphabetical, žaba occurs twice, and mač and mac differ only
    // by an accent, so a lookup that relied on sorted input or folded accents would disagree with
    // the scan.
    const std::vector<std::string> rijeci = {"žaba", "abeceda", "čas", "žaba", "ćup",    "zub",
                                             "a",    "šuma",    "đak", "lj",   "ljubav", "b",
                                             "",     "mač",     "mac", "džep", "kraj"};
    std::string tekst;
    for (const auto& r : rijeci) tekst += r + "\n";
    tvorka::UcitajTekst(tekst);
    // Every listed word is probed together with near misses: prefixes, words one letter too long
    // and words stripped of their accents.
    std::set<std::string> probe(rijeci.begin(), rijeci.end());
    for (const char* r : {"zaba", "abc", "čass", "mač ", "ma", "žab", "ž", "kra", "krajj", "zz", "aa"})
        probe.insert(r);
    for (const auto& p : probe) EXPECT_EQ(tvorka::UListi(p), tvorka::UListiLinearno(p)) << p;
    // The empty piece in the middle of the list is an entry like any other.
    EXPECT_TRUE(tvorka::UListi(""));
}

TEST_F(Rijecnik, TheAssetIsDecipheredOnceAndABrokenOneLeavesAnEmptyList) {
    // Three words and the empty piece after the final line feed make 4 pieces. Two words are long:
    // nastavnik has 9 letters, and ljubavnica has 10 characters but also 9 letters.
    engine::setAssetOverride(tvorka::kAsset, sifrovanje::EncryptString("kuca\nnastavnik\nljubavnica\n"));
    tvorka::ucitavanje_rijeci();
    EXPECT_EQ(Main_menu::ukupan, 4);
    EXPECT_EQ(duge(), (std::vector<std::string>{"nastavnik", "ljubavnica"}));
    EXPECT_TRUE(tvorka::UListi("KUCA"));

    // A failed load must also discard the list loaded before it, so kuca can no longer be found.
    engine::setAssetOverride(tvorka::kAsset, std::string("not a cipher text"));
    tvorka::ucitavanje_rijeci();
    EXPECT_EQ(Main_menu::ukupno_dugi, 0);
    EXPECT_FALSE(tvorka::UListi("kuca"));
    // A draw from an empty list still gives twelve tiles.
    const auto iz = tvorka::Izvuci();
    // A letter count of 0 means that no word was chosen and all twelve tiles are fillers.
    EXPECT_EQ(iz.broj_slova, 0);
    for (const auto& t : iz.slovo) EXPECT_TRUE(tvorka::JePlocica(t)) << t;
}

TEST_F(Rijecnik, OnlyTheLongWordsBeforeTheLastTwoAreDrawnAndFillersCoverTheAlphabet) {
    // The first word has 13 letters and is too long, which leaves five long words. The draw passes
    // over the last two of them, so only three can come up.
    tvorka::UcitajTekst("prvadugarijec\nabcdefghi\nbcdefghij\ncdefghijk\ndefghijkl\nefghijklm\n");
    ASSERT_EQ(Main_menu::ukupno_dugi, 5);
    std::map<std::string, int> izvucene;
    std::set<std::string> punila;
    engine::seedRandom(7);
    // Each draw adds three fillers, 9000 in all, enough for every letter to turn up; the fixed
    // seed makes the result repeatable.
    for (int i = 0; i < 3000; ++i) {
        const auto iz = tvorka::Izvuci();
        ++izvucene[iz.izabrana_rijec];
        for (const auto& t : iz.slovo) punila.insert(t);
    }
    EXPECT_EQ(izvucene.size(), 3u);
    EXPECT_TRUE(izvucene.count("ABCDEFGHI") && izvucene.count("BCDEFGHIJ") && izvucene.count("CDEFGHIJK"));
    // The three drawn words supply only the letters A to K, so the other 19 of the 30, digraphs
    // and accented letters among them, must have come from fillers.
    EXPECT_EQ(punila.size(), 30u);
}

}  // namespace
