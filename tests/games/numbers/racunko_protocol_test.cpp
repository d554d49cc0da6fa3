// The numbers match against a scripted opponent over a real kviz-relay: player 1's decision as a
// table, both rounds in both roles, and what malformed, out-of-range or early messages do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/numbers/RacunkoScene.hpp"
#include "games/numbers/Racunko_multi.hpp"
#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "platform/audio/silent_audio.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "tests/net/match_fixture.hpp"
#include "util/SifrovaniBroj.hpp"

namespace {

using Presuda = Racunko_multi::Presuda;

TEST(NumbersDecision, PlayerOneDecidesByDistanceWithTheRoundsTieBreakAndNoPointsWithoutAnAnswer) {
    const struct {
        int t;
        long long a1, a2;
        int runda;
        Presuda p;
    } slucajevi[] = {
        {500, 500, 499, 1, {1, 15}},
        {500, 499, 500, 1, {2, 15}},
        {500, 500, 500, 1, {1, 15}},
        {500, 500, 500, 2, {2, 15}},
        {500, 498, 490, 2, {1, 10}},
        {500, 490, 498, 1, {2, 10}},
        {500, 510, 490, 1, {1, 10}},
        {500, 510, 490, 2, {2, 10}},
        {7, 0, 20, 1, {0, 0}},
        {7, 20, 0, 2, {0, 0}},
        {7, 0, 14, 1, {0, 0}},
        {7, 0, 14, 2, {2, 10}},
        {7, 14, 0, 1, {1, 10}},
        {7, 14, 0, 2, {0, 0}},
        {7, 0, 0, 1, {0, 0}},
        {7, 0, 0, 2, {0, 0}},
        {7, 13, 0, 1, {1, 10}},
        {7, 7, 0, 2, {1, 15}},
        // Alone, player 1 decides against 0: 10 up to twice the target, round 1 keeps the tie.
        {100, 199, 0, 2, {1, 10}},
        {100, 200, 0, 1, {1, 10}},
        {100, 200, 0, 2, {0, 0}},
        {100, 201, 0, 1, {0, 0}},
        {999, 2147483647, 5, 1, {2, 10}},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(Racunko_multi::Odluci(s.t, s.a1, s.a2, s.runda), s.p)
            << s.t << ": " << s.a1 << " / " << s.a2 << " round " << s.runda;
    // Player 2 alone: 15 exact, 10 for any other answer above 0.
    EXPECT_EQ(Racunko_multi::SamostalnaPresuda(500, 500), (Presuda{2, 15}));
    EXPECT_EQ(Racunko_multi::SamostalnaPresuda(497, 500), (Presuda{2, 10}));
    EXPECT_EQ(Racunko_multi::SamostalnaPresuda(0, 500), (Presuda{0, 0}));
}

class NumbersScriptedMatch : public nettest::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        audio = &platform::installSilentAudio();
        engine::createObject("Zvuk")->addBehaviour<Zvuk>();
        RegistrujRacunko();
        recordScene("Kombinacije_multi");
    }
    // This phone in a match as player 1 (first) or 2, in the numbers game with the totals the
    // letters game left.
    void begin(bool first) {
        opp = &startGame("Racunko_multi", first, 20, 30);
        ASSERT_NE(game(), nullptr);
    }
    void say(const std::string& header, const std::string& payload) { opp->say(header, payload); }
    // Sends each and waits until the room poll has put them all in the inbox.
    void sayAll(const std::string& header, const std::vector<std::string>& payloads) {
        const std::size_t before = Multiplayer::poruke.size();
        for (const auto& p : payloads) say(header, p);
        ASSERT_TRUE(until([&] { return Multiplayer::poruke.size() >= before + payloads.size(); }));
        frames(3);
    }
    static Racunko_multi* game() { return controller<Racunko_multi>(); }
    std::vector<std::string> got(const std::string& prefix) const { return opp->received(prefix); }
    bool waitFor(const std::string& prefix) {
        return until([&] { return !got(prefix).empty(); });
    }
    int poeni() const { return SifrovaniBroj::Procitaj(Multiplayer::igrac.Poeni); }
    int njegovi() const { return SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_Poeni); }
    int plays(const char* clip) const { return audio->count(platform::AudioCall::Op::Play, clip); }
    bool boardOff() const {
        for (const char* b : {"Broj1_Button", "Broj6_Button", "Plus_Button", "Otvorena_Button",
                              "Brisi_Button", "Izracunaj_Button"})
            if (interactable(b)) return false;
        return true;
    }

    nettest::Opponent* opp = nullptr;
    platform::SilentAudio* audio = nullptr;
};

TEST_F(NumbersScriptedMatch, PlayerOneSendsThePuzzleDecidesBothRoundsAndMovesOnToTheCodeBreakingGame) {
    begin(true);
    ASSERT_TRUE(waitFor("2sinh#me#"));
    ASSERT_EQ(got("2start#me#").size(), 1u);
    const std::string puzzle = got("2start#me#")[0].substr(std::string("2start#me#").size());
    const auto z = game()->TrenutniZadatak();
    EXPECT_TRUE(racunko::MoguciZadatak(z));
    std::string expected = std::to_string(z.broj);
    for (int n = 1; n <= 6; ++n) expected += "|" + std::to_string(z.brojevi[static_cast<std::size_t>(n)]);
    EXPECT_EQ(puzzle, expected);
    EXPECT_EQ(got("2sinh#me#")[0], "2sinh#me#0");
    // Until player 2 has answered the handshake the board is covered and nothing on it acts: a
    // compute now would end a round that has not begun.
    frames(20);
    EXPECT_TRUE(active("Pozadina"));
    EXPECT_TRUE(active("Igrac1_Akt"));
    EXPECT_TRUE(boardOff());
    EXPECT_NE(driver.click("Izracunaj_Button"), std::nullopt);
    game()->dugme_izracunaj(false);
    frames(3);
    EXPECT_TRUE(got("2kraj#me#").empty());
    EXPECT_EQ(text("Broj"), std::to_string(z.broj));
    EXPECT_EQ(text("Broj1_Text"), "");

    say("2sinh", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    EXPECT_FALSE(active("Pozadina"));
    EXPECT_EQ(text("Broj1_Text"), std::to_string(z.brojevi[1]));
    ASSERT_EQ(driver.click("Broj1_Button"), std::nullopt);
    ASSERT_EQ(driver.click("Izracunaj_Button"), std::nullopt);
    const int a1 = z.brojevi[1];
    EXPECT_EQ(text("Rezultat_Igrac1"), std::to_string(a1));
    EXPECT_TRUE(active("Cekam"));
    EXPECT_LT(driver.color("Vrijeme")->a, 128);
    ASSERT_TRUE(waitFor("2kraj#me#"));
    // The answer goes out only after player 2 has finished too.
    frames(10);
    EXPECT_TRUE(got("2rez#me#").empty());
    say("2kraj", "0");
    ASSERT_TRUE(waitFor("2rez#me#"));
    EXPECT_EQ(got("2rez#me#")[0], "2rez#me#" + std::to_string(a1) + "|" + std::to_string(a1));
    // Answers that are no whole number of at least 0 are dropped; the wait goes on.
    sayAll("2rez", {"", "abc|1", "3.5|7/2", "-4|5-9", "1e3|x", "5|5|5", "99999999999|1"});
    EXPECT_TRUE(active("Cekam"));
    EXPECT_TRUE(got("2pob#me#").empty());
    say("2rez", std::to_string(z.broj) + "|7<b>");
    ASSERT_TRUE(waitFor("2pob#me#"));
    const bool exact = a1 == z.broj;
    EXPECT_EQ(got("2pob#me#")[0], exact ? "2pob#me#1|15" : "2pob#me#2|15");
    EXPECT_FALSE(active("Cekam"));
    EXPECT_EQ(text("Rezultat_Igrac2"), std::to_string(z.broj));
    EXPECT_EQ(text("Rezultat"), "");  // an expression the builder could not have made is not shown
    EXPECT_EQ(poeni(), exact ? 35 : 20);
    EXPECT_EQ(njegovi(), exact ? 30 : 45);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_poenRacunko), exact ? 0 : 15);
    EXPECT_EQ(text("Igrac1_Poeni"), std::to_string(poeni()));
    EXPECT_EQ(text("Igrac2_Poeni"), std::to_string(njegovi()));
    EXPECT_EQ(active("Rez_Ig2_pozadina"), !exact);
    EXPECT_EQ(plays(Zvuk::kLose), exact ? 0 : 1);
    EXPECT_TRUE(active("SledecaIgra"));

    // Round 2 after the 7 s between the rounds: a clean board, player 2 on turn, a new puzzle.
    driver.seconds(7.1);
    ASSERT_TRUE(waitFor("2start2#me#"));
    EXPECT_TRUE(active("Pozadina"));
    EXPECT_TRUE(active("Igrac2_Akt"));
    EXPECT_FALSE(active("Igrac1_Akt"));
    EXPECT_FALSE(active("Rez_Ig2_pozadina"));
    EXPECT_EQ(text("Rezultat_Igrac1"), "???");
    EXPECT_EQ(text("Rezultat_Igrac2"), "???");
    EXPECT_EQ(text("Rjesenje"), "");
    EXPECT_EQ(text("Broj1_Text"), "");
    EXPECT_TRUE(boardOff());
    say("2sinh2", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(interactable("Broj" + std::to_string(n) + "_Button")) << n;
    EXPECT_TRUE(game()->moze_broj);
    const int cilj2 = game()->broj;
    // No answer here, one at equal distance above 0 there: round 2's tie-break is player 2's.
    ASSERT_EQ(driver.click("Izracunaj_Button"), std::nullopt);
    ASSERT_TRUE(waitFor("2kraj2#me#"));
    say("2kraj2", "0");
    ASSERT_TRUE(waitFor("2rez2#me#"));
    EXPECT_EQ(got("2rez2#me#")[0], "2rez2#me#0|");
    say("2rez2", std::to_string(2 * cilj2) + "|(" + std::to_string(cilj2) + ")*2");
    ASSERT_TRUE(waitFor("2pob2#me#"));
    EXPECT_EQ(got("2pob2#me#")[0], "2pob2#me#2|10");
    EXPECT_EQ(text("Rezultat"), "(" + std::to_string(cilj2) + ")*2");
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_poenRacunko), exact ? 10 : 25);
    driver.seconds(6.5);
    EXPECT_TRUE(scenesLoaded.empty() || scenesLoaded.back() != "Kombinacije_multi");
    driver.seconds(1);
    ASSERT_FALSE(scenesLoaded.empty());
    EXPECT_EQ(scenesLoaded.back(), "Kombinacije_multi");
}

TEST_F(NumbersScriptedMatch, PlayerTwoDropsPuzzlesAnswersAndVerdictsOutsideWhatTheGameCanGive) {
    begin(false);
    // The targets 0 and 1000, a small number 0 or 10, a middle one of 12, a large one of 30, a
    // field too few or too many, and a field that is no number.
    sayAll("2start", {"0|1|2|3|4|10|25", "1000|1|2|3|4|10|25", "500|0|2|3|4|10|25", "500|1|2|3|10|10|25",
                      "500|1|2|3|4|12|25", "500|1|2|3|4|10|30", "500|1|2|3|4|10", "500|1|2|3|4|10|25|1",
                      "500|1|2|3|4|1O|25", "", "500|1|2|3|4|10|-25"});
    say("2sinh", "0");
    frames(10);
    EXPECT_TRUE(active("Pozadina"));
    EXPECT_FALSE(game()->vrijeme_akt);
    EXPECT_TRUE(boardOff());
    EXPECT_TRUE(got("2sinh#me#").empty());
    say("2start", "12|1|2|3|4|10|25");
    ASSERT_TRUE(waitFor("2sinh#me#"));
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    EXPECT_EQ(text("Broj"), "12");
    EXPECT_EQ(text("Broj5_Text"), "10");
    EXPECT_EQ(text("Broj6_Text"), "25");
    for (const char* p : {"Broj5_Button", "Plus_Button", "Broj2_Button", "Izracunaj_Button"})
        ASSERT_EQ(driver.click(p), std::nullopt) << p;
    EXPECT_EQ(text("Rezultat_Igrac2"), "12");
    // Player 2 answers the end of the round only once player 1's end has come.
    frames(10);
    EXPECT_TRUE(got("2kraj#me#").empty());
    say("2kraj", "0");
    ASSERT_TRUE(waitFor("2kraj#me#"));
    sayAll("2rez", {"x|1", "1.5|3/2"});
    EXPECT_TRUE(got("2rez#me#").empty());
    say("2rez", "11|10+1");
    ASSERT_TRUE(waitFor("2rez#me#"));
    EXPECT_EQ(got("2rez#me#")[0], "2rez#me#12|10+2");
    ASSERT_TRUE(until([&] { return text("Rezultat_Igrac1") == "11"; }));
    EXPECT_EQ(text("Rezultat"), "10+1");
    // Winners other than 0, 1, 2 and points other than 0, 10, 15 are dropped.
    sayAll("2pob", {"3|10", "-1|10", "1|7", "2|25", "2|99999", "1", "1|10|5", "a|b", ""});
    EXPECT_EQ(poeni(), 20);
    EXPECT_EQ(njegovi(), 30);
    EXPECT_TRUE(active("Cekam"));
    say("2pob", "2|15");
    ASSERT_TRUE(until([&] { return !active("Cekam"); }));
    EXPECT_EQ(poeni(), 35);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.poenRacunko), 15);
    EXPECT_EQ(text("Igrac2_Poeni"), "35");
    EXPECT_EQ(text("Igrac1_Poeni"), "30");
    EXPECT_TRUE(active("Rez_Ig2_pozadina"));
    EXPECT_EQ(plays(Zvuk::kWin), 1);

    // Round 2: the puzzle of round 1 again under round 1's header is not round 2's.
    driver.seconds(7.1);
    say("2start", "12|1|2|3|4|10|25");
    say("2sinh", "0");
    frames(10);
    EXPECT_TRUE(active("Pozadina"));
    EXPECT_TRUE(boardOff());
    say("2start2", "100|9|9|9|9|20|100");
    say("2sinh2", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    EXPECT_EQ(text("Broj"), "100");
    ASSERT_EQ(driver.click("Broj6_Button"), std::nullopt);
    ASSERT_EQ(driver.click("Izracunaj_Button"), std::nullopt);
    say("2kraj2", "0");
    say("2rez2", "0|");
    say("2pob2", "1|10");
    ASSERT_TRUE(until([&] { return !active("Cekam"); }));
    // A verdict is player 1's even when it looks wrong from here; both phones keep one total.
    EXPECT_EQ(njegovi(), 40);
    EXPECT_EQ(poeni(), 35);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_poenRacunko), 10);
    EXPECT_TRUE(active("Rez_Ig1_pozadina"));
    driver.seconds(7.2);
    ASSERT_FALSE(scenesLoaded.empty());
    EXPECT_EQ(scenesLoaded.back(), "Kombinacije_multi");
}

TEST_F(NumbersScriptedMatch, PlayerTwoAloneScoresItsOwnAnswerAndPlaysAnOwnDrawInRoundTwo) {
    begin(false);
    say("2start", "12|1|2|3|4|10|25");
    say("2sinh", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    goOnAlone(*opp);
    // Three below the target: 10 points.
    for (const char* p : {"Broj5_Button", "Minus_Button", "Broj1_Button", "Izracunaj_Button"})
        ASSERT_EQ(driver.click(p), std::nullopt) << p;
    frames(2);
    EXPECT_EQ(text("Rezultat_Igrac2"), "9");
    EXPECT_EQ(text("Rezultat_Igrac1"), "0");
    EXPECT_EQ(poeni(), 30);
    EXPECT_EQ(njegovi(), 30);
    EXPECT_TRUE(active("Rez_Ig2_pozadina"));
    driver.seconds(7.2);
    EXPECT_TRUE(game()->vrijeme_akt);
    EXPECT_EQ(game()->naRedu, 2);
    EXPECT_FALSE(active("Pozadina"));
    EXPECT_TRUE(racunko::MoguciZadatak(game()->TrenutniZadatak()));
    // No answer: nothing.
    ASSERT_EQ(driver.click("Izracunaj_Button"), std::nullopt);
    frames(2);
    EXPECT_EQ(poeni(), 30);
    driver.seconds(7.2);
    EXPECT_EQ(scenesLoaded.back(), "Kombinacije_multi");
}

TEST_F(NumbersScriptedMatch, PlayerOneAloneDecidesAgainstNoAnswer) {
    begin(true);
    ASSERT_TRUE(waitFor("2sinh#me#"));
    say("2sinh", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    goOnAlone(*opp);
    // The time runs out with one number built: it is nearer than no answer unless it is twice
    // the target or more away.
    ASSERT_EQ(driver.click("Broj1_Button"), std::nullopt);
    const int a1 = game()->broj1, t = game()->broj;
    driver.seconds(72);
    EXPECT_EQ(text("Rezultat_Igrac1"), std::to_string(a1));
    EXPECT_EQ(text("Rezultat_Igrac2"), "0");
    const int bodovi = a1 == t ? 15 : (a1 < 2 * t ? 10 : 0);
    EXPECT_EQ(poeni(), 20 + bodovi);
    EXPECT_EQ(njegovi(), 30);
}

}  // namespace
