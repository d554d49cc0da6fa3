// A two-round letters match as two players play it: this process and a headless `kviz --control`
// process, paired by the real matchmaking through a real kviz-relay, both playing the same
// letters, both ending with the same totals and moving on to the numbers game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/letters/RijecnikTvorke.hpp"
#include "games/letters/TvorkaScene.hpp"
#include "games/letters/Tvorka_multi.hpp"
#include "hub/Main_menu.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/scene.hpp"
#include "tests/net/peer_fixture.hpp"
#include "util/SifrovaniBroj.hpp"
#include "util/Sifrovanje.hpp"

namespace {

using namespace std::chrono_literals;

// Three long words: every round's computer's word is the first.
const char* kLista = "kosavnica\nkosa\nnica\nyyyyyyyyy\nzzzzzzzzz\n";

class TwoPlayerLetters : public nettest::PeerMatchTest {
protected:
    void SetUp() override {
        PeerMatchTest::SetUp();
        if (HasFatalFailure()) return;
        lockstepLimit = 15s;
        shareBank(tvorka::kAsset, kLista);
        RegistrujTvorku();
        recordScene("Racunko_multi");
    }
    void startOther() { PeerMatchTest::startOther({"--assets", (dir / "assets").string()}); }
    static Tvorka_multi* game() { return controller<Tvorka_multi>(); }
    // Types the tiles on this phone, each from the first free tile that shows it.
    void typeHere(const std::vector<std::string>& tiles) {
        for (const auto& t : tiles) {
            bool done = false;
            for (int n = 1; n <= 12 && !done; ++n) {
                const std::string b = "Slovo" + std::to_string(n) + "_Button";
                auto s = driver.state(b);
                if (driver.text("Slovo" + std::to_string(n) + "_Text") != t || !s || !s->interactable)
                    continue;
                ASSERT_EQ(driver.click(b), std::nullopt);
                done = true;
            }
            ASSERT_TRUE(done) << "no free tile " << t << " here";
        }
    }
    void typeThere(const std::vector<std::string>& tiles) {
        for (const auto& t : tiles) {
            bool done = false;
            for (int n = 1; n <= 12 && !done; ++n) {
                const std::string b = "Slovo" + std::to_string(n) + "_Button";
                if (other->value("text Slovo" + std::to_string(n) + "_Text") != t ||
                    other->value("state " + b) != "active=1 interactable=1")
                    continue;
                ASSERT_EQ(other->command("click " + b), "ok");
                done = true;
            }
            ASSERT_TRUE(done) << "no free tile " << t << " there";
        }
    }
    std::vector<std::string> tilesThere() {
        std::vector<std::string> t;
        for (int n = 1; n <= 12; ++n) t.push_back(other->value("text Slovo" + std::to_string(n) + "_Text"));
        return t;
    }
    std::vector<std::string> tilesHere() const {
        std::vector<std::string> t;
        for (int n = 1; n <= 12; ++n)
            t.push_back(driver.text("Slovo" + std::to_string(n) + "_Text").value_or(""));
        return t;
    }
    // Plays a round: each side types its word and finishes; returns once both have scored.
    void playRound(const std::vector<std::string>& mine, const std::vector<std::string>& theirs) {
        ASSERT_TRUE(lockstep([&] { return game() && game()->vrijeme_akt && !otherActive("Pozadina"); }));
        ASSERT_TRUE(
            lockstep([&] { return other->value("state Zavrsi_Button") == "active=1 interactable=1"; }));
        EXPECT_EQ(tilesHere(), tilesThere());
        typeHere(mine);
        typeThere(theirs);
        ASSERT_EQ(driver.click("Zavrsi_Button"), std::nullopt);
        EXPECT_TRUE(active("Cekam"));
        ASSERT_EQ(other->command("click Zavrsi_Button"), "ok");
        ASSERT_TRUE(lockstep([&] { return !active("Cekam") && !otherActive("Cekam"); }));
    }
};

TEST_F(TwoPlayerLetters, ATwoRoundMatchEndsWithTheSameTotalsOnBothPhonesAndMovesOnToTheNumbersGame) {
    startOther();
    pairRandomly("Tvorka_multi", 20s);
    ASSERT_NE(game(), nullptr);
    const bool first = Multiplayer::igrac.Strana;

    const std::vector<std::string> kosavnica = {"K", "O", "S", "A", "V", "N", "I", "C", "A"};
    const std::vector<std::string> kosa = {"K", "O", "S", "A"};
    // Round 1: player 1 types the computer's word (9 + 5, and 5 for the better word), player 2 a
    // four-letter word.
    if (first) {
        playRound(kosavnica, kosa);
    } else {
        playRound(kosa, kosavnica);
    }
    ASSERT_TRUE(lockstep([&] { return driver.text("Igrac1_Poeni") == std::optional<std::string>("19"); }));
    ASSERT_TRUE(lockstep([&] { return other->value("text Igrac1_Poeni") == "19"; }));
    EXPECT_EQ(driver.text("Igrac2_Poeni"), "4");
    EXPECT_EQ(other->value("text Igrac2_Poeni"), "4");
    EXPECT_EQ(driver.text("Nasa_rijec"), "KOSAVNICA");
    EXPECT_EQ(driver.text("Suparnik_rijec"), first ? "KOSA" : "KOSAVNICA");
    EXPECT_EQ(active("JaPogodjen"), first);
    EXPECT_EQ(otherActive("JaPogodjen"), !first);
    EXPECT_TRUE(active("SledecaIgra"));
    // Player 1 on the left on both phones.
    const std::string left = first ? "Ja" : "peer", right = first ? "peer" : "Ja";
    EXPECT_EQ(driver.text("Igrac1_Ime"), left);
    EXPECT_EQ(driver.text("Igrac2_Ime"), right);
    EXPECT_EQ(other->value("text Igrac1_Ime"), left);
    EXPECT_EQ(other->value("text Igrac2_Ime"), right);

    // Round 2: the same short word on both sides; the tie goes to player 2.
    playRound(kosa, kosa);
    // Player 2's phone takes the totals from player 1's points message, a relay trip later than
    // player 1 shows them: wait for both phones, whichever side this one plays.
    ASSERT_TRUE(lockstep([&] { return other->value("text Igrac2_Poeni") == "13"; }));
    ASSERT_TRUE(lockstep([&] { return driver.text("Igrac2_Poeni") == std::optional<std::string>("13"); }));
    EXPECT_EQ(driver.text("Igrac1_Poeni"), "23");
    EXPECT_EQ(other->value("text Igrac1_Poeni"), "23");
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Poeni), first ? 23 : 13);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_Poeni), first ? 13 : 23);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.poenTvorka), first ? 23 : 13);

    // Both count down and go on to the numbers game (the other program has none yet and falls
    // back to the hub).
    ASSERT_TRUE(
        lockstep([&] { return !scenesLoaded.empty() && scenesLoaded.back() == "Racunko_multi"; }, 20s));
    ASSERT_TRUE(lockstep([&] { return other->value("scene") != "Tvorka_multi"; }, 5s));
}

}  // namespace

namespace {

TEST_F(TwoPlayerLetters, ASeriesOpensWithTheLettersGameInTheProgramItself) {
    startOther();
    ASSERT_EQ(other->command("click 1Igrac_Button"), "ok");
    ASSERT_EQ(other->command("frames 2"), "ok");
    ASSERT_EQ(other->value("scene"), "Tvorka_single");
    EXPECT_EQ(other->value("text Poeni"), "0");
    EXPECT_EQ(other->value("text Vrijeme_Text"), "60");
    typeThere({"K", "O", "S", "A", "V", "N", "I", "C", "A"});
    ASSERT_EQ(other->command("click Zavrsi_Button"), "ok");
    EXPECT_EQ(other->value("text Poeni"), "23");
    EXPECT_EQ(other->value("text Nasa_rijec"), "KOSAVNICA");
    EXPECT_EQ(other->value("state SledecaIgra"), "active=1 interactable=0");
    EXPECT_EQ(other->value("state Slovo1_Button"), "active=1 interactable=0");
    // The 4 s countdown, then the numbers game (not in this program yet: it falls back to the hub).
    ASSERT_EQ(other->command("seconds 3.5"), "ok");
    EXPECT_EQ(other->value("scene"), "Tvorka_single");
    ASSERT_EQ(other->command("seconds 1"), "ok");
    EXPECT_NE(other->value("scene"), "Tvorka_single");
}

}  // namespace
