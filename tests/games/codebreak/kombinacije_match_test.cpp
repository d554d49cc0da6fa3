// A code-breaking match as two players play it: this process and a headless `kviz --control`
// process, paired by the real matchmaking through a real kviz-relay, then both moved on to the
// code-breaking game as the numbers game would leave them. Round 1 is solved; in round 2 the
// guesser's last row reaches the watcher after the watcher's clock ran out, fails, and the
// watcher's last chance solves. Both phones end with the same totals and move on to the quiz.

#include <gtest/gtest.h>

#include <string>

#include "games/codebreak/KombinacijeScene.hpp"
#include "games/codebreak/Kombinacije_multi.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "state/Main_menu.hpp"
#include "tests/net/peer_fixture.hpp"
#include "util/SifrovaniBroj.hpp"

namespace {

using namespace std::chrono_literals;

class TwoPlayerCodebreak : public nettest::PeerMatchTest {
protected:
    void SetUp() override {
        PeerMatchTest::SetUp();
        if (HasFatalFailure()) return;
        lockstepLimit = 15s;
        RegistrujKombinacije();
        recordScene("Pitalo_multi");
    }
    static Kombinacije_multi* game() { return controller<Kombinacije_multi>(); }
    // Taps symbols and submits on this phone (here) or on the other one.
    void submit(bool here, const kombinacije::Red& row) {
        for (int c = 1; c <= 4; ++c) {
            const std::string b = "Button_Znak" + std::to_string(row[static_cast<std::size_t>(c)]);
            if (here) {
                ASSERT_EQ(driver.click(b), std::nullopt) << b;
            } else {
                ASSERT_EQ(other->command("click " + b), "ok") << b;
            }
        }
        if (here) {
            ASSERT_EQ(driver.click("Button_Provjera"), std::nullopt);
        } else {
            ASSERT_EQ(other->command("click Button_Provjera"), "ok");
        }
    }
    bool clockRunsOnBoth() {
        return lockstep([&] {
            return game() && game()->vrijeme_akt && !otherActive("Pozadina") &&
                   other->value("text Vrijeme") != "91";
        });
    }
    // Both phones show the totals: player 1 on the left.
    bool totalsOnBoth(int p1, int p2) {
        return lockstep([&] {
            return driver.text("Igrac1_Poeni") == std::optional<std::string>(std::to_string(p1)) &&
                   driver.text("Igrac2_Poeni") == std::optional<std::string>(std::to_string(p2)) &&
                   other->value("text Igrac1_Poeni") == std::to_string(p1) &&
                   other->value("text Igrac2_Poeni") == std::to_string(p2);
        });
    }
};

TEST_F(TwoPlayerCodebreak, ASolveALateRowIntoTheLastChanceAndTheSameTotalsOnBothPhones) {
    startOther();
    searchBoth();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(lockstep(
        [&] {
            return !scenesLoaded.empty() && scenesLoaded.back() == "Tvorka_multi" &&
                   other->value("scene") == "Tvorka_multi";
        },
        20s));
    // The games before leave both phones in the room with the totals zeroed at pairing.
    ASSERT_TRUE(engine::loadSceneNow("Kombinacije_multi"));
    ASSERT_EQ(other->command("load Kombinacije_multi"), "ok");
    ASSERT_TRUE(lockstep([&] { return game() && other->value("scene") == "Kombinacije_multi"; }));
    const bool first = Multiplayer::igrac.Strana;

    // Round 1: player 1 guesses; the watcher holds the same secret; row 2 solves for 25.
    ASSERT_TRUE(clockRunsOnBoth());
    const kombinacije::Red secret1 = game()->kombinacija;
    const int w1 = secret1[1] == 6 ? 5 : 6;
    submit(first, {0, w1, w1, w1, w1});
    submit(first, secret1);
    ASSERT_TRUE(totalsOnBoth(25, 0));
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.poenKombinacije), first ? 25 : 0);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_poenKombinacije), first ? 0 : 25);
    EXPECT_TRUE(driver.state("imgRjesenje_1")->active);
    EXPECT_TRUE(otherActive("imgRjesenje_1"));

    // Round 2 after the pause: player 2 guesses a new secret.
    ASSERT_TRUE(
        lockstep([&] { return game()->naRedu == 2 && game()->KojiRed == 1 && !game()->vrijeme_akt; }));
    ASSERT_TRUE(clockRunsOnBoth());
    const kombinacije::Red secret2 = game()->kombinacija;
    EXPECT_NE(kombinacije::Cifre(secret2), kombinacije::Cifre(secret1));
    const bool guessHere = !first;
    const int w2 = secret2[1] == 6 ? 5 : 6;
    for (int r = 1; r <= 5; ++r) submit(guessHere, {0, w2, w2, w2, w2});
    ASSERT_TRUE(lockstep([&] { return guessHere || game()->KojiRed == 5; }));
    ASSERT_TRUE(
        lockstep([&] { return !guessHere || other->value("state Button6-1") == "active=1 interactable=0"; }));

    // The watcher's clock, started first, runs out while the guesser still has time: the watcher
    // runs ahead alone in steps, the guesser keeps up enough to stay present.
    for (int i = 0; i < 40; ++i) {
        const bool watcherOut = guessHere ? other->value("text Vrijeme") == "0" : game()->Isteklo;
        if (watcherOut) break;
        if (guessHere) {
            ASSERT_EQ(other->command("seconds 5"), "ok");
        } else {
            driver.seconds(5);
        }
        const int frame = engine::frameCount();
        ASSERT_TRUE(lockstep([&] { return engine::frameCount() - frame >= 75; }));
    }
    ASSERT_TRUE(guessHere ? other->value("text Vrijeme") == "0" : game()->Isteklo);
    EXPECT_TRUE(guessHere ? game()->vrijeme_akt : other->value("text Vrijeme") != "0");

    // The guesser's late sixth row fails: the watcher takes it all the same and gets its last
    // chance, and solves it for 5.
    submit(guessHere, {0, w2, w2, w2, w2});
    ASSERT_TRUE(lockstep([&] {
        return guessHere ? other->value("state Button7-1") == "active=1 interactable=1"
                         : game()->KojiRed == 7 && driver.state("Button7-1")->interactable;
    }));
    ASSERT_TRUE(lockstep([&] { return active("Igrac1_Akt") && otherActive("Igrac1_Akt"); }));
    EXPECT_TRUE(guessHere ? active("Cekam") : otherActive("Cekam"));
    submit(!guessHere, secret2);
    ASSERT_TRUE(totalsOnBoth(30, 0));
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Poeni), first ? 30 : 0);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_Poeni), first ? 0 : 30);

    // Both count down and go on to the quiz (the other program has none yet and falls back to the
    // hub).
    ASSERT_TRUE(
        lockstep([&] { return !scenesLoaded.empty() && scenesLoaded.back() == "Pitalo_multi"; }, 20s));
    ASSERT_TRUE(lockstep([&] { return other->value("scene") != "Kombinacije_multi"; }, 5s));
}

}  // namespace
