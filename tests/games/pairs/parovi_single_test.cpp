// The single-player pairs game as a player plays it: the scene "Parovi_single" with its layout,
// right items clicked by name, the row clock run by frames.

#include "games/pairs/Parovi_single.hpp"

#include <gtest/gtest.h>

#include "games/pairs/ParoviBanka.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "state/Serija.hpp"
#include "tests/games/pairs/pairs_fixture.hpp"
#include "tests/support/table_rows.hpp"
#include "util/SifrovaniBroj.hpp"

namespace pairstest {
namespace {

const engine::Color kZuta{255, 235, 4, 255};
const engine::Color kBijela{255, 255, 255, 255};
const engine::Color kZelena{0, 255, 0, 255};

std::string n(int k) {
    return std::to_string(k);
}

class SingleTest : public PairsTest {
protected:
    void otvori(int ukupnoPrije = 0) {
        Serija::NulirajSeriju();
        SifrovaniBroj::Postavi(Serija::poeni, ukupnoPrije);
        ASSERT_TRUE(engine::loadSceneNow("Parovi_single"));
        driver.frames(1);
        igra = engine::find("Main Camera")->getBehaviour<Parovi_single>();
        ASSERT_NE(igra, nullptr);
    }
    void klikni(int a) { ASSERT_EQ(driver.click("Button2-" + n(a)), std::nullopt); }
    int poeniParovi() const { return SifrovaniBroj::Procitaj(Serija::poeni_parovi); }
    int ukupno() const { return SifrovaniBroj::Procitaj(Serija::poeni); }
    // Every row shows a left item beside its own right item, all green, letters dark grey.
    void otkriveno() {
        for (int k = 1; k <= 8; ++k) {
            const std::string par = text("Text1-" + n(k)) + "=" + text("Text2-" + n(k));
            EXPECT_EQ(par, parovi::Par(igra->broj_para, k + (igra->paroviKojiRed == 2 ? 8 : 0))) << k;
            EXPECT_EQ(boja("Polje1-" + n(k)), kZelena);
            EXPECT_EQ(boja("Polje2-" + n(k)), kZelena);
            EXPECT_EQ(boja("Text2-" + n(k)), Serija::SlovaBoja);
        }
    }

    Parovi_single* igra = nullptr;
};

TEST_F(SingleTest, TheSceneShowsTheDrawnSetsHeadingAndHalfWithRowOneMarked) {
    otvori(31);
    const int set = igra->broj_para;
    ASSERT_TRUE(set == 1 || set == 2);
    EXPECT_EQ(memorija(), "0|0|" + n(set));
    EXPECT_EQ(text("Pitanje"), Main_menu::pitanje[static_cast<std::size_t>(set)]);
    EXPECT_EQ(text("Poeni"), "31");
    EXPECT_EQ(text("Vrijeme"), "8");
    EXPECT_TRUE(Main_menu::parovUcitana);
    // The left items are the half in play, in some order; every row has its right item.
    for (int r = 1; r <= 8; ++r) {
        const std::string par = ParSaLijevim(set, text("Text1-" + n(r)));
        ASSERT_FALSE(par.empty()) << r;
        EXPECT_NE(pravoDugme(r), 0) << r;
        EXPECT_FALSE(interactable("Button1-" + n(r)));
        EXPECT_TRUE(interactable("Button2-" + n(r)));
    }
    EXPECT_EQ(boja("Polje1-1"), kZuta);
    EXPECT_EQ(text("Znak1-1"), "\u25B6");
    EXPECT_EQ(boja("Polje1-2"), kBijela);
    for (const char* skriven : {"SledecaIgra", "Iskljuci", "Izlazak", "Prekinuo", "PozivZaIgru"})
        EXPECT_FALSE(active(skriven)) << skriven;
    // The bank is read once per process.
    banka(Linija("drugi"));
    ASSERT_TRUE(engine::loadSceneNow("Parovi_single"));
    driver.frames(1);
    EXPECT_EQ(Main_menu::pitanje[1], "Država i njen glavni grad");
}

TEST_F(SingleTest, EightMatchesScoreSixteenThenTheRevealAndTheCountdownToTheAssociations) {
    otvori(40);
    const std::string mem = memorija();
    for (int r = 1; r <= 8; ++r) {
        SCOPED_TRACE(r);
        const int a = pravoDugme(r);
        ASSERT_NE(a, 0);
        klikni(a);
        EXPECT_EQ(plays(Zvuk::kWin), r);
        EXPECT_EQ(boja("Polje1-" + n(r)), Serija::MojaPlava);
        EXPECT_EQ(boja("Polje2-" + n(a)), Serija::MojaPlava);
        EXPECT_EQ(boja("Text2-" + n(a)), kBijela);
        EXPECT_EQ(text("Znak2-" + n(a)), "\u2713");
        EXPECT_FALSE(interactable("Button2-" + n(a)));
        // A matched item takes no second pick.
        EXPECT_NE(driver.click("Button2-" + n(a)), std::nullopt);
        EXPECT_EQ(text("Poeni"), n(40 + 2 * r));
        driver.frames(2);
    }
    EXPECT_EQ(poeniParovi(), 16);
    EXPECT_EQ(ukupno(), 56);
    EXPECT_EQ(plays(Zvuk::kLose), 0);
    // The reveal comes one second after a match on row 8.
    EXPECT_FALSE(active("SledecaIgra"));
    driver.seconds(1.1);
    EXPECT_TRUE(active("SledecaIgra"));
    otkriveno();
    EXPECT_EQ(text("Vrijeme"), "3");
    EXPECT_EQ(boja("Vrijeme"), kZelena);
    driver.seconds(3);
    EXPECT_EQ(text("Vrijeme"), "0");
    EXPECT_EQ(loads("Asocijacije_single"), 0);
    driver.seconds(1.1);
    EXPECT_EQ(loads("Asocijacije_single"), 1);
    // The end does not touch the memory the draw saved.
    EXPECT_EQ(memorija(), mem);
}

TEST_F(SingleTest, AWrongPickShowsOneSecondOfYellowAndATimeOutMovesOnAtOnce) {
    otvori();
    // Row 1: a wrong pick, yellow with a cross, then white; the row is lost.
    const int zlo = pogresnoDugme(1);
    klikni(zlo);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(plays(Zvuk::kLose), 1);
    EXPECT_EQ(boja("Polje2-" + n(zlo)), kZuta);
    EXPECT_EQ(text("Znak2-" + n(zlo)), "\u2717");
    EXPECT_TRUE(active("Iskljuci"));
    // While judged, the cover over the board takes a second pick.
    EXPECT_NE(driver.click("Button2-" + n(pravoDugme(1))), std::nullopt);
    EXPECT_EQ(clicks(), 1);
    driver.seconds(1.05);
    EXPECT_EQ(boja("Polje2-" + n(zlo)), kBijela);
    EXPECT_EQ(text("Znak2-" + n(zlo)), "");
    EXPECT_EQ(boja("Polje1-1"), kBijela);
    EXPECT_EQ(boja("Polje1-2"), kZuta);
    EXPECT_FALSE(active("Iskljuci"));
    EXPECT_TRUE(interactable("Button2-" + n(zlo)));
    // Row 2 runs out: the tick from 6 s, the bell below 1.2 s, the lose sound, no yellow item.
    driver.seconds(2.8);
    EXPECT_EQ(plays(Zvuk::kSat), 0);
    driver.seconds(0.4);
    EXPECT_EQ(plays(Zvuk::kSat), 1);
    driver.seconds(5.0);
    EXPECT_EQ(plays(Zvuk::kZvono), 1);
    driver.seconds(0.9);
    EXPECT_EQ(plays(Zvuk::kLose), 2);
    for (int a = 1; a <= 8; ++a) EXPECT_EQ(boja("Polje2-" + n(a)), kBijela) << a;
    EXPECT_EQ(boja("Polje1-3"), kZuta);
    EXPECT_TRUE(igra->vrijeme_akt);
    EXPECT_GT(igra->vrijeme, 8.5f);
    // Row 3's clock sounds again.
    driver.seconds(3.3);
    EXPECT_EQ(plays(Zvuk::kSat), 2);
    EXPECT_EQ(poeniParovi(), 0);
    EXPECT_EQ(clicks(), 1);
}

struct Kraj {
    const char* opis;
    int kraj;  // 0 time-out, 1 wrong pick, 2 match
    double doOtkrivanja;
};
void PrintTo(const Kraj& k, std::ostream* os) {
    *os << k.opis;
}
using LastRowsEnding = test_support::WithRow<SingleTest, Kraj>;

TEST_P(LastRowsEnding, DecidesWhenTheRevealComes) {
    const Kraj& s = GetParam();
    scenesLoaded.clear();
    otvori();
    // Rows 1 to 7 run out.
    driver.seconds(7 * 9.0 + 0.2);
    ASSERT_EQ(igra->red_pitanja, 8);
    if (s.kraj == 0) driver.seconds(8.95);
    if (s.kraj == 1) klikni(pogresnoDugme(8));
    if (s.kraj == 2) klikni(pravoDugme(8));
    if (s.doOtkrivanja > 0.5) {
        driver.seconds(0.9);
        EXPECT_FALSE(active("SledecaIgra"));
    }
    driver.seconds(s.doOtkrivanja > 0.5 ? 0.2 : s.doOtkrivanja);
    EXPECT_TRUE(active("SledecaIgra"));
    for (int a = 1; a <= 8; ++a) EXPECT_FALSE(interactable("Button2-" + n(a))) << a;
    otkriveno();
    EXPECT_EQ(poeniParovi(), s.kraj == 2 ? 2 : 0);
    driver.seconds(4.1);
    EXPECT_EQ(loads("Asocijacije_single"), 1);
}

INSTANTIATE_TEST_SUITE_P(Endings, LastRowsEnding,
                         ::testing::Values(Kraj{"a time-out on row 8: at once", 0, 0.1},
                                           Kraj{"a wrong pick on row 8: after 1 s", 1, 1.05},
                                           Kraj{"a match on row 8: after 1 s", 2, 1.05}),
                         test_support::RowName{});

TEST_F(SingleTest, TheJudgingCoverTakesTouchesOffTheBoard) {
    otvori();
    const int pravo = pravoDugme(1);
    klikni(pogresnoDugme(1));
    ASSERT_TRUE(active("Iskljuci"));
    // A touch on the right item while the wrong pick is judged goes to the cover.
    const engine::Object* dugme = engine::find("Button2-" + n(pravo));
    const auto centar = dugme->canvasCentre();
    driver.tap(centar.x, centar.y);
    driver.frames(1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(boja("Polje2-" + n(pravo)), kBijela);
    driver.seconds(1.1);
    // Row 2 open: a touch now picks.
    const int a = pravoDugme(2);
    const auto c2 = engine::find("Button2-" + n(a))->canvasCentre();
    driver.tap(c2.x, c2.y);
    driver.frames(1);
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(poeniParovi(), 2);
}

}  // namespace
}  // namespace pairstest
