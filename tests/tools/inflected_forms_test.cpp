#include "tools/wordlist/inflected_forms.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tools/wordlist/affix_rules.hpp"

namespace {

using wordlist::InflectedKind;

// "word/FLAGS" entries in the shapes the installed dictionaries use.
wordlist::Dictionary dictionary(const std::string& aff, std::initializer_list<const char*> entries) {
    wordlist::Dictionary d;
    d.rules = wordlist::AffixRules::parse(aff);
    for (std::string e : entries) {
        const auto slash = e.find('/');
        d.words.push_back(e.substr(0, slash));
        d.flagFields.push_back(slash == std::string::npos ? "" : e.substr(slash + 1));
    }
    return d;
}

// A careful dictionary: verbs conjugated, verbal nouns and adjectives in -ski derived with their
// cases, nouns declined, comparatives listed and given the superlative prefix.
const std::string kCarefulAff =
    "SET UTF-8\n"
    "PFX N Y 1\nPFX N 0 naj .\n"
    "SFX V Y 5\nSFX V ati am ati\nSFX V ati a ati\nSFX V ati ajući ati\nSFX V ati ao ati\nSFX V i 0 i\n"
    "SFX B Y 1\nSFX B iti udući iti\n"
    "SFX R Y 4\nSFX R ati anje ati\nSFX R ati anja ati\nSFX R ati anju ati\nSFX R ati anjem ati\n"
    "SFX D Y 4\nSFX D a ski a\nSFX D a ska a\nSFX D a skoga a\nSFX D a sko a\n"
    "SFX C Y 2\nSFX C 0 a .\nSFX C 0 om .\n"
    "SFX K Y 1\nSFX K as som as\n"
    "SFX A Y 5\nSFX A i a i\nSFX A i oga i\nSFX A i o i\nSFX A ri ar ri\nSFX A i ost i\n";
// A dictionary that lists forms as headwords, with or without flags of their own.
const std::string kLooseAff =
    "SET UTF-8\n"
    "SFX A Y 3\nSFX A i a i\nSFX A i oga i\nSFX A i o i\n"
    "SFX E Y 3\nSFX E a e a\nSFX E a u a\nSFX E a om a\n"
    "SFX J Y 3\nSFX J je ja je\nSFX J je ju je\nSFX J je jem je\n";
// A dictionary that gives the superlative prefix to the positive and makes the comparative by a
// suffix, so that "naj" before a headword is never a word.
const std::string kPositiveAff = "SET UTF-8\nPFX N Y 1\nPFX N 0 naj .\nSFX G Y 1\nSFX G lik ći lik\n";

TEST(InflectedForms, TheDictionariesOwnRulesTellFormsFromBaseForms) {
    const std::vector<wordlist::Dictionary> dictionaries = {
        dictionary(kCarefulAff, {"čitati/VR", "dotaknuti/V", "istaknuti/A", "biti/B", "anomalija/D", "vod/C",
                                 "pas/K", "dobri/A", "veći/NA"}),
        dictionary(kLooseAff, {"čitajući", "čitao/A", "čitanje/J", "dotaknut", "istaknutost", "budući/A",
                               "anomalijski/A", "voda/E", "psom", "dobar", "najveći"}),
        dictionary(kPositiveAff, {"budući/A", "velik/NG"}),
    };
    const std::vector<std::string> candidates = {"čitati",  "čitajući",  "čitao",       "čitanje",    "biti",
                                                 "budući",  "anomalija", "anomalijski", "vod",        "voda",
                                                 "pas",     "psom",      "dobri",       "dobar",      "veći",
                                                 "najveći", "velik",     "dotaknut",    "istaknutost"};
    const auto inflected = wordlist::findInflectedForms(dictionaries, candidates);
    const struct {
        const char* word;
        std::optional<InflectedKind> kind;  // nothing: a base form that stays
    } cases[] = {
        {"čitajući", InflectedKind::VerbForm},  // a gerund, listed bare
        {"čitao", InflectedKind::VerbForm},     // a participle one dictionary gives flags of its own
        {"čitanje", std::nullopt},              // derived from "čitati", with its cases, by a deriving flag
        {"dotaknut", std::nullopt},             // the passive participle, shaped like the short infinitive
        {"istaknutost", std::nullopt},          // a noun an adjective's flag makes from a participle in -ti
        {"budući", std::nullopt},           // made from "biti" too, but two dictionaries list it as a word
        {"anomalijski", std::nullopt},      // derived with its cases by a deriving flag
        {"voda", std::nullopt},             // reads like a case of "vod" but has cases of its own
        {"psom", InflectedKind::CaseForm},  // one dictionary lists the case bare
        {"dobar", std::nullopt},            // the short form an adjective's flag makes
        {"najveći", InflectedKind::Superlative},
        {"veći", InflectedKind::Comparative},  // given "naj" where "naj" + headword is a word
        {"velik", std::nullopt},               // given "naj" where that never is
        {"čitati", std::nullopt},
        {"vod", std::nullopt},
        {"pas", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const auto it = inflected.find(c.word);
        if (c.kind) {
            ASSERT_NE(it, inflected.end());
            EXPECT_EQ(it->second, *c.kind);
        } else {
            EXPECT_TRUE(it == inflected.end()) << wordlist::kindName(it->second);
        }
    }
}

TEST(AffixRules, FlagsAliasesAndConditionsAsTheInstalledDictionariesWriteThem) {
    // Two-character flags named by AF aliases; conditions with character classes.
    const auto longFlags = wordlist::AffixRules::parse(
        "FLAG long\nAF 2\nAF VOUB # 1\nAF UB\nSFX VO Y 2\nSFX VO 0 a [^aeiou]\nSFX VO 0 u [rl]\n"
        "PFX UB Y 1\nPFX UB 0 naj .\n");
    EXPECT_EQ(longFlags.flagsOf("1"), (std::vector<std::string>{"VO", "UB"}));
    EXPECT_EQ(longFlags.flagsOf("2"), (std::vector<std::string>{"UB"}));
    std::vector<std::string> forms;
    for (const auto& f : wordlist::flagForms(longFlags, U"stol", "VO", {"VO", "UB"}))
        forms.push_back(std::string(f.form.begin(), f.form.end()));
    EXPECT_EQ(forms, (std::vector<std::string>{"stola", "stolu"}));
    EXPECT_TRUE(wordlist::flagForms(longFlags, U"more", "VO", {"VO"}).empty());
    // A cross-product prefix goes before the word and before each cross-product suffix form.
    EXPECT_EQ(wordlist::flagForms(longFlags, U"stol", "UB", {"VO", "UB"}).size(), 3u);

    const auto numbered = wordlist::AffixRules::parse("FLAG num\nSFX 12 N 1\nSFX 12 a e\n");
    EXPECT_EQ(numbered.flagsOf("12,988"), (std::vector<std::string>{"12", "988"}));
    ASSERT_NE(numbered.find("12"), nullptr);
    EXPECT_FALSE(numbered.find("12")->crossProduct);
    EXPECT_EQ(numbered.find("988"), nullptr);
    EXPECT_EQ(wordlist::AffixRules::parse("").flagsOf("AB"), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
