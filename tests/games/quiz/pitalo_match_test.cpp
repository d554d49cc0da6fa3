// A ten-question quiz match as two players play it: this process and a headless `kviz --control`
// process, paired by the real matchmaking through a real kviz-relay and both starting the match at
// the quiz. Both show the same questions, a tie scores both, a time-out costs nothing, and both
// phones end with the same totals and move on to the pairs match.

#include <gtest/gtest.h>

#include <string>

#include "games/quiz/BankaPitala.hpp"
#include "games/quiz/PitaloScene.hpp"
#include "games/quiz/Pitalo_multi.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/scene.hpp"
#include "state/Main_menu.hpp"
#include "tests/net/peer_fixture.hpp"
#include "util/SifrovaniBroj.hpp"
#include "util/Sifrovanje.hpp"

namespace {

using namespace std::chrono_literals;

std::string banka() {
    std::string b;
    for (int k = 1; k <= 30; ++k)
        b += (k > 1 ? "\n" : "") +
             ("Pitanje " + std::to_string(k) + "?|2|netacno a|tacno|netacno b|netacno c");
    return b;
}

class TwoPlayerQuiz : public nettest::PeerMatchTest {
protected:
    void SetUp() override {
        PeerMatchTest::SetUp();
        if (HasFatalFailure()) return;
        lockstepLimit = 15s;
        shareBank(pitalo::kAsset, banka());
        RegistrujPitalo();
        Multiplayer::prvaIgraMeca = "Pitalo_multi";
        recordScene("Parovi_multi");
    }
    static Pitalo_multi* game() { return controller<Pitalo_multi>(); }
    std::string here(const std::string& name) const { return driver.text(name).value_or("<none>"); }
    std::string there(const std::string& name) { return other->value("text " + name); }
    bool hereOpen() const {
        auto s = driver.state("Button_odgovor1");
        return game() && game()->vrijeme_akt && s && s->interactable;
    }
    bool thereOpen() { return other->value("state Button_odgovor1") == "active=1 interactable=1"; }
    int rightHere() const {
        for (int n = 1; n <= 4; ++n)
            if (here("Text" + std::to_string(n)) == "tacno") return n;
        return 0;
    }
    int rightThere() {
        for (int n = 1; n <= 4; ++n)
            if (there("Text" + std::to_string(n)) == "tacno") return n;
        return 0;
    }
    // Both phones show question q with its clock running.
    void bothOpen(int q) {
        SCOPED_TRACE("question " + std::to_string(q));
        ASSERT_TRUE(lockstep([&] { return hereOpen() && thereOpen(); }))
            << "here: " << here("RB_Pitanja") << " / " << here("Pitanje") << " clock " << here("Vrijeme")
            << " open " << hereOpen() << "; there: " << there("RB_Pitanja") << " / " << there("Pitanje")
            << " clock " << there("Vrijeme") << " " << other->value("state Button_odgovor1") << " "
            << other->value("state Pozadina") << " first " << Multiplayer::igrac.Strana << " raw "
            << other->command("text Vrijeme") << " | " << other->command("scene") << " | "
            << other->command("buttons");
        const std::string rb = "Pitanje: " + std::to_string(q) + " / 10";
        EXPECT_EQ(here("RB_Pitanja"), rb);
        EXPECT_EQ(there("RB_Pitanja"), rb);
        EXPECT_EQ(here("Pitanje"), there("Pitanje"));
    }
    void bothScored() {
        ASSERT_TRUE(lockstep([&] { return active("SledecaIgra") && otherActive("SledecaIgra"); }));
    }
    void clickHere(int n) { ASSERT_EQ(driver.click("Button_odgovor" + std::to_string(n)), std::nullopt); }
    void clickThere(int n) { ASSERT_EQ(other->command("click Button_odgovor" + std::to_string(n)), "ok"); }
    // Runs one phone alone until its clock shows 9, one second into the question.
    void oneSecondHere() {
        while (here("Vrijeme") != "9") driver.frames(1);
    }
    void oneSecondThere() {
        while (there("Vrijeme") != "9") ASSERT_EQ(other->command("frames 1"), "ok");
    }
};

// Two people at two computers answer with the digits 1 to 4, as they would tap: one right, one
// wrong, and both phones count it.
TEST_F(TwoPlayerQuiz, TheComputerKeyboardsDigitsAnswerOnBothPhones) {
    startOther({"--assets", (dir / "assets").string(), "--first-match-scene", "Pitalo_multi"});
    pairRandomly("Pitalo_multi", 20s);
    ASSERT_NE(game(), nullptr);
    bothOpen(1);
    driver.type(std::to_string(rightHere()));
    ASSERT_EQ(other->command("type " + std::to_string(rightThere() == 1 ? 3 : 1)), "ok");
    bothScored();
    const bool first = Multiplayer::igrac.Strana;
    const std::string mine = first ? "Igrac1_Poeni" : "Igrac2_Poeni",
                      theirs = first ? "Igrac2_Poeni" : "Igrac1_Poeni";
    ASSERT_TRUE(lockstep([&] {
        return here(mine) == "6" && here(theirs) == "-3" && there(mine) == "6" && there(theirs) == "-3";
    })) << here(mine)
        << " " << here(theirs) << " / " << there(mine) << " " << there(theirs);
}

TEST_F(TwoPlayerQuiz, TenQuestionsWithATieAndATimeOutEndWithTheSameTotalsOnBothPhones) {
    startOther({"--assets", (dir / "assets").string(), "--first-match-scene", "Pitalo_multi"});
    pairRandomly("Pitalo_multi", 20s);
    ASSERT_NE(game(), nullptr);

    // Question 1: both right, each exactly one second after its own clock started: a tie.
    bothOpen(1);
    oneSecondHere();
    clickHere(rightHere());
    oneSecondThere();
    clickThere(rightThere());
    bothScored();
    EXPECT_EQ(here("VrTxt" + std::to_string(rightHere())), here("VrPTxt" + std::to_string(rightHere())));
    ASSERT_TRUE(lockstep([&] { return here("Igrac1_Poeni") == "6" && there("Igrac2_Poeni") == "6"; }));

    // Question 2: this phone lets the clock run out; the other answers right.
    bothOpen(2);
    clickThere(rightThere());
    bothScored();

    // Questions 3 to 10: this phone right, the other wrong.
    for (int q = 3; q <= 10; ++q) {
        bothOpen(q);
        clickHere(rightHere());
        clickThere(rightThere() == 1 ? 3 : 1);
        bothScored();
    }
    ASSERT_TRUE(lockstep([&] { return there("SledecaIgraTxt") == "Na redu je sledeća igra..."; }));
    const bool first = Multiplayer::igrac.Strana;
    const std::string moji = "54", njegovi = "-12";
    ASSERT_TRUE(lockstep([&] {
        return here(first ? "Igrac1_Poeni" : "Igrac2_Poeni") == moji &&
               there(first ? "Igrac1_Poeni" : "Igrac2_Poeni") == moji &&
               here(first ? "Igrac2_Poeni" : "Igrac1_Poeni") == njegovi &&
               there(first ? "Igrac2_Poeni" : "Igrac1_Poeni") == njegovi;
    }));
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.poenPitalo), 54);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_poenPitalo), -12);
    // Both count down from 7 and go on to the pairs match (the other program has none yet and
    // falls back to the hub).
    ASSERT_TRUE(
        lockstep([&] { return !scenesLoaded.empty() && scenesLoaded.back() == "Parovi_multi"; }, 20s));
    ASSERT_TRUE(lockstep([&] { return other->value("scene") != "Pitalo_multi"; }, 5s));
}

}  // namespace
