/*
 * Runs the three bank checkers on texts held in memory. For each game a well-formed bank must
 * produce no problems; then tables of banks, most made by one small change to the good one, must
 * each produce a problem containing a given piece of text. The pieces include line, field and pair
 * numbers, so they also pin down that these count from 1. The quiz and pairs banks must not end
 * with a line feed, while the associations bank must.
 */
#include "tools/bank_encipher/bank_check.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using bank_encipher::checkAssociationsBank;
using bank_encipher::checkPairsBank;
using bank_encipher::checkQuizBank;

// One row of a table: a label for the failure message, the whole bank text and what the checker
// has to say about it.
struct BadBank {
    const char* name;
    std::string text;
    const char* problem;  // a piece of the expected problem text
};

std::string joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    return all;
}

// Passes when the piece occurs anywhere in the report, so a bank may raise other problems as well.
// An empty report fails, because the pieces are not empty.
void expectProblem(const std::vector<std::string>& problems, const BadBank& c) {
    EXPECT_NE(joined(problems).find(c.problem), std::string::npos) << c.name << ":\n" << joined(problems);
}

// Six fields: the question, the number of the right answer and four answers. The 3 points to
// Jupiter, the third answer and fifth field.
const std::string kQuestion = "Najveća planeta?|3|Mars|Venera|Jupiter|Zemlja";

TEST(QuizBankCheck, WellFormedBanksPass) {
    EXPECT_TRUE(checkQuizBank(kQuestion).empty()) << joined(checkQuizBank(kQuestion));
    // A repeated question is accepted; the pairs and associations checkers do reject certain
    // repeats.
    EXPECT_TRUE(checkQuizBank(kQuestion + "\n" + kQuestion).empty());
}

TEST(QuizBankCheck, LinesTheQuizCannotLoad) {
    // Field numbers count the question as 1 and the answer number as 2, so in "Pitanje?|1|a||c|d"
    // the empty second answer is field 4. The length cases are one letter over: 161 against 160
    // and 41 against 40. "12" checks that the whole number is read, not just its first digit.
    const BadBank cases[] = {
        {"empty", "", "empty"},
        {"final line feed", kQuestion + "\n", "must not end with a line feed"},
        {"empty line", kQuestion + "\n\n" + kQuestion, "line 2: empty line"},
        {"carriage return", kQuestion + "\r\n" + kQuestion, "line 1: carriage return"},
        {"five fields", "Pitanje?|1|a|b|c", "line 1: 5 fields, expected 6"},
        {"seven fields", "Pitanje?|1|a|b|c|d|e", "7 fields"},
        {"answer 0", "Pitanje?|0|a|b|c|d", "from 1 to 4"},
        {"answer 5", "Pitanje?|5|a|b|c|d", "from 1 to 4"},
        {"answer text", "Pitanje?|x|a|b|c|d", "from 1 to 4"},
        {"answer 12", "Pitanje?|12|a|b|c|d", "from 1 to 4"},
        {"empty answer", "Pitanje?|1|a||c|d", "field 4 is empty"},
        {"same answers", "Pitanje?|1|a|b|a|d", "two answers are the same"},
        {"hash", "Pitanje?|1|a#|b|c|d", "\"#\""},
        {"question too long for its panel", std::string(161, 'q') + "|1|a|b|c|d",
         "field 1 is longer than 160"},
        {"answer too long for its button", "Pitanje?|1|a|b|" + std::string(41, 'c') + "|d",
         "field 5 is longer than 40"},
        {"space before an answer", "Pitanje?|1|a| b|c|d", "field 4 begins or ends with a space"},
        {"space after the question", "Pitanje? |1|a|b|c|d", "field 1 begins or ends with a space"},
    };
    for (const auto& c : cases) expectProblem(checkQuizBank(c.text), c);
    // The limits count letters, not bytes: 160 letters with marks pass.
    std::string dugo;
    // This letter takes two bytes in UTF-8, so the question is 320 bytes long but exactly 160
    // letters.
    for (int i = 0; i < 160; ++i) dugo += "č";
    EXPECT_TRUE(checkQuizBank(dugo + "|1|a|b|c|" + std::string(40, 'd')).empty());

    std::string many;
    // The line feed goes before each line except the first, so the bank does not also break the
    // rule about its end. 9000 is one line above the limit.
    for (int i = 0; i < 9000; ++i) many += (i ? "\n" : "") + kQuestion;
    // Only the label and the expected piece of this row are used, so its text stays empty.
    expectProblem(checkQuizBank(many), {"9000 lines", "", "at most 8999"});
}

// A heading and 16 pairs make 17 fields. Pairs 1 to 8, Hrvatska to Grčka, form half 1; pairs 9 to
// 16, Francuska to Norveška, form half 2. Cases below rely on these positions, such as Italija
// being pair 7.
const std::string kSet =
    "Glavni gradovi|Hrvatska=Zagreb|Srbija=Beograd|BiH=Sarajevo|Slovenija=Ljubljana|"
    "Austrija=Beč|Mađarska=Budimpešta|Italija=Rim|Grčka=Atina|Francuska=Pariz|"
    "Njemačka=Berlin|Španija=Madrid|Portugal=Lisabon|Poljska=Varšava|Češka=Prag|"
    "Rusija=Moskva|Norveška=Oslo";

TEST(PairsBankCheck, WellFormedBanksPass) {
    EXPECT_TRUE(checkPairsBank(kSet).empty()) << joined(checkPairsBank(kSet));
    // Two sets may share a heading and items as long as their pairs differ.
    const std::string other =
        "Glavni gradovi|Kanada=Ottawa|Peru=Lima|Čile=Santiago|Kuba=Havana|"
        "Egipat=Kairo|Kenija=Nairobi|Indija=New Delhi|Japan=Tokio|Kina=Peking|"
        "Irska=Dablin|Finska=Helsinki|Švedska=Stockholm|Danska=Kopenhagen|"
        "Island=Reykjavik|Turska=Ankara|Iran=Teheran";
    EXPECT_TRUE(checkPairsBank(kSet + "\n" + other).empty()) << joined(checkPairsBank(kSet + "\n" + other));
}

TEST(PairsBankCheck, LinesThePairsGameCannotLoad) {
    // Changes the first occurrence only. `from` must occur in the set: otherwise find gives npos
    // and replace throws std::out_of_range.
    auto replaced = [](const std::string& from, const std::string& to) {
        std::string s = kSet;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // The case of a row right with two items crosses the halves: pair 16 becomes Italija=Atina,
    // while half 1 shows Italija with both Rim (its own pair) and Atina (from Grčka). A player
    // could defend either choice. The last two cases show that neither a new heading nor a new
    // order of pairs makes a set different.
    const BadBank cases[] = {
        {"final line feed", kSet + "\n", "must not end with a line feed"},
        {"missing pair", kSet.substr(0, kSet.rfind('|')), "16 fields, expected 17"},
        {"no equals sign", replaced("Italija=Rim", "Italija Rim"), "pair 7 must be"},
        {"two equals signs", replaced("Italija=Rim", "Italija=Rim=Roma"), "pair 7 must be"},
        {"empty right item", replaced("Italija=Rim", "Italija="), "pair 7 must be"},
        {"repeated right item", replaced("Italija=Rim", "Italija=Zagreb"), "half 1 repeats an item"},
        {"repeated left item in half 2", replaced("Norveška=Oslo", "Rusija=Oslo"), "half 2 repeats an item"},
        {"empty heading", kSet.substr(kSet.find('|')), "field 1 is empty"},
        {"hash", replaced("Rim", "R#m"), "\"#\""},
        {"bar inside an item", replaced("Rim", "R|m"), "18 fields, expected 17"},
        {"a row right with two items of its board", replaced("Norveška=Oslo", "Italija=Atina"),
         "half 1: \"Italija\" is right with \"Rim\" and \"Atina\""},
        {"the same set twice", kSet + "\n" + replaced("Glavni gradovi", "Gradovi"),
         "line 2: the same set as line 1"},
        {"the same set in another order",
         kSet + "\n" + replaced("Hrvatska=Zagreb|Srbija=Beograd", "Srbija=Beograd|Hrvatska=Zagreb"),
         "line 2: the same set as line 1"},
    };
    for (const auto& c : cases) expectProblem(checkPairsBank(c.text), c);
}

// Four groups of four clues and an answer fill fields 1 to 20, and field 21 is the final answer.
// Commas separate accepted alternatives, as in SNIJEG,ZIMA. The text carries its own line feed, so
// banks are joined by plain concatenation.
const std::string kAssociation =
    "more|pijesak|suncobran|kupanje|PLAŽA|snijeg|skije|Sljeme|zima|SNIJEG,ZIMA|"
    "šator|vatra|ruksak|šuma|KAMPOVANJE|kofer|pasoš|aerodrom|karta|PUTOVANJE|ODMOR,GODIŠNJI ODMOR\n";

TEST(AssociationsBankCheck, WellFormedBanksPass) {
    EXPECT_TRUE(checkAssociationsBank(kAssociation).empty()) << joined(checkAssociationsBank(kAssociation));
    // The second line keeps the clues and group answers and changes only the final, which is
    // enough for both to stand in one bank.
    std::string drugi = kAssociation;
    drugi.replace(drugi.find("ODMOR,GODIŠNJI ODMOR"), std::string("ODMOR,GODIŠNJI ODMOR").size(), "LJETO");
    EXPECT_TRUE(checkAssociationsBank(kAssociation + drugi).empty());
}

TEST(AssociationsBankCheck, LinesTheAssociationsGameCannotLoadOrAnswer) {
    // As in the pairs test, the first occurrence is replaced and must exist. "ZIMA|" with its bar
    // matches the end of field 10.
    auto replaced = [](const std::string& from, const std::string& to) {
        std::string s = kAssociation;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const BadBank cases[] = {
        {"no final line feed: the last line could never be drawn",
         kAssociation.substr(0, kAssociation.size() - 1), "must end with a line feed"},
        {"empty line", kAssociation + "\n" + kAssociation, "line 2: empty line"},
        {"20 fields", replaced("|PUTOVANJE", ""), "20 fields, expected 21"},
        {"answer not on the keyboard", replaced("PLAŽA", "PLAŽA 2"),
         "field 5 answer \"PLAŽA 2\" cannot be typed"},
        {"answer with a hyphen", replaced("ZIMA|", "ZIMA-SNIJEG|"), "cannot be typed"},
        {"space after the comma", replaced("ODMOR,GODIŠNJI", "ODMOR, GODIŠNJI"),
         "begins or ends with a space"},
        {"empty alternative", replaced("SNIJEG,ZIMA", "SNIJEG,"), "field 10 answer \"\" is empty"},
        {"27 characters", replaced("PUTOVANJE", "PUTOVANJE PUTOVANJE PUTOVAN"), "longer than 26"},
        {"empty clue", replaced("|skije|", "||"), "field 7 is empty"},
        {"a \"|\" inside a field makes a field too many", replaced("šator", "ša|tor"),
         "22 fields, expected 21"},
        {"the same final twice", kAssociation + replaced("ODMOR,GODIŠNJI", "Odmor,LJETO"),
         "line 2: the final word \"ODMOR\" is already the final of line 1"},
    };
    for (const auto& c : cases) expectProblem(checkAssociationsBank(c.text), c);

    // Clues may hold anything but the separators: commas and digits are shown as they stand.
    EXPECT_TRUE(checkAssociationsBank(replaced("suncobran", "ležaljka, peškir 2")).empty());
    // Lower-case answers are fine: the game upper-cases the bank when it loads it.
    EXPECT_TRUE(checkAssociationsBank(replaced("PLAŽA", "plaža")).empty());
}

}  // namespace
