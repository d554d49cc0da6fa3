#include "tools/bank_encipher/bank_content_check.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/bank_encipher/text_key.hpp"

namespace {

using bank_encipher::checkAssociationsAnswers;
using bank_encipher::checkPairsRepeats;
using bank_encipher::checkQuizRepeats;

struct Case {
    const char* name;
    std::string bank;
    const char* problem;  // a piece of the expected problem text; empty: the bank must pass
};

std::string joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    return all;
}

void expectVerdict(const std::vector<std::string>& problems, const Case& c) {
    SCOPED_TRACE(c.name);
    if (*c.problem == '\0') {
        EXPECT_EQ(joined(problems), "");
    } else {
        EXPECT_NE(joined(problems).find(c.problem), std::string::npos) << joined(problems);
    }
}

TEST(TextKey, ComparesWordsAsAReaderTakesThem) {
    EXPECT_EQ(bank_encipher::textKey("Ko je napisao „Na Drini ćuprija”?"), "ko je napisao na drini cuprija");
    EXPECT_EQ(bank_encipher::textKey("Tadž Mahal"), bank_encipher::textKey("tadz-mahal"));
    EXPECT_EQ(bank_encipher::textKey("Đakovo, München, Maracanã"), "djakovo munchen maracana");
    EXPECT_EQ(bank_encipher::textKey("  ?! "), "");
}

TEST(QuizContentCheck, NearRepeatsAreRefusedTemplateSiblingsPass) {
    const Case cases[] = {
        {"the same answer to a question worded alike",
         "Iz koje države potiče džudo?|1|Japana|Kine|Koreje|Tajlanda\n"
         "Iz koje države potiče sumo?|2|Kine|Japana|Koreje|Tajlanda",
         "line 2: nearly repeats line 1: the same answer \"japana\""},
        {"the same answer written with other case, marks and quotes",
         "Ko je napisao roman „Na Drini ćuprija”?|1|Ivo Andrić|Meša Selimović|Branko Ćopić|Danilo Kiš\n"
         "Ko je napisao roman Travnička hronika?|3|Meša Selimović|Danilo Kiš|IVO ANDRIC|Branko Ćopić",
         "line 2: nearly repeats line 1: the same answer \"ivo andric\""},
        {"a unit step: the answer follows from the other's",
         "Koliko minuta ima jedan sat?|2|30|60|100|90\nKoliko sekundi ima jedan sat?|3|6000|360|3600|1200",
         "line 2: nearly repeats line 1: a counting question"},
        {"a unit step in a template with one more word changed",
         "Koliko sati ima jedan dan?|1|24|12|36|48\nKoliko sati ima jedna sedmica?|4|120|148|144|168",
         "nearly repeats line 1"},
        {"the same four numbers offered",
         "Koliko dana ima prijestupna godina?|4|364|365|360|366\nKoliko dana ima obična "
         "godina?|3|364|360|365|366",
         "line 2: nearly repeats line 1: a counting question worded alike with the same four numbers"},
        {"a repeat is named at the later line, against each earlier one",
         "Koliko grama ima jedan kilogram?|1|1000|10000|500|100\n"
         "Koja je najveća planeta?|1|Jupiter|Mars|Zemlja|Venera\n"
         "Koliko metara ima jedan kilometar?|4|500|10000|100|1000",
         "line 3: nearly repeats line 1"},
        {"one template, other answers",
         "Koji je glavni grad Francuske?|1|Pariz|Lion|Marselj|Nica\n"
         "Koji je glavni grad Njemačke?|2|Minhen|Berlin|Hamburg|Keln",
         ""},
        {"one template, years that do not follow from each other",
         "Koje godine je održana Kosovska bitka?|1|1389|1448|1453|1402\n"
         "Koje godine je održana Mohačka bitka?|3|1389|1453|1526|1683",
         ""},
        {"one answer, questions that only share a frame",
         "Koliko nogu ima insekt?|1|6|8|4|10\nKoliko strana ima šestougao?|1|6|8|5|7", ""},
        {"one answer, unrelated questions",
         "Koji je glavni grad Francuske?|1|Pariz|Lion|Marselj|Nica\n"
         "U kojem se gradu nalazi Ajfelov toranj?|1|Pariz|Rim|London|Madrid",
         ""},
        {"a line of the wrong format is the format check's", "Pitanje?|1|a\nPitanje?|1|a", ""},
    };
    for (const auto& c : cases) expectVerdict(checkQuizRepeats(c.bank), c);
}

// A board: columns A to D with their answers, then the final.
std::string board(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                  const std::string& final) {
    std::string line;
    for (const auto* column : {&a, &b, &c, &d}) {
        for (int k = 1; k <= 4; ++k) line += "trag" + std::to_string(k) + "|";
        line += *column + "|";
    }
    return line + final + "\n";
}

TEST(AssociationsContentCheck, ColumnsThatGiveTheFinalAwayAndLooseAnswersAreRefused) {
    const Case cases[] = {
        {"a column answer holds the final", board("ŠALTER", "MARKA", "PISMO", "POŠTAR", "POŠTA"),
         "line 1: column answer \"POŠTAR\" (field 20) holds the final \"POŠTA\""},
        {"the final holds a column answer", board("ZUB", "BUŠILICA", "PLOMBA", "ORDINACIJA", "ZUBAR"),
         "column answer \"ZUB\" (field 5) gives away the final \"ZUBAR\""},
        {"a column answer one edit from the final", board("VRH", "PLANINE", "USPON", "ALPE", "PLANINA"),
         "column answer \"PLANINE\" (field 10) is within the tolerant check's reach of the final "
         "\"PLANINA\""},
        {"any accepted answer of the final counts", board("VRH", "STAZA", "USPON", "GORE", "PLANINA,GORA"),
         "column answer \"GORE\" (field 20) is within the tolerant check's reach of the final \"GORA\""},
        {"compared upper-cased, as the game checks them",
         board("šalter", "marka", "pismo", "poštar", "pošta"),
         "\"POŠTAR\" (field 20) holds the final \"POŠTA\""},
        {"a two-character alternative", board("MORE", "ZRNO", "SO,SOL", "BIBER", "ZAČIN"),
         "line 1: field 15 answer \"SO\" is too short"},
        {"a one-character final", board("MORE", "ZRNO", "SOL", "BIBER", "X"),
         "field 21 answer \"X\" is too short"},
        {"a two-character digraph word", board("MORE", "ZRNO", "SOL", "LJ", "ZAČIN"),
         "field 20 answer \"LJ\" is too short"},
        {"a later word of a column answer begins with the final",
         board("ŠALTER", "MARKA", "POŠTANSKA MARKA", "PISMO", "POŠTA"),
         "column answer \"POŠTANSKA MARKA\" (field 15) holds the final"},
        {"the final inside another word is another word", board("ULICA", "TRG", "PARK", "ZGRADA", "GRAD"),
         ""},
        {"a sound board", board("ŠALTER", "MARKA", "PISMO", "LED,SNIJEG", "POŠTA"), ""},
        {"a line of the wrong format is the format check's", "a|b|POŠTAR|POŠTA\n", ""},
    };
    for (const auto& c : cases) expectVerdict(checkAssociationsAnswers(c.bank), c);
    // Each fault is named once per answer pair, on its own line of the bank.
    const auto two = board("VRH", "PLANINE", "USPON", "ALPE", "PLANINA") +
                     board("ZUB", "BUŠILICA", "PLOMBA", "KLIJEŠTA", "ZUBAR");
    EXPECT_EQ(
        joined(checkAssociationsAnswers(two)),
        "line 1: column answer \"PLANINE\" (field 10) is within the tolerant check's reach of the final "
        "\"PLANINA\"\n"
        "line 2: column answer \"ZUB\" (field 5) gives away the final \"ZUBAR\", which holds it\n");
}

// A pairs set of 16 distinct pairs, with some replaced.
std::string pairsSet(std::vector<std::pair<int, std::string>> replaced) {
    std::string pairs[16];
    for (int k = 0; k < 16; ++k)
        pairs[k] = "lijevo" + std::to_string(k + 1) + "=desno" + std::to_string(k + 1);
    for (auto& [k, pair] : replaced) pairs[k - 1] = pair;
    std::string line = "Naslov";
    for (const auto& p : pairs) line += "|" + p;
    return line;
}

TEST(PairsContentCheck, ItemsThatReadAlikeInOneHalfAreRefused) {
    const Case cases[] = {
        {"two left items that differ in letter case", pairsSet({{2, "Sat=vrijeme"}, {5, "sat=kazaljka"}}),
         "line 1: half 1: \"Sat\" and \"sat\" are one left item"},
        {"two right items that differ in marks and a hyphen",
         pairsSet({{9, "Agra=Tadž Mahal"}, {16, "Indija=Tadz-Mahal"}}),
         "half 2: \"Tadž Mahal\" and \"Tadz-Mahal\" are one right item"},
        {"a row right with another row's item written otherwise",
         pairsSet({{1, "zubar=bušilica"}, {2, "bravar=turpija"}, {12, "bravar=Bušilica"}}),
         "half 1: \"bravar\" is also right with \"bušilica\""},
        {"one item in both halves", pairsSet({{1, "Sat=vrijeme"}, {9, "sat=kazaljka"}}), ""},
        {"exact repeats are the format check's", pairsSet({{2, "sat=a"}, {5, "sat=b"}}), ""},
        {"a sound set", pairsSet({}), ""},
    };
    for (const auto& c : cases) expectVerdict(checkPairsRepeats(c.bank), c);
}

}  // namespace
