#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/crypto/string_cipher.hpp"
#include "platform/text/letter_count.hpp"
#include "tools/bank_encipher/bank_check.hpp"
#include "tools/bank_encipher/bank_content_check.hpp"
#include "tools/wordlist/word_rules.hpp"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened fails the test but still returns an empty text. An ASSERT is not
// possible here, since it returns without a value.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

const fs::path kBanks = fs::path(KVIZ_ASSETS_DIR) / "banks";
const fs::path kBuilt = fs::path(KVIZ_BUILT_ASSETS_DIR) / "banks";

// Counts a last line that lacks its line feed: "a\nb" and "a\nb\n" both give 2.
std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
           (text.ends_with('\n') ? 0 : 1);
}

// Joins the messages so that a comparison with "" prints all the problems of a bank at once.
std::string problems(const std::vector<std::string>& list) {
    std::string all;
    for (const auto& p : list) all += p + "\n";
    return all;
}

TEST(ShippedBanks, AreWellFormedAndBigEnoughForAGame) {
    const auto quiz = readFile(kBanks / "Pitalo.csv");
    const auto pairs = readFile(kBanks / "Parovi.csv");
    const auto associations = readFile(kBanks / "Asocijacije.csv");
    EXPECT_EQ(problems(bank_encipher::checkQuizBank(quiz)), "");
    EXPECT_EQ(problems(bank_encipher::checkPairsBank(pairs)), "");
    EXPECT_EQ(problems(bank_encipher::checkAssociationsBank(associations)), "");
    // A series draws ten questions, a match up to twenty; pairs and associations two rounds each.
    EXPECT_GE(lineCount(quiz), 60u);
    EXPECT_GE(lineCount(pairs), 12u);
    EXPECT_GE(lineCount(associations), 12u);
}

TEST(ShippedBanks, HoldNoNearRepeatGiveAwayOrLooseAnswer) {
    using Check = std::vector<std::string> (*)(std::string_view);
    const std::pair<const char*, Check> checks[] = {
        {"Pitalo.csv", bank_encipher::checkQuizRepeats},
        {"Parovi.csv", bank_encipher::checkPairsRepeats},
        {"Asocijacije.csv", bank_encipher::checkAssociationsAnswers},
    };
    std::string found;
    for (const auto& [name, check] : checks) {
        for (const auto& p : check(readFile(kBanks / name))) found += std::string(name) + ": " + p + "\n";
    }
    EXPECT_EQ(found, "");
}

TEST(ShippedBanks, NoQuestionIsAskedTwice) {
    std::istringstream lines(readFile(kBanks / "Pitalo.csv"));
    std::vector<std::string> questions;
    // The text before the first '|' is the question, so the same question with other answers still
    // counts as a repeat.
    for (std::string line; std::getline(lines, line);) questions.push_back(line.substr(0, line.find('|')));
    std::sort(questions.begin(), questions.end());
    // Sorting has put equal questions side by side, where adjacent_find sees them.
    EXPECT_EQ(std::adjacent_find(questions.begin(), questions.end()), questions.end());
}

TEST(BuiltAssets, DecipherWithTheConfiguredPassPhraseToTheCurrentSources) {
    // Both parse and at throw when the file is malformed or lacks the key, which GoogleTest
    // reports as a failure of this test.
    const auto config = nlohmann::json::parse(readFile(fs::path(KVIZ_ASSETS_DIR) / "config" / "kviz.json"));
    const platform::StringCipher cipher(config.at("cipherPassPhrase").get<std::string>());
    const struct {
        const char* asset;
        fs::path source;
    } files[] = {
        {"a.txt", kBanks / "Asocijacije.csv"},
        {"k.txt", kBanks / "Pitalo.csv"},
        {"p.txt", kBanks / "Parovi.csv"},
        {"s.txt", KVIZ_PLAIN_WORD_LIST},
    };
    for (const auto& f : files) {
        const auto plain = cipher.decryptString(readFile(kBuilt / f.asset));
        ASSERT_TRUE(plain.ok()) << f.asset << ": " << plain.error();
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole banks or word
        // lists.
        EXPECT_TRUE(*plain == readFile(f.source)) << f.asset << " is not the encipherment of " << f.source;
    }
}

TEST(BuiltWordList, OneGameWordPerLineWithinTheGamesTables) {
    const std::string text = readFile(KVIZ_PLAIN_WORD_LIST);
    // The loop below depends on this. Without a final line feed, find would return npos, end + 1
    // would wrap to 0 and the loop would start over for ever.
    ASSERT_TRUE(text.ends_with('\n'));
    std::vector<std::string> words;
    std::size_t longWords = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        words.push_back(text.substr(pos, end - pos));
        pos = end + 1;
        if (wordtext::isLongWord(words.back())) ++longWords;
    }
    for (const auto& w : words) ASSERT_TRUE(wordlist::isGameWord(w)) << w;
    // The order is by bytes, not by the alphabet: a word starting with "č" comes after those
    // starting with "z". The duplicate check and the binary search below both rely on it.
    EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
    EXPECT_EQ(std::adjacent_find(words.begin(), words.end()), words.end());
    // 230000 slots less slot 0 and the empty piece after the last line feed; 200000 less slot 0.
    EXPECT_LE(words.size(), 229998u);
    EXPECT_LE(longWords, 199999u);
    // The lower limits catch a list that was cut short, which the upper limits alone would let
    // through.
    EXPECT_GT(words.size(), 100000u);
    EXPECT_GT(longWords, 50000u);
    for (const char* common : {"kuća", "ljubav", "džungla", "škola", "đak", "voda", "rijeka", "reka"}) {
        EXPECT_TRUE(std::binary_search(words.begin(), words.end(), std::string(common))) << common;
    }
}

// Forms the dictionaries list as headwords are gone; base forms that end the same way, or read
// like another word's form, stay.
TEST(BuiltWordList, HoldsBaseFormsNotTheirInflectedForms) {
    const std::string text = readFile(KVIZ_PLAIN_WORD_LIST);
    const auto listed = [&](const std::string& w) { return text.find("\n" + w + "\n") != std::string::npos; };
    for (const char* form : {"praštajući", "čitajući",  "gazdujući",  // present gerunds
                             "srodniji",   "sunčaniji", "ljepši",     // comparatives
                             "najveći",    "najljepši",               // superlatives
                             "sišao",      "zalutali",  "išao",       // participles
                             "čavlom",     "psom",      "pogocima",   // case forms
                             "kujem",      "raspni",    "idem",       // present and imperative forms
                             "le",         "memoriam",  "ću",        "ga", "nju"}) {  // fragments and clitics
        EXPECT_FALSE(listed(form)) << form;
    }
    for (const char* base : {"budući", "sljedeći", "vodeći",  // adjectives in -ći of their own
                             "čitanje", "toleriran",          // a verbal noun, a passive participle
                             "voda", "kosa", "dobar", "oštro", "lijep", "velik", "čitati", "pas", "tri",
                             "kako", "ali", "sebilj"}) {
        EXPECT_TRUE(listed(base)) << base;
    }
}

}  // namespace
