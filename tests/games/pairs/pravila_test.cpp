// The pairs rules with no program state: which lines are playable sets and how a pair splits.

#include <gtest/gtest.h>

#include <string>

#include "games/pairs/ParoviPravila.hpp"

namespace {

std::string set(const std::string& naslov) {
    std::string s = naslov;
    for (int k = 1; k <= 16; ++k) s += "|L" + std::to_string(k) + "=R" + std::to_string(k);
    return s;
}

TEST(PairsSet, APlayableLineGivesItsHeadingAndSixteenPairsAndAnyFlawGivesNothing) {
    const auto dobar = parovi::ProcitajSet(set("Rijeke") + "\r");
    ASSERT_TRUE(dobar);
    ASSERT_EQ(dobar->size(), 17u);
    EXPECT_EQ((*dobar)[0], "Rijeke");
    EXPECT_EQ((*dobar)[1], "L1=R1");
    EXPECT_EQ((*dobar)[16], "L16=R16\r");
    const struct {
        const char* zasto;
        std::string linija;
    } losi[] = {
        {"a heading only", "Rijeke"},
        {"fifteen pairs", set("Rijeke").substr(0, set("Rijeke").rfind('|'))},
        {"seventeen pairs", set("Rijeke") + "|L17=R17"},
        {"a pair without =", set("Rijeke").replace(set("Rijeke").find("L3=R3"), 5, "L3R3")},
        {"a pair with two =", set("Rijeke") + "=x"},
        {"a # that would break a match message", set("Rijeke #1")},
        {"an empty line", ""},
    };
    for (const auto& l : losi) EXPECT_FALSE(parovi::ProcitajSet(l.linija)) << l.zasto;
}

TEST(PairsSet, APairSplitsAtItsFirstEqualsSignUpToAFurtherOne) {
    const struct {
        const char* par;
        const char* lijevo;
        const char* desno;
    } slucajevi[] = {
        {"Sava=Beograd", "Sava", "Beograd"},
        {"a=b=c", "a", "b"},
        {"=desno", "", "desno"},
        {"lijevo=", "lijevo", ""},
        {"bez znaka", "bez znaka", ""},
    };
    for (const auto& s : slucajevi) {
        EXPECT_EQ(parovi::PodijeliPar(s.par), std::make_pair(std::string(s.lijevo), std::string(s.desno)))
            << s.par;
    }
}

}  // namespace
