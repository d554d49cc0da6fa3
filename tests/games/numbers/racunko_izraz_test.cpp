// The answer of a numbers round from the expression text the builder made: the XPath rewrite, the
// evaluation over "<r/>" and the rule that only a whole number of at least 0 counts.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "games/numbers/RacunkoIzraz.hpp"

namespace {

TEST(NumbersEvaluation, TheAnswerOfEveryKindOfExpression) {
    const struct {
        const char* izraz;
        double odgovor;
    } slucajevi[] = {
        {"", 0},  // number() of the empty root: NaN
        {"7", 7},
        {"2+3", 5},  // each operator gets its blanks, not a literal "${1}"
        {"2+3*4", 14},
        {"(2+3)*4", 20},
        {"8-3-2", 3},
        {"100/5/2", 10},
        {"(25+3)*4-7/1", 105},
        {"7/2", 0},
        {"7/2*2", 7},    // a fraction on the way is fine when the end is whole
        {"25/3*15", 0},  // 125.00000000000001
        {"25*15/3", 125},
        {"5-9", 0},
        {"5-5", 0},
        {"7/(5-5)", 0},      // infinity
        {"(5-5)/(5-5)", 0},  // NaN
        {"5+", 0},
        {"5*(", 0},
        {"(5", 0},
        {"5)", 0},
        {"(5+3", 0},
        {"5+3)", 0},
        {"5)+(3", 0},  // would read as number(5) + (3) = 8
        {"((10)*(7))", 70},
        {"100*75*9*9*9*9", 49207500},
    };
    for (const auto& s : slucajevi) EXPECT_EQ(racunko::Odgovor(s.izraz), s.odgovor) << '"' << s.izraz << '"';
}

TEST(NumbersEvaluation, TheRewriteAndTheRawValuesBehindTheRule) {
    EXPECT_EQ(racunko::XPathIzraz("(25+3)*4-7/1"), "number((25 + 3) * 4 - 7 div 1)");
    EXPECT_EQ(racunko::XPathIzraz("9%4"), "number(9 mod 4)");
    EXPECT_EQ(racunko::XPathIzraz(""), "number()");

    const auto prazan = racunko::Evaluate("");
    ASSERT_TRUE(prazan.ok());
    EXPECT_TRUE(std::isnan(*prazan));
    const auto beskonacno = racunko::Evaluate("7/(5-5)");
    ASSERT_TRUE(beskonacno.ok());
    EXPECT_TRUE(std::isinf(*beskonacno));
    EXPECT_EQ(*racunko::Evaluate("25/3*15"), 125.00000000000001);
    for (const char* los : {"5+", "5)+(3", "(5+3", "5+3)"}) EXPECT_FALSE(racunko::Evaluate(los).ok()) << los;

    const double inf = std::numeric_limits<double>::infinity();
    for (const double v : {0.5, -1.0, inf, -inf, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(racunko::Vazeci(v), 0) << v;
    EXPECT_EQ(racunko::Vazeci(-0.0), 0);
    EXPECT_EQ(racunko::Vazeci(999), 999);
}

TEST(NumbersEvaluation, AnswersAreShownAsPlainDigits) {
    EXPECT_EQ(racunko::Tekst(0), "0");
    EXPECT_EQ(racunko::Tekst(-0.0), "0");
    EXPECT_EQ(racunko::Tekst(105), "105");
    EXPECT_EQ(racunko::Tekst(49207500), "49207500");
    EXPECT_EQ(racunko::Tekst(3.5), "0");
}

}  // namespace
