// The code-breaking match against a scripted opponent over a real kviz-relay: both roles of both
// rounds, the last chance on both sides, a row that reaches the watcher after its clock ran out,
// and what malformed, out-of-range or backwards rows do. This phone's totals are checked against
// what an honest peer's phone would credit.

#include <gtest/gtest.h>

#include <string>

#include "games/codebreak/KombinacijeScene.hpp"
#include "games/codebreak/Kombinacije_multi.hpp"
#include "net/Multiplayer.hpp"
#include "platform/audio/silent_audio.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "tests/net/match_fixture.hpp"
#include "tests/support/taps.hpp"
#include "util/SifrovaniBroj.hpp"

namespace {

using namespace std::chrono_literals;

class ScriptedMatch : public nettest::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        if (HasFatalFailure()) return;
        audio = &platform::installSilentAudio();
        engine::createObject("Zvuk")->addBehaviour<Zvuk>();
        RegistrujKombinacije();
        recordScene("Pitalo_multi");
    }
    // This phone in a match as player 1 (first) or 2, loaded into the code-breaking game with the
    // totals the games before left.
    void begin(bool first) {
        opp = &startGame("Kombinacije_multi", first, 40, 50);
        ASSERT_NE(game(), nullptr);
    }
    std::string say(const std::string& header, const std::string& payload) {
        return opp->say(header, payload);
    }
    // Sends a message and waits until this phone has taken it in and had a few frames for it.
    void sayAndSettle(const std::string& header, const std::string& payload) {
        const std::string line = say(header, payload);
        const auto& in = Multiplayer::porukePrimljene;
        ASSERT_TRUE(until([&] { return std::find(in.begin(), in.end(), line) != in.end(); })) << line;
        frames(3);
    }
    // Game time passes with the opponent present: its presence message every second.
    void passTime(double seconds) {
        for (double t = 0; t < seconds; t += 1) {
            opp->client.send("Tu#opp#0");
            ASSERT_TRUE(until([&] { return game()->protivnikOnline; }));
            driver.seconds(std::min(1.0, seconds - t));
        }
    }
    static Kombinacije_multi* game() { return controller<Kombinacije_multi>(); }
    void tap(std::initializer_list<int> symbols) {
        for (int z : symbols) ASSERT_EQ(driver.click("Button_Znak" + std::to_string(z)), std::nullopt) << z;
    }
    void submit(std::initializer_list<int> symbols) {
        tap(symbols);
        ASSERT_EQ(driver.click("Button_Provjera"), std::nullopt);
    }
    std::vector<std::string> got(const std::string& prefix) const { return opp->received(prefix); }
    bool gotMessage(const std::string& m) {
        return until([&] {
            const auto g = got(m);
            return std::find(g.begin(), g.end(), m) != g.end();
        });
    }
    std::string marks(int row) const {
        std::string s;
        for (int c = 1; c <= 4; ++c) {
            const std::string o = game()->ZnakOznake(row, c);
            s += o == "krug_crveni" ? '2' : o == "krug_zuti" ? '1' : o == "krug_prazan" ? '0' : '-';
        }
        return s;
    }
    static int mine() { return SifrovaniBroj::Procitaj(Multiplayer::igrac.Poeni); }
    static int theirs() { return SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_Poeni); }
    static int mineHere() { return SifrovaniBroj::Procitaj(Multiplayer::igrac.poenKombinacije); }
    static int theirsHere() { return SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_poenKombinacije); }
    // As the watcher of round 1: the secret and the sync from the opponent.
    void watchRoundOne(const std::string& secret) {
        sayAndSettle("3komb1", secret);
        say("3sinh1", "0");
        ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    }

    nettest::Opponent* opp = nullptr;
    platform::SilentAudio* audio = nullptr;
};

TEST_F(ScriptedMatch, TheWatcherDropsBadRowsTakesALateOneAndCreditsTheGuesserByTheRowNumber) {
    begin(false);
    EXPECT_TRUE(active("Pozadina"));
    // Secrets with a symbol out of range or a field too few are dropped; the wait goes on.
    sayAndSettle("3komb1", "1|2|7|4");
    sayAndSettle("3komb1", "1|2|3");
    sayAndSettle("3komb1", "0|2|3|4");
    EXPECT_TRUE(active("Pozadina"));
    EXPECT_FALSE(game()->vrijeme_akt);
    watchRoundOne("1|2|3|4");
    ASSERT_TRUE(gotMessage("3sinh1#me#0"));
    EXPECT_EQ(game()->kombinacija, (kombinacije::Red{0, 1, 2, 3, 4}));
    EXPECT_EQ(game()->prvaKombinacija, "1234");
    EXPECT_FALSE(active("Pozadina"));
    EXPECT_TRUE(active("Zatamni"));
    EXPECT_FALSE(active("Button_Znak1"));
    EXPECT_FALSE(active("Button_Provjera"));
    EXPECT_LT(driver.color("Vrijeme")->a, 128);

    sayAndSettle("3red11", "30|1|5|5|6|6");
    EXPECT_EQ(marks(1), "0000");
    EXPECT_TRUE(active("Button2-1"));
    EXPECT_FALSE(interactable("Button2-1"));
    // A symbol out of range, a row field that is not the header's, a wrong field count, a row out
    // of range: all dropped.
    sayAndSettle("3red12", "25|2|1|9|1|1");
    sayAndSettle("3red12", "25|3|1|2|3|4");
    sayAndSettle("3red12", "25|2|1|2|3");
    sayAndSettle("3red18", "25|8|1|2|3|4");
    sayAndSettle("3red1x", "25|2|1|2|3|4");
    EXPECT_EQ(game()->KojiRed, 1);
    sayAndSettle("3red12", "25|2|4|3|2|1");
    EXPECT_EQ(marks(2), "1111");
    // A row number that goes backwards is ignored, even a solving one.
    sayAndSettle("3red11", "30|1|1|2|3|4");
    EXPECT_EQ(game()->KojiRed, 2);
    EXPECT_EQ(theirs(), 50);
    sayAndSettle("3red13", "20|3|6|6|6|6");
    sayAndSettle("3red14", "15|4|6|6|6|5");

    // The watcher's clock runs out first, silently; the guesser's last rows arrive later.
    passTime(91);
    EXPECT_TRUE(game()->Isteklo);
    EXPECT_FALSE(game()->vrijeme_akt);
    EXPECT_EQ(audio->count(platform::AudioCall::Op::Play, Zvuk::kSat), 0);
    EXPECT_EQ(audio->count(platform::AudioCall::Op::Play, Zvuk::kZvono), 0);
    sayAndSettle("3red15", "10|5|6|6|6|6");
    EXPECT_EQ(game()->KojiRed, 5);
    EXPECT_EQ(marks(5), "----");  // no marks for a row checked after the clock ran out
    sayAndSettle("3red16", "5|6|1|2|3|4");
    // Row 6 solves: 5 for the guesser, as the guesser's own phone credits it.
    EXPECT_EQ(theirs(), 55);
    EXPECT_EQ(theirsHere(), 5);
    EXPECT_EQ(mine(), 40);
    EXPECT_EQ(text("Igrac1_Poeni"), "55");
    EXPECT_EQ(text("Igrac2_Poeni"), "40");
    EXPECT_TRUE(active("imgRjesenje_1"));
    EXPECT_EQ(audio->count(platform::AudioCall::Op::Play, Zvuk::kWin), 0);
    EXPECT_EQ(audio->count(platform::AudioCall::Op::Play, Zvuk::kLose), 0);

    // Round 2 after the 7 s pause: this phone guesses a secret that is not round 1's.
    EXPECT_TRUE(active("SledecaIgra"));
    driver.seconds(7.1);
    EXPECT_EQ(game()->naRedu, 2);
    EXPECT_TRUE(active("Igrac2_Akt"));
    ASSERT_TRUE(until([&] { return !got("3komb2#me#").empty(); }));
    const std::string secret = got("3komb2#me#")[0].substr(10);
    EXPECT_EQ(secret, kombinacije::Polja(game()->kombinacija));
    EXPECT_NE(kombinacije::Cifre(game()->kombinacija), "1234");
    ASSERT_TRUE(gotMessage("3sinh2#me#0"));
    EXPECT_FALSE(game()->vrijeme_akt);
    say("3sinh2", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    EXPECT_FALSE(active("Pozadina"));
    EXPECT_TRUE(interactable("Button_Znak1"));

    // Six failed rows, each sent before it is scored, then the opponent's last chance.
    const auto& k = game()->kombinacija;
    const int wrong = k[1] == 6 ? 5 : 6;
    for (int r = 1; r <= 6; ++r) submit({wrong, wrong, wrong, wrong});
    const std::string w = std::to_string(wrong);
    const std::string row = w + "|" + w + "|" + w + "|" + w;
    ASSERT_TRUE(gotMessage("3red21#me#30|1|" + row));
    ASSERT_TRUE(gotMessage("3red26#me#5|6|" + row));
    EXPECT_EQ(audio->count(platform::AudioCall::Op::Play, Zvuk::kLose), 6);
    EXPECT_TRUE(active("Cekam"));
    EXPECT_TRUE(active("Igrac1_Akt"));
    EXPECT_FALSE(active("Igrac2_Akt"));
    EXPECT_FALSE(interactable("Button_Znak1"));
    // Its last-chance rows with bad cells or fields are dropped; the good one solves.
    sayAndSettle("3rez2", "1|2|3");
    sayAndSettle("3rez2", "1|2|3|9");
    EXPECT_TRUE(active("Cekam"));
    sayAndSettle("3rez2", secret);
    EXPECT_FALSE(active("Cekam"));
    EXPECT_EQ(marks(7), "2222");
    EXPECT_EQ(theirs(), 60);
    EXPECT_EQ(theirsHere(), 10);
    EXPECT_EQ(mine(), 40);
    EXPECT_EQ(mineHere(), 0);
    driver.seconds(7.2);
    EXPECT_EQ(std::count(scenesLoaded.begin(), scenesLoaded.end(), "Pitalo_multi"), 1);
}

TEST_F(ScriptedMatch, ALateSolvingRowEndsTheWatchersRoundInsteadOfLeavingItWaitingForRowSix) {
    begin(false);
    watchRoundOne("2|2|5|5");
    sayAndSettle("3red11", "30|1|1|1|1|1");
    passTime(92);
    EXPECT_TRUE(game()->Isteklo);
    // The guesser solved row 2 in its last moment: no row 6 follows.
    sayAndSettle("3red12", "25|2|2|2|5|5");
    EXPECT_EQ(theirs(), 75);
    EXPECT_EQ(theirsHere(), 25);
    EXPECT_TRUE(active("SledecaIgra"));
    driver.seconds(7.1);
    EXPECT_EQ(game()->naRedu, 2);
}

TEST_F(ScriptedMatch, TheWatchersLastChanceSolvesForFiveOrRunsOutAndSendsFourZeros) {
    begin(false);
    watchRoundOne("3|3|4|4");
    for (int r = 1; r <= 6; ++r)
        sayAndSettle("3red1" + std::to_string(r),
                     std::to_string(35 - 5 * r) + "|" + std::to_string(r) + "|1|1|1|1");
    // Row 6 failed: row 7 is this phone's, against its own 21 s with tick and bell.
    EXPECT_EQ(game()->KojiRed, 7);
    EXPECT_FALSE(active("Zatamni"));
    EXPECT_TRUE(active("Igrac2_Akt"));
    EXPECT_TRUE(active("Button7-1"));
    EXPECT_FALSE(interactable("Button_Provjera"));
    tap({3, 3, 4});
    EXPECT_FALSE(interactable("Button_Provjera"));
    tap({4});
    ASSERT_EQ(driver.click("Button_Provjera"), std::nullopt);
    ASSERT_TRUE(gotMessage("3rez1#me#3|3|4|4"));
    EXPECT_EQ(marks(7), "2222");
    EXPECT_EQ(mine(), 45);
    EXPECT_EQ(mineHere(), 5);
    EXPECT_EQ(theirs(), 50);
    EXPECT_EQ(audio->count(platform::AudioCall::Op::Play, Zvuk::kWin), 1);

    // Round 2: this phone guesses and fails; the opponent's last chance runs out on its phone.
    driver.seconds(7.1);
    say("3sinh2", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    const int wrong = game()->kombinacija[1] == 6 ? 5 : 6;
    for (int r = 1; r <= 6; ++r) submit({wrong, wrong, wrong, wrong});
    sayAndSettle("3rez2", "0|0|0|0");
    EXPECT_EQ(marks(7), "0000");
    EXPECT_EQ(theirs(), 50);
    EXPECT_EQ(mine(), 45);
}

TEST_F(ScriptedMatch, ALastChanceThatRunsOutSendsFourZerosAndScoresNothingWhateverRowSevenHolds) {
    begin(false);
    watchRoundOne("3|3|4|4");
    for (int r = 1; r <= 6; ++r)
        sayAndSettle("3red1" + std::to_string(r),
                     std::to_string(35 - 5 * r) + "|" + std::to_string(r) + "|1|1|1|1");
    audio->clearCalls();
    tap({3, 3, 4, 4});
    driver.seconds(15.5);
    EXPECT_EQ(audio->count(platform::AudioCall::Op::Play, Zvuk::kSat), 1);
    driver.seconds(6);
    EXPECT_EQ(audio->count(platform::AudioCall::Op::Play, Zvuk::kZvono), 1);
    ASSERT_TRUE(gotMessage("3rez1#me#0|0|0|0"));
    EXPECT_EQ(marks(7), "----");
    EXPECT_EQ(mine(), 40);
    EXPECT_EQ(theirs(), 50);
    EXPECT_TRUE(active("SledecaIgra"));
}

TEST_F(ScriptedMatch, TheGuessersClockRunningOutSubmitsRowSixAsItIsAndTheLastChanceFollows) {
    begin(true);
    ASSERT_TRUE(until([&] { return !got("3komb1#me#").empty() && !got("3sinh1#me#0").empty(); }));
    EXPECT_EQ(got("3komb1#me#")[0].substr(10), kombinacije::Polja(game()->kombinacija));
    say("3sinh1", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    const auto k = game()->kombinacija;
    const int wrong = k[1] == 6 ? 5 : 6;
    submit({wrong, wrong, wrong, wrong});
    // Row 2 full and right when the time runs out: not submitted; row 6 goes empty.
    tap({k[1], k[2], k[3], k[4]});
    passTime(91);
    EXPECT_TRUE(game()->Isteklo);
    ASSERT_TRUE(gotMessage("3red16#me#25|6|0|0|0|0"));
    EXPECT_TRUE(got("3red12#me#").empty());
    EXPECT_EQ(marks(2), "----");
    EXPECT_TRUE(active("Cekam"));
    EXPECT_EQ(mine(), 40);
    sayAndSettle("3rez1", "0|0|0|0");
    EXPECT_EQ(theirs(), 50);
    EXPECT_TRUE(active("SledecaIgra"));

    // Round 2 as the watcher: the secret it receives is taken as it is.
    driver.seconds(7.1);
    ASSERT_EQ(game()->naRedu, 2);
    sayAndSettle("3komb2", "1|1|2|2");
    say("3sinh2", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    EXPECT_EQ(game()->prvaKombinacija, kombinacije::Cifre(k));
}

TEST_F(ScriptedMatch, ASolvingSubmitInTheFrameTheClockRunsOutEndsTheRoundOnce) {
    begin(true);
    say("3sinh1", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    const auto k = game()->kombinacija;
    tap({k[1], k[2], k[3], k[4]});
    game()->vrijeme = 0.01f;
    ASSERT_EQ(driver.click("Button_Provjera"), std::nullopt);
    driver.frames(1);
    EXPECT_EQ(mine(), 70);
    EXPECT_EQ(mineHere(), 30);
    game()->dugme_provjeri_click(true);
    game()->kraj();
    frames(30);
    EXPECT_EQ(mine(), 70);
    ASSERT_TRUE(until([&] { return !got("3red11#me#").empty(); }));
    frames(10);
    EXPECT_TRUE(got("3red16#me#").empty());
    EXPECT_EQ(audio->count(platform::AudioCall::Op::Play, Zvuk::kWin), 1);
}

TEST_F(ScriptedMatch, AloneTheWatcherReplaysRowsOfOnesAndCreditsTheAbsentGuesser) {
    begin(false);
    watchRoundOne("1|1|1|1");
    Main_menu::samostalnaIgra = true;
    ASSERT_TRUE(until([&] { return game()->KojiRed >= 1 && theirs() == 80; }));
    EXPECT_EQ(theirsHere(), 30);
}

// Behind the start cover the guesser's symbols take no tap; they come on with its clock, and a tap
// in that first frame places its symbol.
class GuesserAtTheStart : public ScriptedMatch, public ::testing::WithParamInterface<int> {};

TEST_P(GuesserAtTheStart, SymbolsStayOffBehindTheCoverUntilTheClockStarts) {
    const int round = GetParam();
    if (round == 1) {
        begin(true);
    } else {
        begin(false);
        watchRoundOne("2|2|5|5");
        sayAndSettle("3red11", "30|1|2|2|5|5");
        driver.seconds(7.1);
        ASSERT_EQ(game()->naRedu, 2);
    }
    const std::string sync = "3sinh" + std::to_string(round);
    ASSERT_TRUE(until([&] { return !got(sync + "#me#0").empty(); }));
    frames(3);
    ASSERT_TRUE(active("Pozadina"));
    ASSERT_TRUE(active("Button_Znak3"));
    EXPECT_FALSE(game()->vrijeme_akt);
    for (int z = 1; z <= kombinacije::kZnakova; ++z)
        EXPECT_FALSE(interactable("Button_Znak" + std::to_string(z))) << z;
    test_support::tapCentreOf(driver, "Button_Znak3");
    frames(1);
    EXPECT_EQ(game()->ZnakPolja(1, 1), game()->SlikaZnaka(0)) << "a symbol went in before the start";

    say(sync, "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    EXPECT_FALSE(active("Pozadina"));
    for (int z = 1; z <= kombinacije::kZnakova; ++z)
        EXPECT_TRUE(interactable("Button_Znak" + std::to_string(z))) << z;
    test_support::tapCentreOf(driver, "Button_Znak3");
    frames(1);
    EXPECT_EQ(game()->ZnakPolja(1, 1), game()->SlikaZnaka(3));
}

TEST_F(ScriptedMatch, AHandshakeWithAnyOtherPayloadDoesNotStartTheWatchersClock) {
    begin(false);
    sayAndSettle("3komb1", "1|2|3|4");
    for (const char* los : {"1", "", "0|0", "00"}) {
        SCOPED_TRACE(los);
        sayAndSettle("3sinh1", los);
        EXPECT_FALSE(game()->vrijeme_akt);
        EXPECT_TRUE(got("3sinh1#me#").empty());
    }
    say("3sinh1", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    EXPECT_TRUE(gotMessage("3sinh1#me#0"));
}

INSTANTIATE_TEST_SUITE_P(BothRounds, GuesserAtTheStart, ::testing::Values(1, 2));

}  // namespace
