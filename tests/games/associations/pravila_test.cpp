// The associations rules with no program state: the kinds of field with their captions, and the
// board's shuffle.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "games/associations/AsocijacijePravila.hpp"

namespace {

std::mt19937 generator;

int slucajno(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi - 1)(generator);
}

TEST(AssociationsBoard, EachFieldIsAClueOrASolutionWithItsCaption) {
    const struct {
        int k;
        bool trag, rjesenje;
        const char* natpis;
    } polja[] = {
        {1, true, false, "A1"}, {4, true, false, "A4"},     {5, false, true, "A"},   {6, true, false, "B1"},
        {10, false, true, "B"}, {14, true, false, "C4"},    {16, true, false, "D1"}, {19, true, false, "D4"},
        {20, false, true, "D"}, {21, false, true, "? ? ?"}, {0, false, false, ""},   {22, false, false, ""},
        {-5, false, false, ""},
    };
    for (const auto& p : polja) {
        EXPECT_EQ(asocijacije::JeTrag(p.k), p.trag) << p.k;
        EXPECT_EQ(asocijacije::JeRjesenje(p.k), p.rjesenje) << p.k;
        EXPECT_EQ(asocijacije::Natpis(p.k), p.natpis) << p.k;
    }
}

TEST(AssociationsBoard, TheShufflesKeepEachColumnWithItsSolutionAndTheFinalInPlace) {
    asocijacije::Polja red;
    for (int k = 1; k <= 21; ++k) red[static_cast<std::size_t>(k)] = std::to_string(k);
    std::set<std::string> prviStupacNa;
    for (int i = 0; i < 200; ++i) {
        const auto p = asocijacije::Rasporedi(red, slucajno);
        EXPECT_EQ(p[21], "21");
        for (int kolona = 0; kolona < 4; ++kolona) {
            const int rjesenje = std::stoi(p[static_cast<std::size_t>(5 * kolona + 5)]);
            ASSERT_EQ(rjesenje % 5, 0);
            std::set<int> tragovi;
            for (int f = 5 * kolona + 1; f < 5 * kolona + 5; ++f)
                tragovi.insert(std::stoi(p[static_cast<std::size_t>(f)]));
            EXPECT_EQ(tragovi, (std::set<int>{rjesenje - 4, rjesenje - 3, rjesenje - 2, rjesenje - 1}));
            if (rjesenje == 5) prviStupacNa.insert(std::to_string(kolona));
        }
    }
    EXPECT_EQ(prviStupacNa.size(), 4u);
}

}  // namespace
