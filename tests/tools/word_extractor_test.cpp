/*
 * Runs the kviz-word-extractor program on a word list (s.txt) and a text (text.txt) and checks the
 * new words it writes to NoveRijeci.txt. The printed log is compared in full, so its wording and
 * both counts are fixed as well. Most of the rules sit in one table of small cases; the other
 * tests cover an earlier result file, the default folder and missing input.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/tool_runner.hpp"

namespace {

using tools_test::readFile;
using tools_test::runTool;
using tools_test::TempDir;
using tools_test::writeFile;

// The log of a complete run, with two marks that fullLog replaces by numbers.
const char* const kFullLog =
    "Pocinjem ....\n"
    "Ucitavam stare rijeci...\n"
    "Ukupno starih rijeci: %OLD%\n"
    "Ucitavam text iz koga cu vaditi rijeci ...\n"
    "Vadim nove rijeci...\n"
    "Ukupno novih rijeci: %NEW%\n"
    "Snimam nove rijeci ...\n"
    "Zavrsio...\n";

// Each mark is five characters long, which is the 5 in both calls. With 2 and 3 the log says
// "Ukupno starih rijeci: 2" and "Ukupno novih rijeci: 3".
std::string fullLog(int oldWords, int newWords) {
    std::string log = kFullLog;
    log.replace(log.find("%OLD%"), 5, std::to_string(oldWords));
    log.replace(log.find("%NEW%"), 5, std::to_string(newWords));
    return log;
}

struct ExtractCase {
    const char* name;
    std::string oldList;
    std::string corpus;
    std::string candidates;
    // The number of pieces between line feeds, with the empty one after the last included:
    // "riba\nzec\n" gives 3, "a\nb" gives 2 and an empty list gives 1.
    int oldWords;
};

TEST(WordExtractor, CandidateRules) {
    // Single letters are not offered: "Taxi" splits at the x into "ta" and "i", and just "ta" is
    // kept. The upper limit counts letters and not characters: "abcdefghijknj" is a to k, eleven
    // letters, plus nj as the twelfth.
    const ExtractCase cases[] = {
        {"runs of letters, digraphs counted as one", "kuća\n", "Ljubav i džungla, 123 KONJI!",
         "ljubav\ndžungla\nkonji\n", 2},
        {"a letter outside the alphabet splits the word", "", "Taxi", "ta\n", 1},
        {"repeated words once, at their first place", "", "riba zec riba, Zec RIBA", "riba\nzec\n", 1},
        {"words of the list are not offered", "riba\nzec\n", "riba lisica zec", "lisica\n", 3},
        {"a list line ended by CR LF keeps the CR and does not match", "riba\r\nzec\n", "riba zec", "riba\n",
         3},
        {"a corpus that ends in a letter", "", "idemo kući", "idemo\nkući\n", 1},
        {"13 characters with nj count 12 letters; 13 letters are too many", "", "abcdefghijknj abcdefghijklm",
         "abcdefghijknj\n", 1},
        {"12 letters is the most", "", "abcdefghijkl", "abcdefghijkl\n", 1},
        {"upper-case letters with diacritics are lowered alone", "", "ŠUMA ĐAK ČAŠA ĆUP ŽENA",
         "šuma\nđak\nčaša\nćup\nžena\n", 1},
        {"the comparison with the list is exact", "Riba\n", "riba", "riba\n", 2},
        {"nothing to offer", "a\nb", "a b, 1 2 3 -- ...", "", 2},
        {"byte-order marks belong to the encoding", "\xEF\xBB\xBFriba\n", "\xEF\xBB\xBFriba rak", "rak\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeFile(dir / "s.txt", c.oldList);
        writeFile(dir / "text.txt", c.corpus);
        const auto run = runTool("kviz-word-extractor", {"--data-dir", dir.path().string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(readFile(dir / "NoveRijeci.txt"), c.candidates);
        // Each expected candidate ends in a line feed, so counting those gives the number of new
        // words for the log.
        const int newWords = static_cast<int>(std::count(c.candidates.begin(), c.candidates.end(), '\n'));
        EXPECT_EQ(run.out, fullLog(c.oldWords, newWords));
        EXPECT_EQ(readFile(dir / "s.txt"), c.oldList) << "the list itself is not changed";
    }
}

TEST(WordExtractor, ReplacesEarlierCandidates) {
    TempDir dir;
    writeFile(dir / "s.txt", "");
    writeFile(dir / "text.txt", "novo");
    // The earlier file is longer than the new one, so appending to it or writing over its start
    // would both show.
    writeFile(dir / "NoveRijeci.txt", "staro\nstaro\nstaro\n");
    ASSERT_EQ(runTool("kviz-word-extractor", {"--data-dir", dir.path().string()}).exitCode, 0);
    EXPECT_EQ(readFile(dir / "NoveRijeci.txt"), "novo\n");
}

TEST(WordExtractor, DefaultDataFolderUnderTheWorkingFolder) {
    TempDir dir;
    std::filesystem::create_directory(dir / "Baza za igru");
    writeFile(dir / "Baza za igru" / "s.txt", "riba\n");
    writeFile(dir / "Baza za igru" / "text.txt", "riba i rak");
    // No --data-dir is given. The third argument sets the folder the tool starts in, and "Baza za
    // igru" must be found below it.
    const auto run = runTool("kviz-word-extractor", {}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFile(dir / "Baza za igru" / "NoveRijeci.txt"), "rak\n");
}

TEST(WordExtractor, MissingFilesStopTheRunWhereTheyAreRead) {
    TempDir dir;
    auto run = runTool("kviz-word-extractor", {"--data-dir", dir.path().string()});
    EXPECT_NE(run.exitCode, 0);
    // The log shows how far the run came: the list is announced, but no count follows because
    // s.txt could not be read.
    EXPECT_EQ(run.out, "Pocinjem ....\nUcitavam stare rijeci...\n");
    EXPECT_NE(run.err.find("s.txt"), std::string::npos) << run.err;

    // With the list in place the run gets one step further. The count is 2, "riba" and the empty
    // piece after it, and the last line printed is the one announcing the text.
    writeFile(dir / "s.txt", "riba\n");
    run = runTool("kviz-word-extractor", {"--data-dir", dir.path().string()});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out,
              "Pocinjem ....\nUcitavam stare rijeci...\nUkupno starih rijeci: 2\n"
              "Ucitavam text iz koga cu vaditi rijeci ...\n");
    EXPECT_NE(run.err.find("text.txt"), std::string::npos) << run.err;
    // A run that stops at the text must not leave a result file that looks like a finished one.
    EXPECT_FALSE(std::filesystem::exists(dir / "NoveRijeci.txt"));
}

}  // namespace
