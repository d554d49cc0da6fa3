#include "platform/xpath/xpath_number.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using platform::evaluateXPathNumber;

namespace {
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

// The numbers game hands over the player's expression with its operators spaced, "/" as "div", and
// wrapped in number(...).
TEST(XPathNumber, ArithmeticOfTheNumbersGame) {
    struct Case {
        const char* expression;
        double expected;
    };
    const Case cases[] = {
        {"number(7)", 7},
        {"number(2 + 3 * 4)", 14},
        {"number((2 + 3) * 4)", 20},
        {"number(8 - 3 - 2)", 3},
        {"number(100 div 5 div 2)", 10},
        {"number((25 + 3) * 4 - 7 div 1)", 105},
        {"number(7 div 2)", 3.5},
        {"number(7 div 2 * 2)", 7},
        {"number(25 * 15 div 3)", 125},
        {"number(25 div 3 * 15)", 25.0 / 3.0 * 15.0},  // 125.00000000000001: not whole
        {"number(5 - 9)", -4},
        {"number(5 - 5)", 0},
        {"number(7 div (5 - 5))", kInf},
        {"number((0 - 7) div (5 - 5))", -kInf},
        {"number((5 - 5) div (5 - 5))", kNaN},
        {"number()", kNaN},  // the empty expression: the string value of <r/> is empty
        {"number(10 mod 4)", 2},
        {"number(999 * 999 * 999)", 997002999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        auto r = evaluateXPathNumber(c.expression);
        ASSERT_TRUE(r) << r.error();
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(*r)) << *r;
        } else {
            EXPECT_EQ(*r, c.expected);  // exact: scoring tests the double itself
        }
    }
    EXPECT_NE(*evaluateXPathNumber("number(25 div 3 * 15)"), 125.0);
    EXPECT_NE(std::fmod(*evaluateXPathNumber("number(25 div 3 * 15)"), 1.0), 0.0);
}

TEST(XPathNumber, UnfinishedOrUnbalancedExpressionsAreErrors) {
    for (const char* bad : {"number(5 + )", "number(5 * ()", "number((5)", "number(5))", "number(5 * )",
                            "number(()", "", "number(5 div )", "5 +", "number(5 5)"}) {
        SCOPED_TRACE(bad);
        auto r = evaluateXPathNumber(bad);
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.error().empty());
    }
}

TEST(XPathNumber, HostileInputIsHandled) {
    // Deep nesting and long inputs give a value or an error, never a crash.
    std::string deep = std::string(5000, '(') + "1" + std::string(5000, ')');
    auto r = evaluateXPathNumber("number(" + deep + ")");
    if (r) {
        EXPECT_EQ(*r, 1);
    }
    for (int terms : {200, 5000}) {
        std::string sum = "number(1";
        for (int i = 1; i < terms; ++i) sum += " + 1";
        sum += ")";
        auto value = evaluateXPathNumber(sum);
        if (terms == 200) {
            ASSERT_TRUE(value) << value.error();
        }
        if (value) {
            EXPECT_EQ(*value, terms);
        } else {
            EXPECT_FALSE(value.error().empty());
        }
    }
    // A NUL ends the text; what stands before it is unfinished.
    EXPECT_FALSE(evaluateXPathNumber(std::string("number(1\0 + 2)", 14)));
}
