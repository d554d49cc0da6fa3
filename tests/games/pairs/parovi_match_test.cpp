// A pairs match as two players play it: this process and a headless `kviz --control` process,
// paired by the real matchmaking through a real kviz-relay and sent straight into the pairs
// match. Both play turns with matches, misses, a time-out and rows missed by both, both end with
// the same totals and move on to the associations game.

#include <gtest/gtest.h>

#include <string>

#include "games/pairs/ParoviBanka.hpp"
#include "games/pairs/ParoviScene.hpp"
#include "games/pairs/Parovi_multi.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/scene.hpp"
#include "state/Main_menu.hpp"
#include "tests/games/pairs/pairs_fixture.hpp"
#include "tests/net/peer_fixture.hpp"
#include "util/SifrovaniBroj.hpp"
#include "util/Sifrovanje.hpp"

namespace {

using namespace std::chrono_literals;

std::string n(int k) {
    return std::to_string(k);
}

class TwoPlayerPairs : public nettest::PeerMatchTest {
protected:
    void SetUp() override {
        PeerMatchTest::SetUp();
        if (HasFatalFailure()) return;
        lockstepLimit = 20s;
        shareBank(parovi::kAsset, pairstest::Linija("a"));
        RegistrujParove();
        recordScene("Asocijacije_multi");
        Multiplayer::prvaIgraMeca = "Parovi_multi";
    }
    void TearDown() override {
        Multiplayer::prvaIgraMeca = "Tvorka_multi";
        PeerMatchTest::TearDown();
    }
    static Parovi_multi* game() { return controller<Parovi_multi>(); }
    // Player `side` (1 or 2) plays on this phone.
    bool here(int side) const { return (side == 1) == first; }
    bool activeOn(bool onThis, const std::string& name) {
        if (onThis) {
            auto s = driver.state(name);
            return s && s->active;
        }
        return otherActive(name);
    }
    std::string textOn(bool onThis, const std::string& name) {
        return onThis ? driver.text(name).value_or("") : other->value("text " + name);
    }
    // Row r is open on both phones with `side` on turn and the other watching.
    bool turnOpen(int side, int r) {
        for (bool onThis : {true, false}) {
            const bool mover = onThis == here(side);
            if (activeOn(onThis, "Cekam") == mover || activeOn(onThis, "Iskljuci") ||
                activeOn(onThis, "BlokirajEkran") || activeOn(onThis, "Pozadina") ||
                textOn(onThis, "Znak1-" + n(r)) != "\u25B6" || textOn(onThis, "Text1-" + n(r)).empty())
                return false;
        }
        return true;
    }
    // `side` picks on its phone, once row r is open for it, the right item or a wrong one.
    void pick(int side, int r, bool right) {
        ASSERT_TRUE(lockstep([&] { return turnOpen(side, r); })) << "side " << side << " row " << r;
        // Both boards are the same: the button is found on this phone's.
        const int a = right ? pairstest::PravoDugme(1, r) : pairstest::PogresnoDugme(1, r);
        ASSERT_NE(a, 0);
        if (here(side)) {
            ASSERT_EQ(driver.click("Button2-" + n(a)), std::nullopt);
        } else {
            ASSERT_EQ(other->command("click Button2-" + n(a)), "ok");
        }
    }
    void match(int side, int r) { pick(side, r, true); }
    void miss(int side, int r) { pick(side, r, false); }
    void sameBoards() {
        for (int k = 1; k <= 8; ++k) {
            EXPECT_EQ(textOn(true, "Text1-" + n(k)), textOn(false, "Text1-" + n(k))) << k;
            EXPECT_EQ(textOn(true, "Text2-" + n(k)), textOn(false, "Text2-" + n(k))) << k;
        }
    }
    void totals(const std::string& p1, const std::string& p2) {
        ASSERT_TRUE(lockstep([&] {
            return textOn(true, "Igrac1_Poeni") == p1 && textOn(false, "Igrac1_Poeni") == p1 &&
                   textOn(true, "Igrac2_Poeni") == p2 && textOn(false, "Igrac2_Poeni") == p2;
        })) << textOn(true, "Igrac1_Poeni")
            << "/" << textOn(true, "Igrac2_Poeni") << " here, " << textOn(false, "Igrac1_Poeni") << "/"
            << textOn(false, "Igrac2_Poeni") << " there";
    }

    bool first = false;
};

TEST_F(TwoPlayerPairs, TurnsWithMatchesMissesATimeOutAndLostRowsEndWithTheSameTotalsOnBothPhones) {
    startOther({"--assets", (dir / "assets").string(), "--first-match-scene", "Parovi_multi"});
    pairRandomly("Parovi_multi", 30s);
    ASSERT_NE(game(), nullptr);
    first = Multiplayer::igrac.Strana;

    // Round 1, pairs 1 to 8, begun by player 1.
    match(1, 1);
    sameBoards();
    EXPECT_EQ(textOn(true, "Pitanje"), "Naslov a");
    EXPECT_EQ(textOn(false, "Pitanje"), "Naslov a");
    miss(1, 2);
    match(2, 2);
    miss(2, 3);
    miss(1, 3);  // both missed row 3: row 4 goes to player 2, who missed first
    // Player 2 lets row 4 run out: the turn passes to player 1 on the same row.
    ASSERT_TRUE(lockstep([&] { return turnOpen(2, 4); }));
    ASSERT_TRUE(lockstep([&] { return turnOpen(1, 4); }, 30s));
    for (int r = 4; r <= 8; ++r) match(1, r);
    totals("12", "2");

    // Round 2, pairs 9 to 16 of the same set, begun by player 2.
    ASSERT_TRUE(
        lockstep([&] { return activeOn(true, "SledecaIgra") && activeOn(false, "SledecaIgra"); }, 30s));
    for (int r = 1; r <= 6; ++r) match(2, r);
    sameBoards();
    EXPECT_EQ(game()->paroviKojiRed, 2);
    EXPECT_EQ(game()->krug, 2);
    miss(2, 7);
    miss(1, 7);
    // Both miss row 8 as well: the round ends on both phones, no turn marker through the reveal.
    miss(2, 8);
    miss(1, 8);
    totals("12", "14");
    ASSERT_TRUE(
        lockstep([&] { return activeOn(true, "SledecaIgra") && activeOn(false, "SledecaIgra"); }, 30s));
    for (bool onThis : {true, false})
        for (const char* marker : {"Igrac1_Akt", "Igrac2_Akt", "Cekam"})
            EXPECT_FALSE(activeOn(onThis, marker));

    const Igrac& ig = Multiplayer::igrac;
    EXPECT_EQ(SifrovaniBroj::Procitaj(ig.Poeni), first ? 12 : 14);
    EXPECT_EQ(SifrovaniBroj::Procitaj(ig.Suparnik_Poeni), first ? 14 : 12);
    EXPECT_EQ(SifrovaniBroj::Procitaj(ig.poenParovi), first ? 12 : 14);
    EXPECT_EQ(SifrovaniBroj::Procitaj(ig.Suparnik_poenParovi), first ? 14 : 12);
    // Both go on to the associations game (the other program has none yet and falls back to the
    // hub).
    ASSERT_TRUE(
        lockstep([&] { return !scenesLoaded.empty() && scenesLoaded.back() == "Asocijacije_multi"; }, 20s));
    ASSERT_TRUE(lockstep([&] { return other->value("scene") != "Parovi_multi"; }, 10s));
}

}  // namespace
