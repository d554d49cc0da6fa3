// The pairs bank as the game loads it, the set draw against the played-set memory, and the hit
// test, on the real single-player scene's board.

#include <gtest/gtest.h>

#include <string>

#include "games/pairs/ParoviBanka.hpp"
#include "games/pairs/Parovi_single.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/random.hpp"
#include "state/Main_menu.hpp"
#include "tests/games/pairs/pairs_fixture.hpp"
#include "tests/support/table_rows.hpp"
#include "util/Util.hpp"

namespace pairstest {
namespace {

std::string spoji(const std::vector<std::string>& linije) {
    std::string s;
    for (const auto& l : linije) s += (s.empty() ? "" : "\n") + l;
    return s;
}

class BankTest : public PairsTest {
protected:
    Parovi_single* otvori() {
        EXPECT_TRUE(engine::loadSceneNow("Parovi_single"));
        driver.frames(1);
        return engine::find("Main Camera")->getBehaviour<Parovi_single>();
    }
};

TEST_F(BankTest, LinesAreSetsInFileOrderTakenAsTheyStandAndMalformedOnesAreNeverDrawn) {
    const std::string s1 = Linija("a");
    const std::string s3 = Linija("c") + "\r";
    auto zamijeni = [](std::string t, const std::string& sto, const std::string& cime) {
        return t.replace(t.find(sto), sto.size(), cime);
    };
    const std::vector<std::string> losi = {
        "Samo naslov|A=B",                               // too few fields
        Linija("d") + "|L17=R17",                        // 18 fields
        zamijeni(Linija("e"), "L1e=R1e", "L1eR1e"),      // a pair without "="
        Linija("f") + "=x",                              // pair 16 with two "="
        zamijeni(Linija("g"), "Naslov g", "Naslov #g"),  // "#" would break a match message
        "",                                              // empty line
    };
    std::vector<std::string> linije = {s1};
    linije.insert(linije.end(), losi.begin(), losi.end());
    linije.push_back(s3);
    parovi::UcitajTekst(spoji(linije));
    ASSERT_EQ(Main_menu::ukupno_parova, 8);
    EXPECT_TRUE(parovi::SetIspravan(1));
    for (int k = 2; k <= 7; ++k) EXPECT_FALSE(parovi::SetIspravan(k)) << "line " << k;
    EXPECT_TRUE(parovi::SetIspravan(8));
    EXPECT_FALSE(parovi::SetIspravan(0));
    EXPECT_FALSE(parovi::SetIspravan(9));
    EXPECT_EQ(Main_menu::pitanje[8], "Naslov c");
    // The carriage return stays with pair 16's right item.
    EXPECT_EQ(parovi::Par(8, 16), "L16c=R16c\r");
    EXPECT_EQ(parovi::PodijeliPar("a=b=c"), std::make_pair(std::string("a"), std::string("b")));
    // Only the two good sets are ever drawn, whatever the memory holds.
    for (int i = 0; i < 200; ++i) {
        std::vector<std::string> memorija{"0", "x", "-1"};
        const int n = parovi::IzvuciSet(memorija);
        ASSERT_TRUE(n == 1 || n == 8) << n;
    }
}

TEST_F(BankTest, ABankPastTheArraysKeepsTheFirst399SetsAndAnEmptyOneHasNothingToDraw) {
    std::vector<std::string> linije(401, Linija("x"));
    linije[398] = Linija("zadnji");
    parovi::UcitajTekst(spoji(linije));
    EXPECT_EQ(Main_menu::ukupno_parova, 399);
    EXPECT_EQ(Main_menu::pitanje[399], "Naslov zadnji");
    // A file's final line feed ends the last set and adds none.
    parovi::UcitajTekst(Linija("a") + "\n" + Linija("b") + "\n");
    EXPECT_EQ(Main_menu::ukupno_parova, 2);
    EXPECT_TRUE(parovi::SetIspravan(2));
    parovi::UcitajTekst("");
    std::vector<std::string> prazna;
    EXPECT_EQ(parovi::IzvuciSet(prazna), 0);
    // A scene over an empty bank still runs: empty rows, every row a miss, the countdown, the
    // next game.
    banka("");
    otvori();
    EXPECT_EQ(text("Pitanje"), "");
    EXPECT_EQ(memorija(), "<none>");
    driver.seconds(8 * 9.2 + 4.5);
    EXPECT_EQ(loads("Asocijacije_single"), 1);
}

struct Izvlacenje {
    const char* opis;
    std::string banka;
    std::string prije;
    int cap;
    std::vector<int> moguci;  // the sets the draw may give
    std::string poslije;      // the memory after, "*" for the set drawn
};
void PrintTo(const Izvlacenje& i, std::ostream* os) {
    *os << i.opis;
}
using TheDraw = test_support::WithRow<BankTest, Izvlacenje>;

TEST_P(TheDraw, AvoidsPlayedSetsStartsAFullMemoryOverAndRecordsEveryGame) {
    const Izvlacenje& s = GetParam();
    banka(s.banka);
    if (!s.prije.empty()) memorija(s.prije);
    const int n = otvori()->broj_para;
    EXPECT_NE(std::find(s.moguci.begin(), s.moguci.end(), n), s.moguci.end()) << n;
    std::string poslije = s.poslije;
    if (auto z = poslije.find('*'); z != std::string::npos) poslije.replace(z, 1, std::to_string(n));
    EXPECT_EQ(memorija(), poslije);
}

std::string triSeta() {
    return spoji({Linija("a"), Linija("b"), Linija("c")});
}
INSTANTIATE_TEST_SUITE_P(
    Memories, TheDraw,
    ::testing::Values(
        Izvlacenje{"a bank of one set draws it even when played", Linija("a"), "0|0|1", 200, {1}, "0|1"},
        Izvlacenje{"every set played: the memory starts over", triSeta(), "0|0|1|2|3", 200, {1, 2, 3}, "0|*"},
        Izvlacenje{"the last line can be drawn", triSeta(), "0|0|1|2", 200, {3}, "0|0|1|2|3"},
        Izvlacenje{"an unread memory starts as 0|0", triSeta(), "", 200, {1, 2, 3}, "0|0|*"}),
    test_support::RowName{});

TEST_F(BankTest, OneUnplayedSetAmongManyIsFoundHoweverTheThirtyDrawsFall) {
    std::vector<std::string> linije;
    for (int n = 1; n <= 40; ++n) linije.push_back(Linija(std::to_string(n)));
    parovi::UcitajTekst(spoji(linije));
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        engine::seedRandom(seed);
        std::vector<std::string> memorija{"0"};
        for (int n = 1; n <= 40; ++n)
            if (n != 17) memorija.push_back(std::to_string(n));
        EXPECT_EQ(parovi::IzvuciSet(memorija), 17);
    }
}

TEST_F(BankTest, TheSinglePlayerCapRestartsALongMemoryThatTheMatchCapKeeps) {
    std::string dugi = "0";
    for (int i = 1; i < 230; ++i) dugi += "|" + std::to_string(1000 + i);
    Util util;
    memorija(dugi);
    EXPECT_EQ(util.UcitajBiranaPitanja({}, parovi::kMemorija, 250).size(), 230u);
    banka(Linija("a"));
    otvori();
    EXPECT_EQ(memorija(), "0|1");
}

TEST_F(BankTest, AHitIsTheWholeJoinedPairOfEitherHalfMatchedExactly) {
    Parovi_single* igra = otvori();
    ASSERT_NE(igra, nullptr);
    // Set 2: "Novi Sad=Dunav" and "Beč=Dunav" in half 1, "Budimpešta=Dunav 2" in half 2.
    igra->broj_para = 2;
    igra->paroviKojiRed = 1;
    igra->par_prvi = {"",         "Novi Sad", "Beč",   "Sarajevo", "Budimpešta",
                      "novi sad", "Mostar",   "Pariz", "London"};
    igra->par_drugi = {"", "Dunav", "Dunav", "Miljacka", "Dunav 2", "Neretva", "Sena", "Temza", " Dunav"};
    const struct {
        int r, a;
        bool pogodak;
        const char* zasto;
    } slucajevi[] = {
        {1, 1, true, "own pair"},
        {1, 2, true, "the same right text under another button"},
        {2, 1, true, "the other row with that text"},
        {3, 3, true, "a plain pair"},
        {4, 4, true, "a pair of the half not in play"},
        {1, 4, false, "another pair's item"},
        {5, 1, false, "letter case counts"},
        {1, 8, false, "no trimming"},
        {1, 0, false, "a time-out"},
        {0, 1, false, "no row 0"},
        {9, 1, false, "no row 9"},
        {1, 9, false, "no button 9"},
    };
    for (const auto& s : slucajevi) EXPECT_EQ(igra->Pogodak(s.r, s.a), s.pogodak) << s.zasto;
}

TEST_F(BankTest, ALineEndingInACarriageReturnKeepsItInItsRightItemWhichStillHits) {
    banka(Linija("a") + "\r");
    Parovi_single* igra = otvori();
    ASSERT_NE(igra, nullptr);
    igra->paroviKojiRed = 2;
    igra->PopuniPoRedu();
    EXPECT_EQ(igra->par_drugi[8], "R16a\r");
    EXPECT_TRUE(igra->Pogodak(8, 8));
}

TEST_F(BankTest, TheColumnsAreShuffledApartAndTheRewritePutsEachRowBesideItsOwnItem) {
    banka(Linija("a"));
    Parovi_single* igra = otvori();
    int vlastitih = 0, igara = 0;
    for (int i = 0; i < 40; ++i, ++igara) {
        igra->biranje_para(200, 1, false);
        std::vector<std::string> lijevo(igra->par_prvi.begin() + 1, igra->par_prvi.end());
        std::sort(lijevo.begin(), lijevo.end());
        EXPECT_EQ(lijevo, (std::vector<std::string>{"L1a", "L2a", "L3a", "L4a", "L5a", "L6a", "L7a", "L8a"}));
        for (int r = 1; r <= 8; ++r)
            if (igra->par_drugi[static_cast<std::size_t>(r)] ==
                "R" + igra->par_prvi[static_cast<std::size_t>(r)].substr(1))
                ++vlastitih;
    }
    // Independent shuffles put a row's own item beside it about once a board, not always.
    EXPECT_LT(vlastitih, igara * 4);
    igra->paroviKojiRed = 2;
    igra->PopuniPoRedu();
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(igra->par_prvi[static_cast<std::size_t>(k)], "L" + std::to_string(k + 8) + "a");
        EXPECT_EQ(igra->par_drugi[static_cast<std::size_t>(k)], "R" + std::to_string(k + 8) + "a");
    }
}

}  // namespace
}  // namespace pairstest
