#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/string_cipher.hpp"
#include "tests/tools/tool_runner.hpp"

namespace {

namespace fs = std::filesystem;
using tools_test::readFile;
using tools_test::runTool;
using tools_test::TempDir;
using tools_test::writeFile;

// Sixteen pairs for one line of Parovi.csv. It stands apart from the fixture's table because a
// later test needs the same text again as its expected value.
const std::string kPairs16 = "a=1|b=2|c=3|d=4|e=5|f=6|g=7|h=8|i=9|j=10|k=11|l=12|m=13|n=14|o=15|p=16";

class BankEncipher : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(data);
        fs::create_directories(out);
        sources = {
            {"a.txt", "Asocijacije.csv",
             "a1|a2|a3|a4|ČAŠA|b1|b2|b3|b4|BROD|c1|c2|c3|c4|CVIJET|d1|d2|d3|d4|DRVO|KONAČNO,KRAJ\n"},
            {"k.txt", "Pitalo.csv",
             "Glavni grad Hrvatske?|2|Split|Zagreb|Rijeka|Osijek\nKoliko je 2+2?|4|1|2|3|4"},
            {"p.txt", "Parovi.csv", "Naslov|" + kPairs16},
            {"s.txt", "s.txt", "kuća\nljubav\nđak\n"},
        };
        for (const auto& s : sources) writeFile(data / s.source, s.plain);
        writeFile(dir / "phrase", "test phrase\n");
    }

    // Puts the two folder options first and appends the caller's options, so every run in these
    // tests stays inside the temporary folder.
    std::vector<std::string> args(std::vector<std::string> extra = {}) const {
        std::vector<std::string> a = {"--data-dir", data.string(), "--output-dir", out.string()};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }

    struct Source {
        std::string asset, source, plain;
    };

    // Must stay declared before data and out: members are initialised in the order of declaration,
    // and both paths are built from dir.
    TempDir dir;
    // The spaces in the folder name also show that such an argument reaches the tool in one piece.
    fs::path data = dir / "Baza za igru";
    fs::path out = dir / "resources";
    std::vector<Source> sources;
};

TEST_F(BankEncipher, EachAssetDeciphersToItsWholeSource) {
    const auto run = runTool("kviz-bank-encipher", args({"--pass-phrase-file", (dir / "phrase").string()}));
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const platform::StringCipher cipher("test phrase");
    for (const auto& s : sources) {
        SCOPED_TRACE(s.asset);
        const std::string asset = readFile(out / s.asset);
        EXPECT_EQ(asset.find('\n'), std::string::npos) << "one line of text";
        const auto plain = cipher.decryptString(asset);
        ASSERT_TRUE(plain.ok()) << plain.error();
        EXPECT_EQ(*plain, s.plain);
        // Deciphering with a wrong phrase may report an error or give other bytes. Both are
        // accepted here; what must not happen is that the right text comes out.
        const auto wrong = platform::StringCipher("other phrase").decryptString(asset);
        EXPECT_FALSE(wrong.ok() && *wrong == s.plain);
    }

    // The log: the closing line, then the seconds the run took.
    const auto lineEnd = run.out.find('\n');
    ASSERT_NE(lineEnd, std::string::npos);
    EXPECT_EQ(run.out.substr(0, lineEnd), "Kriptovanje zavrseno");
    // strtod stops at the first character that is not part of the number, so for "0.12\n" the
    // value is 0.12 and end points at "\n". A missing number, a unit or a further line would leave
    // something else there.
    const std::string seconds = run.out.substr(lineEnd + 1);
    char* end = nullptr;
    const double value = std::strtod(seconds.c_str(), &end);
    EXPECT_EQ(std::string(end), "\n") << seconds;
    EXPECT_GE(value, 0.0);
    EXPECT_LT(value, 60.0);
}

TEST_F(BankEncipher, ARunReplacesTheAssetsWithTheCurrentSources) {
    ASSERT_EQ(runTool("kviz-bank-encipher", args({"--pass-phrase-file", (dir / "phrase").string()})).exitCode,
              0);
    writeFile(data / "Pitalo.csv", "Novo pitanje?|1|Da|Ne|Možda|Nikad");
    // The old content is longer than the new, so a write that did not cut the file short would
    // leave a tail and the asset would no longer decipher to the word list.
    writeFile(out / "s.txt", "stale and much longer than any encipherment of the small word list ...");
    ASSERT_EQ(runTool("kviz-bank-encipher", args({"--pass-phrase-file", (dir / "phrase").string()})).exitCode,
              0);
    const platform::StringCipher cipher("test phrase");
    // valueOr turns a failed decipherment into an empty text, which then shows up as an ordinary
    // mismatch.
    EXPECT_EQ(cipher.decryptString(readFile(out / "k.txt")).valueOr(""), "Novo pitanje?|1|Da|Ne|Možda|Nikad");
    EXPECT_EQ(cipher.decryptString(readFile(out / "s.txt")).valueOr(""), "kuća\nljubav\nđak\n");
}

TEST_F(BankEncipher, AByteOrderMarkIsNotPartOfTheText) {
    // The source starts with the three bytes of the UTF-8 mark, and the deciphered text must start
    // at "Koliko".
    writeFile(data / "Pitalo.csv",
              "\xEF\xBB\xBF"
              "Koliko je 2+2?|4|1|2|3|4");
    ASSERT_EQ(runTool("kviz-bank-encipher", args({"--pass-phrase-file", (dir / "phrase").string()})).exitCode,
              0);
    const platform::StringCipher cipher("test phrase");
    EXPECT_EQ(cipher.decryptString(readFile(out / "k.txt")).valueOr(""), "Koliko je 2+2?|4|1|2|3|4");
}

TEST_F(BankEncipher, PassPhraseFromTheConfigurationAndWordListFromElsewhere) {
    writeFile(dir / "kviz.json",
              R"({"webBase": "http://127.0.0.1:1/", "cipherPassPhrase": "iz konfiguracije"})");
    writeFile(dir / "generated.txt", "riba\nzec\n");
    // No phrase file is given, so the phrase can come only from cipherPassPhrase. The fixture's
    // own s.txt is still in the data folder with other words, so finding "riba" and "zec" proves
    // that --word-list took its place.
    const auto run = runTool("kviz-bank-encipher", args({"--config", (dir / "kviz.json").string(),
                                                         "--word-list", (dir / "generated.txt").string()}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const platform::StringCipher cipher("iz konfiguracije");
    EXPECT_EQ(cipher.decryptString(readFile(out / "s.txt")).valueOr(""), "riba\nzec\n");
    EXPECT_EQ(cipher.decryptString(readFile(out / "p.txt")).valueOr(""), "Naslov|" + kPairs16);
}

TEST_F(BankEncipher, AMissingSourceStopsTheRunAndKeepsWhatWasWritten) {
    // The checks below pin the order a, k, p, s: the first two assets are already written when
    // Parovi.csv is found missing, and s.txt, whose source does exist, is not reached.
    fs::remove(data / "Parovi.csv");
    const auto run = runTool("kviz-bank-encipher", args({"--pass-phrase-file", (dir / "phrase").string()}));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("Parovi.csv"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(out / "a.txt"));
    EXPECT_TRUE(fs::exists(out / "k.txt"));
    EXPECT_FALSE(fs::exists(out / "p.txt"));
    EXPECT_FALSE(fs::exists(out / "s.txt"));
    EXPECT_EQ(run.out.find("Kriptovanje zavrseno"), std::string::npos);
}

TEST_F(BankEncipher, NoUsablePassPhraseWritesNothing) {
    // In each case the configuration file can be read but yields no usable phrase: broken syntax,
    // a missing key, a wrong type, an empty value, or an array where an object is needed.
    const struct {
        const char* name;
        std::string config;
    } cases[] = {
        {"not JSON", "{cipherPassPhrase"},
        {"no key", R"({"hashKey": "x"})"},
        {"not a text", R"({"cipherPassPhrase": 42})"},
        {"empty", R"({"cipherPassPhrase": ""})"},
        {"not an object", R"(["cipherPassPhrase"])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "kviz.json", c.config);
        const auto run = runTool("kviz-bank-encipher", args({"--config", (dir / "kviz.json").string()}));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("kviz.json"), std::string::npos) << run.err;
        // Checked after each case, because the output folder is shared by the whole loop and one
        // stray asset would blur the cases after it.
        EXPECT_TRUE(fs::is_empty(out));
    }
    // A phrase file holding just a line end counts as having no phrase, and so does one that is
    // not there.
    writeFile(dir / "empty", "\n");
    EXPECT_EQ(runTool("kviz-bank-encipher", args({"--pass-phrase-file", (dir / "empty").string()})).exitCode,
              1);
    EXPECT_EQ(runTool("kviz-bank-encipher", args({"--pass-phrase-file", (dir / "none").string()})).exitCode,
              1);
    EXPECT_TRUE(fs::is_empty(out));
}

TEST_F(BankEncipher, CheckedBanksRefuseABadLineBeforeWritingAnything) {
    const auto phrase =
        std::vector<std::string>{"--check-banks", "--pass-phrase-file", (dir / "phrase").string()};
    // This first run shows that the fixture's banks pass the check, so the refusal further down is
    // due to the changed line alone.
    ASSERT_EQ(runTool("kviz-bank-encipher", args(phrase)).exitCode, 0);
    // Clears the assets of the first run; otherwise the folder could not be empty after the
    // refused one.
    for (const auto& s : sources) fs::remove(out / s.asset);

    // The second field is the number of the right answer, counted from 1: the fixture has 2 for
    // Zagreb, the second of four. Here 5 points past the last answer.
    writeFile(data / "Pitalo.csv", "Glavni grad Hrvatske?|5|Split|Zagreb|Rijeka|Osijek");
    const auto run = runTool("kviz-bank-encipher", args(phrase));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Pitalo.csv: line 1"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_empty(out));

    // Unchecked, the encipherer takes any text.
    EXPECT_EQ(runTool("kviz-bank-encipher", args({"--pass-phrase-file", (dir / "phrase").string()})).exitCode,
              0);
}

TEST_F(BankEncipher, ContentFaultsRefuseTheBanksOrAreOnlyListedAsWarnings) {
    const auto phrase =
        std::vector<std::string>{"--check-banks", "--pass-phrase-file", (dir / "phrase").string()};
    writeFile(data / "Asocijacije.csv",
              "a1|a2|a3|a4|POŠTAR|b1|b2|b3|b4|B|c1|c2|c3|c4|C|d1|d2|d3|d4|D|POŠTA\n");
    const auto refused = runTool("kviz-bank-encipher", args(phrase));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("Asocijacije.csv: line 1: column answer \"POŠTAR\""), std::string::npos)
        << refused.err;
    EXPECT_TRUE(fs::is_empty(out));

    auto warned = phrase;
    warned.push_back("--content-warnings");
    const auto listed = runTool("kviz-bank-encipher", args(warned));
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_NE(listed.err.find("Asocijacije.csv: warning: line 1: column answer"), std::string::npos)
        << listed.err;
    EXPECT_TRUE(fs::exists(out / "a.txt"));
}

}  // namespace
