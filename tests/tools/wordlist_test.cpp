#include <gtest/gtest.h>

#include <string>

#include "tests/tools/tool_runner.hpp"

namespace {

using tools_test::readFile;
using tools_test::runTool;
using tools_test::TempDir;
using tools_test::writeFile;

// Three small dictionaries in the three shapes the installed ones come in: UTF-8 with CRLF line
// ends, Latin-2 named by the affix file, and UTF-8 with a byte-order mark and no affix file.
class WordListGenerator : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(dir / "hr.aff", "SET UTF-8\r\nTRY abc\r\n");
        writeFile(dir / "hr.dic",
                  "14\r\n"
                  "kuća/AB\r\n"
                  "Beograd/N\r\n"  // a name
                  "npr\r\n"        // abbreviations
                  "km/X\r\n"
                  "dr\r\n"
                  "crn/A\r\n"              // a word whose syllable is carried by "r"
                  "taxi\r\n"               // not of the alphabet
                  "nadživjeti/V\r\n"       // 10 characters, 9 letters: long
                  "nepromišljenost/Q\r\n"  // 14 letters
                  "a\r\n"                  // one letter
                  "lj\r\n"                 // one letter of two characters
                  "ne-znam\r\n"
                  "riba\tpo:imenica\r\n"
                  "Reka/N\r\n"
                  "konjušarnica/P\r\n");  // 12 characters, 11 letters: long
        // Latin-2: "kuća", "šuma", "Žena", "đak", "Riba".
        writeFile(dir / "bs.aff", "SET ISO8859-2\n");
        writeFile(dir / "bs.dic",
                  std::string("5\nku\xE6") + "a/S\n\xB9uma\n\xAE" + "ena\n\xF0" + "ak/L\nRiba/N\nrijeka/S\n");
        // "beograd": a name written small, listed by one dictionary while another spells it with a
        // capital; "riba" is listed small by two, so the name "Riba" does not take it away, and "reka"
        // stays beside the name "Reka" since "rijeka" is listed small by another dictionary.
        writeFile(dir / "sr.dic",
                  "\xEF\xBB\xBF"
                  "4\nriba/A\nkuća\nbeograd/X\nreka/A\n");
    }

    std::vector<std::string> args(std::vector<std::string> extra = {}) const {
        std::vector<std::string> a = {"--output", (dir / "s.txt").string()};
        a.insert(a.end(), extra.begin(), extra.end());
        for (const char* d : {"hr.dic", "bs.dic", "sr.dic"}) a.push_back((dir / d).string());
        return a;
    }

    TempDir dir;
};

TEST_F(WordListGenerator, KeepsLowerCaseAlphabetWordsOnceSortedOnePerLine) {
    const auto run = runTool("kviz-wordlist", args());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFile(dir / "s.txt"),
              "crn\nkonjušarnica\nkuća\nnadživjeti\nreka\nriba\nrijeka\nđak\nšuma\n");
    EXPECT_EQ(run.out, "words: 9\nlong words: 2\n");
}

TEST_F(WordListGenerator, TheCountLineIsNotAWord) {
    // A dictionary whose first line is a word: hunspell reads it as the count line, and so does the
    // generator.
    writeFile(dir / "sr.dic", "riba\nkuća\nriba\nreka\n");
    const auto run = runTool("kviz-wordlist", args());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFile(dir / "s.txt"),
              "crn\nkonjušarnica\nkuća\nnadživjeti\nreka\nriba\nrijeka\nđak\nšuma\n");

    writeFile(dir / "hr.dic", "1\nriba\n");
    writeFile(dir / "bs.dic", "zec\nlisica\n");
    writeFile(dir / "sr.dic", "1\nvuk\n");
    ASSERT_EQ(runTool("kviz-wordlist", args()).exitCode, 0);
    EXPECT_EQ(readFile(dir / "s.txt"), "lisica\nriba\nvuk\n");
}

// 9 words and 2 long words: a table of C slots holds C - 2 words (slot 0 and the empty piece after
// the last line feed), a long-word table of L slots L - 1.
TEST_F(WordListGenerator, RefusesAListThatDoesNotFitAndWritesNothing) {
    const struct {
        const char* wordSlots;
        const char* longSlots;
        bool fits;
    } cases[] = {
        {"11", "3", true},
        {"10", "3", false},
        {"11", "2", false},
        {"0", "0", false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(dir / "s.txt");
        writeFile(dir / "s.txt", "earlier list\n");
        const auto run =
            runTool("kviz-wordlist", args({"--word-slots", c.wordSlots, "--long-word-slots", c.longSlots}));
        SCOPED_TRACE(std::string(c.wordSlots) + " / " + c.longSlots);
        EXPECT_EQ(run.out, "words: 9\nlong words: 2\n");
        if (c.fits) {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(readFile(dir / "s.txt"),
                      "crn\nkonjušarnica\nkuća\nnadživjeti\nreka\nriba\nrijeka\nđak\nšuma\n");
        } else {
            EXPECT_NE(run.exitCode, 0);
            EXPECT_NE(run.err.find("word list refused"), std::string::npos) << run.err;
            EXPECT_EQ(readFile(dir / "s.txt"), "earlier list\n");
        }
    }
}

TEST_F(WordListGenerator, UnreadableOrUnknownDictionariesAreErrors) {
    auto run =
        runTool("kviz-wordlist", {"--output", (dir / "s.txt").string(), (dir / "missing.dic").string()});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("missing.dic"), std::string::npos) << run.err;

    writeFile(dir / "hr.aff", "SET KOI8-R\n");
    run = runTool("kviz-wordlist", args());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("KOI8-R"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "s.txt"));

    run = runTool("kviz-wordlist", {"--word-slots", "many"});
    EXPECT_EQ(run.exitCode, 2);
}

TEST(WordListEdits, InflectedFormsGoAndTheHandKeptFilesDropAndAdd) {
    TempDir dir;
    writeFile(dir / "a.aff", "SET UTF-8\nSFX V Y 2\nSFX V ati ajući ati\nSFX V ati am ati\n");
    writeFile(dir / "a.dic", "2\nčitati/V\nriba\n");
    writeFile(dir / "b.dic", "3\nčitajući\nle\nčitam\n");
    writeFile(dir / "drop.txt", "# fragments\nle   # of names\n\n");
    writeFile(dir / "add.txt", "sebilj # a fountain\n");
    const std::vector<std::string> dictionaries = {(dir / "a.dic").string(), (dir / "b.dic").string()};
    const auto with = [&](std::vector<std::string> options) {
        options.insert(options.begin(), {"--output", (dir / "s.txt").string()});
        options.insert(options.end(), dictionaries.begin(), dictionaries.end());
        return options;
    };

    auto run = runTool("kviz-wordlist", with({"--drop-words", (dir / "drop.txt").string(), "--add-words",
                                              (dir / "add.txt").string(), "--list-inflected",
                                              (dir / "inflected.txt").string()}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFile(dir / "s.txt"), "riba\nsebilj\nčitati\n");
    EXPECT_EQ(readFile(dir / "inflected.txt"), "čitajući\tverb forms\nčitam\tverb forms\n");
    EXPECT_EQ(run.out, "inflected verb forms: 2\nwords: 3\nlong words: 0\n");

    run = runTool("kviz-wordlist", with({"--keep-inflected"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFile(dir / "s.txt"), "le\nriba\nčitajući\nčitam\nčitati\n");

    // An addition the game could not play is refused, and the list stays as it was.
    writeFile(dir / "add.txt", "Taxi\n");
    run = runTool("kviz-wordlist", with({"--add-words", (dir / "add.txt").string()}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("\"Taxi\""), std::string::npos) << run.err;
    EXPECT_EQ(readFile(dir / "s.txt"), "le\nriba\nčitajući\nčitam\nčitati\n");
    EXPECT_NE(runTool("kviz-wordlist", with({"--drop-words", (dir / "missing.txt").string()})).exitCode, 0);
}

}  // namespace
