// The quiz match against a scripted opponent over a real kviz-relay: the question messages in both
// roles, a tie and a time-out, and what malformed or out-of-range messages from a hostile peer do.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/quiz/BankaPitala.hpp"
#include "games/quiz/PitaloScene.hpp"
#include "games/quiz/Pitalo_multi.hpp"
#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "platform/audio/silent_audio.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/scene.hpp"
#include "platform/settings/settings_store.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "tests/net/match_fixture.hpp"
#include "util/SifrovaniBroj.hpp"
#include "util/Sifrovanje.hpp"

namespace {

std::string banka() {
    std::string b;
    for (int k = 1; k <= 40; ++k)
        b += (k > 1 ? "\n" : "") +
             ("Pitanje " + std::to_string(k) + "?|1|tacno|netacno a|netacno b|netacno c");
    return b;
}

class ScriptedQuiz : public nettest::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        engine::setAssetOverride(pitalo::kAsset, sifrovanje::EncryptString(banka()));
        RegistrujPitalo();
        audio = &platform::installSilentAudio();
        engine::createObject("Zvuk")->addBehaviour<Zvuk>();
        recordScene("Parovi_multi");
    }
    void TearDown() override {
        engine::setAssetOverride(pitalo::kAsset, std::nullopt);
        MatchTest::TearDown();
    }
    // This phone starts the quiz match with 20 points against 30.
    void begin(bool first) {
        // The totals go in after the game has started.
        opp = &startGame("Pitalo_multi", first, 0, 0);
        ASSERT_NE(game(), nullptr);
        SifrovaniBroj::Postavi(Multiplayer::igrac.Poeni, 20);
        SifrovaniBroj::Postavi(Multiplayer::igrac.Suparnik_Poeni, 30);
    }
    void say(const std::string& header, const std::string& payload) { opp->say(header, payload); }
    static Pitalo_multi* game() { return controller<Pitalo_multi>(); }
    std::string got(const std::string& prefix, int n = 1) const { return opp->nth(prefix, n); }
    // Several frames for messages in flight to arrive and be looked at.
    void settle() {
        for (int i = 0; i < 12; ++i) {
            opp->pump();
            driver.frames(1);
        }
    }
    int inbox() const { return static_cast<int>(Multiplayer::poruke.size()); }
    int mine() const { return SifrovaniBroj::Procitaj(Multiplayer::igrac.Poeni); }
    int minePitalo() const { return SifrovaniBroj::Procitaj(Multiplayer::igrac.poenPitalo); }
    int theirs() const { return SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_Poeni); }
    int theirsPitalo() const { return SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_poenPitalo); }
    int rightButton() const {
        for (int n = 1; n <= 4; ++n)
            if (text("Text" + std::to_string(n)) == "tacno") return n;
        return 0;
    }

    int plays(const char* clip) const { return audio->count(platform::AudioCall::Op::Play, clip); }

    nettest::Opponent* opp = nullptr;
    platform::SilentAudio* audio = nullptr;
};

TEST_F(ScriptedQuiz, PlayerTwoDropsEveryMessageItsOpponentCouldNotHaveSentAndWaitsForTheRealOne) {
    begin(false);
    // No press before the question has started on both phones.
    EXPECT_FALSE(interactable("Button_odgovor1"));
    EXPECT_TRUE(active("Pozadina"));
    say("4pit1-1", "1|41|tacno|netacno a");  // no question 41 in the bank
    say("4pit1-1", "5|7|tacno|netacno a");   // no position 5
    say("4pit1-1", "1|x|tacno|netacno a");
    ASSERT_TRUE(until([&] { return inbox() >= 3; }));
    settle();
    EXPECT_EQ(text("Pitanje"), "");
    say("4pit1-1", "3|7|netacno a|netacno b");
    say("4pit1-2", "tacno|netacno c");
    ASSERT_TRUE(until([&] { return text("Pitanje") == "Pitanje 7?"; }));
    EXPECT_FALSE(interactable("Button_odgovor3"));
    EXPECT_FALSE(game()->vrijeme_akt);
    say("4sinh1", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    EXPECT_TRUE(interactable("Button_odgovor3"));
    EXPECT_FALSE(active("Pozadina"));
    EXPECT_EQ(text("Text3"), "tacno");
    EXPECT_EQ(game()->tacan, 3);
    EXPECT_EQ(game()->Birano, (std::vector<std::string>{"0", "0", "7"}));

    // The right answer after exactly one second.
    for (int i = 0; i < 30; ++i) driver.frames(1);
    ASSERT_EQ(driver.click("Button_odgovor3"), std::nullopt);
    ASSERT_TRUE(until([&] { return !got("4sinh1#me#").empty(); }));
    EXPECT_TRUE(active("Cekam"));
    EXPECT_TRUE(active("VrP3"));
    EXPECT_EQ(text("VrPTxt3"), "1.00");
    ASSERT_TRUE(until([&] { return !got("4pov#me#").empty(); }));
    EXPECT_EQ(got("4pov#me#"), "4pov#me#3|1.00");
    // Answers out of range, a time that does not parse: dropped, the wait goes on.
    for (const char* los : {"5|0.50", "-1|0.50", "3|0,50", "3|abc", "3"}) say("4pov", los);
    ASSERT_TRUE(until([&] { return inbox() >= 11; }));
    settle();
    EXPECT_TRUE(active("Cekam"));
    EXPECT_EQ(minePitalo(), 0);
    // The opponent's right answer came later: only this phone scores.
    say("4pov", "3|2.37");
    ASSERT_TRUE(until([&] { return !active("Cekam"); }));
    EXPECT_EQ(plays(Zvuk::kWin), 1);
    EXPECT_EQ(mine(), 26);
    EXPECT_EQ(minePitalo(), 6);
    EXPECT_EQ(text("VrTxt3"), "2.37");
    EXPECT_EQ(driver.state("Button_odgovor3")->active, true);
    EXPECT_EQ(engine::find("Button_odgovor3")->image().sprite, Pitalo_multi::kDugmeDupli);
    ASSERT_TRUE(until([&] { return !got("4po#me#").empty(); }));
    EXPECT_EQ(got("4po#me#"), "4po#me#26|6|3");
    // Totals the opponent's answer could not have given are dropped: it was slower, so it earned 0.
    say("4po", "36|6|3");
    say("4po", "30|0|2");
    say("4po", "30|x|3");
    ASSERT_TRUE(until([&] { return inbox() >= 15; }));
    settle();
    EXPECT_FALSE(active("SledecaIgra"));
    EXPECT_EQ(theirs(), 30);
    // A total that disagrees with this phone's record is logged; the record plus the points earned
    // stands, so both phones keep the same totals.
    say("4po", "999|0|3");
    ASSERT_TRUE(until([&] { return active("SledecaIgra"); }));
    EXPECT_EQ(theirs(), 30);
    EXPECT_EQ(theirsPitalo(), 0);
    EXPECT_EQ(text("Igrac1_Poeni"), "30");
    EXPECT_EQ(text("Igrac2_Poeni"), "26");
    EXPECT_EQ(text("SledecaIgraTxt"), "Sledeće pitanje...");
}

TEST_F(ScriptedQuiz, PlayerOneSendsItsDrawAndATieInWholeHundredthsScoresBothWhileATimeOutCostsNothing) {
    begin(true);
    ASSERT_TRUE(until([&] { return !got("4sinh1#me#").empty(); }));
    const std::string broj = std::to_string(game()->broj_pitanja);
    EXPECT_EQ(got("4pit1-1#me#"), "4pit1-1#me#" + std::to_string(game()->tacan) + "|" + broj + "|" +
                                      game()->odgovor[1] + "|" + game()->odgovor[2]);
    EXPECT_EQ(got("4pit1-2#me#"), "4pit1-2#me#" + game()->odgovor[3] + "|" + game()->odgovor[4]);
    EXPECT_FALSE(game()->vrijeme_akt);
    EXPECT_FALSE(interactable("Button_odgovor1"));
    say("4sinh1", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    EXPECT_EQ(text("Pitanje"), "Pitanje " + broj + "?");
    const int R = rightButton();
    ASSERT_EQ(R, game()->tacan);
    // 3.41 s on both phones: a tie, so both score.
    for (int i = 0; i < 102; ++i) driver.frames(1);
    ASSERT_EQ(driver.click("Button_odgovor" + std::to_string(R)), std::nullopt);
    ASSERT_TRUE(until([&] { return !got("4pov#me#").empty(); }));
    const std::string mojeVrijeme = got("4pov#me#").substr(std::string("4pov#me#").size() + 2);
    EXPECT_EQ(mojeVrijeme, "3.40");
    say("4pov", std::to_string(R) + "|" + mojeVrijeme);
    ASSERT_TRUE(until([&] { return !got("4po#me#").empty(); }));
    EXPECT_EQ(plays(Zvuk::kWin), 1);
    EXPECT_EQ(got("4po#me#"), "4po#me#26|6|" + std::to_string(R));
    say("4po", "36|6|" + std::to_string(R));
    ASSERT_TRUE(until([&] { return active("SledecaIgra"); }));
    EXPECT_EQ(theirs(), 36);
    EXPECT_EQ(theirsPitalo(), 6);
    EXPECT_EQ(text("Igrac1_Poeni"), "26");
    EXPECT_EQ(text("Igrac2_Poeni"), "36");

    // Question 2: the 2-1-0 pause, then the next draw; this phone lets the clock run out and the
    // opponent answers wrong.
    ASSERT_TRUE(until([&] { return !got("4sinh2#me#").empty(); }, std::chrono::seconds(8)));
    EXPECT_EQ(text("RB_Pitanja"), "Pitanje: 2 / 10");
    EXPECT_NE(std::to_string(game()->broj_pitanja), broj);
    say("4sinh2", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    const int R2 = rightButton();
    const int wrong = R2 == 1 ? 2 : 1;
    ASSERT_TRUE(until([&] { return !got("4pov#me#", 2).empty(); }, std::chrono::seconds(15)));
    EXPECT_EQ(got("4pov#me#", 2), "4pov#me#0|11.00");
    say("4pov", std::to_string(wrong) + "|4.00");
    ASSERT_TRUE(until([&] { return !got("4po#me#", 2).empty(); }));
    EXPECT_EQ(got("4po#me#", 2), "4po#me#26|6|0");
    EXPECT_EQ(plays(Zvuk::kLose), 0);
    EXPECT_EQ(driver.color("Button_odgovor" + std::to_string(R2))->g, 255);
    // Minus 3 for the wrong answer is the only step that fits.
    say("4po", "39|9|" + std::to_string(wrong));
    say("4po", "33|3|" + std::to_string(wrong));
    ASSERT_TRUE(until([&] { return active("SledecaIgra"); }));
    EXPECT_EQ(theirsPitalo(), 3);
    EXPECT_EQ(theirs(), 33);
}

TEST_F(ScriptedQuiz, AloneAfterTheOpponentLeftPlayerTwoDrawsItsOwnQuestionsToTheEndAndSavesThem) {
    platform::settings().setString(pitalo::kMemorija, "0|0");
    begin(false);
    say("4pit1-1", "1|7|tacno|netacno a");
    ASSERT_TRUE(until([&] { return inbox() >= 1; }));
    // The opponent leaves with half a question sent.
    opp->client.send("IZ#opp#0");
    ASSERT_TRUE(until([&] { return active("Izasao"); }));
    EXPECT_EQ(engine::timeScale(), 0);
    ASSERT_EQ(driver.click("IzasaoBtn"), std::nullopt);
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    // This phone asks a whole question of its own instead of half of one.
    EXPECT_EQ(text("Pitanje"), "Pitanje " + std::to_string(game()->broj_pitanja) + "?");
    for (int n = 1; n <= 4; ++n) EXPECT_NE(text("Text" + std::to_string(n)), "") << n;
    for (int q = 1; q <= 10; ++q) {
        ASSERT_TRUE(until([&] { return game()->vrijeme_akt && interactable("Button_odgovor1"); }));
        ASSERT_EQ(text("RB_Pitanja"), "Pitanje: " + std::to_string(q) + " / 10");
        ASSERT_EQ(driver.click("Button_odgovor" + std::to_string(rightButton())), std::nullopt);
        ASSERT_TRUE(until([&] { return active("SledecaIgra"); }));
    }
    EXPECT_EQ(minePitalo(), 60);
    EXPECT_EQ(theirs(), 30);
    ASSERT_TRUE(until([&] { return !scenesLoaded.empty(); }, std::chrono::seconds(15)));
    EXPECT_EQ(scenesLoaded.back(), "Parovi_multi");
    const std::string memorija = platform::settings().getString(pitalo::kMemorija);
    EXPECT_EQ(std::count(memorija.begin(), memorija.end(), '|'), 11) << memorija;
}

TEST_F(ScriptedQuiz, LeavingThroughTheExitDialogKeepsTheQuestionReceived) {
    platform::settings().setString(pitalo::kMemorija, "0|0");
    begin(false);
    say("4pit1-1", "1|12|tacno|netacno a");
    say("4pit1-2", "netacno b|netacno c");
    ASSERT_TRUE(until([&] { return text("Pitanje") == "Pitanje 12?"; }));
    driver.back();
    driver.frames(1);
    ASSERT_TRUE(active("Izlazak"));
    ASSERT_EQ(driver.click("IzlazakDA"), std::nullopt);
    EXPECT_EQ(platform::settings().getString(pitalo::kMemorija), "0|0|12");
    ASSERT_TRUE(until([&] { return opp->hasPrefix("IZ#me"); }));
}

TEST_F(ScriptedQuiz, PlayerTwoDropsAQuestionWithAFieldTooManyAndAHandshakeWithAnyOtherPayload) {
    begin(false);
    say("4pit1-1", "3|7|netacno a|netacno b|tacno");
    say("4pit1-1", "3|7|netacno a|netacno b");
    say("4pit1-2", "tacno|netacno c|netacno d");
    ASSERT_TRUE(until([&] { return inbox() >= 3; }));
    settle();
    EXPECT_EQ(text("Pitanje"), "") << "a question shown with half its answers";
    say("4pit1-2", "tacno|netacno c");
    ASSERT_TRUE(until([&] { return text("Pitanje") == "Pitanje 7?"; }));
    EXPECT_EQ(text("Text2"), "netacno b");
    for (const char* los : {"1", "", "0|0"}) {
        SCOPED_TRACE(los);
        say("4sinh1", los);
        settle();
        EXPECT_FALSE(game()->vrijeme_akt);
        EXPECT_TRUE(got("4sinh1#me#").empty());
    }
    say("4sinh1", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    EXPECT_EQ(text("Text3"), "tacno");
    ASSERT_TRUE(until([&] { return !got("4sinh1#me#").empty(); }));
}

}  // namespace
