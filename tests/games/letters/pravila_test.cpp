// The letters game's rules with no program state: the letter count and case, the draw of the
// tiles around a long word, the tile rule of a typed word and the word check's index.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "games/letters/TvorkaPravila.hpp"

namespace {

std::mt19937 generator;

int slucajno(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi - 1)(generator);
}

TEST(SlovaRijeci, DigraphsCountAsOneLetterInEitherCase) {
    const struct {
        const char* rijec;
        int slova;
    } slucajevi[] = {
        {"ljubav", 5}, {"LJUBAV", 5}, {"Ljubav", 5},    {"njiva", 4},      {"NJIVA", 4},
        {"džep", 3},   {"DŽEP", 3},   {"Džep", 3},      {"nadživjeti", 9}, {"konjugacija", 10},
        {"čćšđž", 5},  {"ČĆŠĐŽ", 5},  {"lj nj dž", 5},  {"ljnjdž", 3},     {"dz", 2},
        {"a\r", 2},    {"", 0},       {"LJUBLJANA", 7}, {"DžNjLj", 3},
    };
    for (const auto& s : slucajevi) EXPECT_EQ(tvorka::BrojSlova(s.rijec), s.slova) << s.rijec;
}

TEST(SlovaRijeci, CaseOfTheGamesLettersChangesBothWays) {
    EXPECT_EQ(tvorka::Velika("džemper ćup šećer đak žaba ljiljan"), "DŽEMPER ĆUP ŠEĆER ĐAK ŽABA LJILJAN");
    EXPECT_EQ(tvorka::Mala("DŽEMPER Ćup ŠEĆER Đak ŽABA Lj"), "džemper ćup šećer đak žaba lj");
}

std::multiset<std::string> kaoSkup(const std::array<std::string, tvorka::kPlocica>& a) {
    return {a.begin(), a.end()};
}

TEST(TvorkaIzvlacenje, TheDrawHoldsTheWordsTilesAndFillersToTwelve) {
    const struct {
        const char* rijec;
        const char* velika;
        int slova;
        std::vector<std::string> plocice;
    } slucajevi[] = {
        {"nastavnik", "NASTAVNIK", 9, {"N", "A", "S", "T", "A", "V", "N", "I", "K"}},
        {"ljubavnica", "LJUBAVNICA", 9, {"Lj", "U", "B", "A", "V", "N", "I", "C", "A"}},
        {"džemperčić", "DŽEMPERČIĆ", 9, {"Dž", "E", "M", "P", "E", "R", "Č", "I", "Ć"}},
        {"abcdefghijkl", "ABCDEFGHIJKL", 12, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}},
        {"konjugacijama", "KONJUGACIJAMA", 12, {"K", "O", "Nj", "U", "G", "A", "C", "I", "J", "A", "M", "A"}},
    };
    for (const auto& s : slucajevi) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            generator.seed(seed);
            const auto iz = tvorka::IzvuciOko(s.rijec, slucajno);
            EXPECT_EQ(iz.izabrana_rijec, s.velika);
            EXPECT_EQ(iz.broj_slova, s.slova);
            auto ostale = kaoSkup(iz.slovo);
            for (const auto& t : s.plocice) {
                auto it = ostale.find(t);
                ASSERT_NE(it, ostale.end()) << s.rijec << " lacks " << t;
                ostale.erase(it);
            }
            EXPECT_EQ(ostale.size(), static_cast<std::size_t>(12 - s.slova)) << s.rijec;
            for (const auto& t : iz.slovo) EXPECT_TRUE(tvorka::JePlocica(t)) << t;
            // The word, typed tile by tile, is made of the round's tiles.
            std::string tipkano;
            for (const auto& t : s.plocice) tipkano += t;
            EXPECT_TRUE(tvorka::OdPlocica(tipkano, iz.slovo.data(), 12)) << tipkano;
        }
    }
}

TEST(Plocice, AWordCountsOnlyWhenEveryTileIsUsedOnce) {
    const std::vector<std::string> plocice = {"Lj", "U", "B", "A", "V", "N", "I", "C", "A", "Dž", "L", "J"};
    const struct {
        const char* rijec;
        bool od;
    } slucajevi[] = {
        {"LjUBAV", true},
        {"BALLA", false},
        {"BAbA", false},
        {"LJUBAV", true},
        {"LjLj", false},
        {"DžUBA", true},
        {"DZ", false},
        {"NIJAL", true},
        {"ANNA", false},
        {"", false},
        {" ", false},
        {"Lj", true},
        {"lj", false},
        {"AAB", true},
        {"AAAB", false},
        {"LjUBAVNICADžLJ", true},
        {"LjUBAVNICADžLJA", false},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(tvorka::OdPlocica(s.rijec, plocice.data(), 12), s.od) << s.rijec;
}

// Entry 0 and the entries past n are never indexed; the rest come unsorted and repeated.
const std::vector<std::string> kLista = {"nula", "žaba", "abeceda", "čas", "žaba", "ćup", "zub", "izvan"};

const std::string& unos(std::uint32_t broj) {
    return kLista[broj];
}

TEST(TvorkaIndeks, TheIndexFindsExactlyEntriesOneToNOfTheListHandedIn) {
    tvorka::IndeksRijeci indeks;
    EXPECT_FALSE(indeks.Sadrzi("žaba", unos));
    indeks.Obnovi(6, unos);
    const struct {
        const char* rijec;
        bool ima;
    } slucajevi[] = {
        {"žaba", true},   {"abeceda", true}, {"čas", true},   {"ćup", true}, {"zub", true},   {"nula", false},
        {"izvan", false}, {"zu", false},     {"zubi", false}, {"", false},   {"ŽABA", false},
    };
    for (const auto& s : slucajevi) EXPECT_EQ(indeks.Sadrzi(s.rijec, unos), s.ima) << s.rijec;
    EXPECT_EQ(indeks.Bajtova(), 6 * sizeof(std::uint32_t));
    indeks.Obnovi(7, unos);
    EXPECT_TRUE(indeks.Sadrzi("izvan", unos));
    indeks.Isprazni();
    EXPECT_FALSE(indeks.Sadrzi("zub", unos));
    EXPECT_EQ(indeks.Bajtova(), 0u);
}

}  // namespace
