// The associations match against a scripted opponent over a real kviz-relay: the board transfer
// and the turns in both roles, the points both players earn on this phone from the moves it
// applies, and what malformed or out-of-range moves do (nothing).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "games/associations/AsocijacijeBanka.hpp"
#include "games/associations/AsocijacijeScene.hpp"
#include "games/associations/Asocijacije_multi.hpp"
#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "platform/ads/ads.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/scene.hpp"
#include "platform/settings/settings_store.hpp"
#include "state/Main_menu.hpp"
#include "tests/games/associations/asocijacije_fixture.hpp"
#include "tests/net/match_fixture.hpp"
#include "tests/support/table_rows.hpp"
#include "util/SifrovaniBroj.hpp"
#include "util/Sifrovanje.hpp"

namespace {

using namespace std::chrono_literals;

// The board player 1 sends, field by field as the bank holds it (kRed1).
const char* const kDijelovi[] = {"17|PIJESAK", "SUNCOBRAN|LEŽALJKA|PEŠKIR|PLAŽA|JEDRO",
                                 "KORMILO|SIDRO|PALUBA|BROD|SO", "KRISTAL|SLANO|ZAČIN|SOL|SURFER",
                                 "PJENA|PLIMA|OSEKA|TALAS,VAL|MORE"};

class ScriptedMatch : public nettest::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        engine::setAssetOverride(asocijacije::kAsset,
                                 sifrovanje::EncryptString(std::string(asoctest::kRed1) + "\n"));
        RegistrujAsocijacije();
        recordScene("Rezultat_multi");
        platform::setAds(nullptr);
        platform::ads().script().interstitial = platform::AdOutcome::Fail;
    }
    void TearDown() override {
        engine::setAssetOverride(asocijacije::kAsset, std::nullopt);
        MatchTest::TearDown();
        platform::setAds(nullptr);
    }
    void begin(bool first) {
        opp = &startGame("Asocijacije_multi", first, 50, 60);
        ASSERT_NE(game(), nullptr);
    }
    void say(const std::string& header, const std::string& payload) { opp->say(header, payload); }
    void sendBoard() {
        for (int d = 1; d <= 5; ++d) say("6p" + std::to_string(d), kDijelovi[d - 1]);
        say("6sinh", "0");
    }
    static Asocijacije_multi* game() { return controller<Asocijacije_multi>(); }
    static std::string polje(int k) { return "Button_" + std::to_string(k); }
    // The distinct messages of this phone the opponent got with that prefix, stamps cut off
    // (the send queue sends a message again until the relay acknowledges it).
    std::vector<std::string> sent(const std::string& prefix) const {
        std::set<std::string> seen;
        std::vector<std::string> out;
        for (const auto& g : opp->got) {
            if (g.rfind(prefix, 0) != 0 || !seen.insert(g).second) continue;
            const auto stampAt = g.rfind("#V-");
            out.push_back(stampAt == std::string::npos ? g : g.substr(0, stampAt));
        }
        return out;
    }
    int acks() const { return static_cast<int>(sent("6pr0#me#").size()); }
    void answer(int k, const std::string& typed) {
        ASSERT_EQ(driver.click(polje(k)), std::nullopt);
        for (int n : asoctest::TipkeZa(typed))
            ASSERT_EQ(driver.click("Tipka_" + std::to_string(n)), std::nullopt);
        ASSERT_EQ(driver.click("Tipka_34"), std::nullopt);
    }
    // Game time passes while the opponent's phone keeps saying it is there.
    void wait(double s) {
        for (; s > 0; s -= 1) {
            opp->client.send("Tu#opp#0");
            driver.seconds(std::min(s, 1.0));
            opp->pump();
        }
    }
    int mine() const { return SifrovaniBroj::Procitaj(Multiplayer::igrac.Poeni); }
    int theirs() const { return SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_Poeni); }

    nettest::Opponent* opp = nullptr;
};

TEST_F(ScriptedMatch, PlayerTwoReplaysTheOpponentsTurnsPlaysItsOwnAndDropsEveryMoveOutOfRange) {
    begin(false);
    // Board messages with a bad number or a field too many or too few are dropped.
    say("6p1", "x|PIJESAK");
    say("6p1", "17|PIJESAK|VIŠAK");
    say("6p3", "KORMILO|SIDRO|PALUBA|BROD");
    ASSERT_TRUE(until([] { return Multiplayer::poruke.size() >= 3; }));
    frames(3);
    EXPECT_TRUE(active("Pozadina"));
    sendBoard();
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    EXPECT_FALSE(active("Pozadina"));
    EXPECT_EQ(game()->broj_asocijacije, 17);
    EXPECT_EQ(game()->dugme[20].Rjesenje(), "TALAS,VAL");
    EXPECT_EQ(platform::settings().getString(asocijacije::kMemorija, ""), "0|0|17");
    ASSERT_TRUE(until([&] { return !sent("6sinh#me#").empty(); }));
    // Round 1 opens with player 1 on turn: this phone waits.
    EXPECT_TRUE(active("Cekam"));
    EXPECT_TRUE(active("Igrac1_Akt"));
    EXPECT_FALSE(active("Igrac2_Akt"));
    EXPECT_EQ(text("Igrac1_Poeni"), "60");

    // Out of range or malformed: dropped before any index is used, and never acknowledged.
    for (const char* k : {"5", "0", "22", "-1", "x", "", "99999999999"}) say("6t0", k);
    say("6rj0", "21|MORE|0");    // the final before any column is solved
    say("6rj0", "15|SOL|0");     // a column with no open clue
    say("6rj0", "7|KORMILO|0");  // a clue is not answered
    say("6rj0", "5|PLAŽA");      // a field short
    say("6dalj0", "4");          // more unsuccessful turns than a round can have
    say("6t0", "3");
    ASSERT_TRUE(until([&] { return text(polje(3)) == "LEŽALJKA"; }));
    ASSERT_TRUE(until([&] { return acks() == 1; }));
    say("6rj0", "5|PLAŽA|9");
    say("6rj0", "5|PLAZA|0");  // one edit off: right
    ASSERT_TRUE(until([&] { return theirs() == 64; }));
    EXPECT_EQ(text("Igrac1_Poeni"), "64");
    EXPECT_EQ(mine(), 50);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_poenAsocijacije), 4);
    EXPECT_EQ(*driver.color(polje(1) + "_pozadina"), engine::colorf(1, 0, 0, 1));
    EXPECT_EQ(text(polje(5)), "PLAŽA");
    // A solved column is not solved again.
    say("6rj0", "5|PLAŽA|0");
    // A wrong final: after 1 s this phone's turn begins.
    say("6rj0", "21|XYZ|0");
    ASSERT_TRUE(until([&] { return !active("Cekam"); }));
    EXPECT_EQ(theirs(), 64);
    EXPECT_EQ(acks(), 3);
    EXPECT_TRUE(active("Igrac2_Akt"));
    EXPECT_EQ(text(polje(21)), "? ? ?");
    EXPECT_FALSE(interactable("Button_Dalje"));
    EXPECT_FALSE(interactable(polje(10)));

    // The own turn: one clue, acknowledged, then the column and the final.
    ASSERT_EQ(driver.click(polje(8)), std::nullopt);
    EXPECT_TRUE(active("Iskljuci"));
    EXPECT_FALSE(game()->vrijeme_akt);
    ASSERT_TRUE(until([&] { return !sent("6t0#me#").empty(); }));
    EXPECT_EQ(sent("6t0#me#"), std::vector<std::string>{"6t0#me#8"});
    // A second clue in the same turn is held back.
    game()->dugme_click(9);
    say("6pr0", "0");
    ASSERT_TRUE(until([&] { return interactable("Button_Dalje"); }));
    EXPECT_TRUE(game()->vrijeme_akt);
    EXPECT_TRUE(interactable(polje(10)));
    EXPECT_TRUE(interactable(polje(21)));
    EXPECT_EQ(text(polje(9)), "B4");
    answer(10, "BROD");
    ASSERT_TRUE(until([&] { return sent("6rj0#me#").size() == 1; }));
    EXPECT_EQ(sent("6rj0#me#")[0], "6rj0#me#10|BROD|0");
    say("6pr0", "0");
    ASSERT_TRUE(until([&] { return mine() == 54; }));
    EXPECT_EQ(text("Igrac2_Poeni"), "54");
    EXPECT_TRUE(interactable("Button_Dalje"));
    EXPECT_FALSE(active("Cekam"));
    // The final: 5, the 8 closed clues of C and D, 1 for each unsolved column.
    answer(21, "MORE");
    ASSERT_TRUE(until([&] { return sent("6rj0#me#").size() == 2; }));
    say("6pr0", "0");
    ASSERT_TRUE(until([&] { return mine() == 54 + 15; }));
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.poenAsocijacije), 19);
    EXPECT_TRUE(active("SledecaIgra"));
    for (int k = 1; k <= 21; ++k)
        EXPECT_EQ(*driver.color(polje(k) + "_pozadina"), asocijacije::Zelena()) << k;
    EXPECT_EQ(text(polje(20)), "TALAS");

    // Round 2 on the same board again; this phone begins, and a time-out opens A1 and passes.
    wait(7.1);
    EXPECT_TRUE(active("Pozadina"));
    EXPECT_EQ(text(polje(1)), "A1");
    sendBoard();
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt && !active("Pozadina"); }));
    EXPECT_TRUE(active("Igrac2_Akt"));
    EXPECT_FALSE(active("Cekam"));
    wait(26.1);
    ASSERT_TRUE(until([&] { return sent("6t0#me#").size() == 2; }));
    EXPECT_EQ(sent("6t0#me#")[1], "6t0#me#1");
    say("6pr0", "0");
    ASSERT_TRUE(until([&] { return !sent("6dalj0#me#").empty(); }));
    EXPECT_EQ(sent("6dalj0#me#")[0], "6dalj0#me#0");
    say("6pr0", "0");
    ASSERT_TRUE(until([&] { return active("Cekam"); }));
    // The opponent opens A2, solves A with two closed clues and then the final.
    say("6t0", "2");
    say("6rj0", "5|PLAŽA|0");
    say("6rj0", "21|MORE|0");
    ASSERT_TRUE(until([&] { return theirs() == 64 + 3 + 20; }));
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_poenAsocijacije), 27);
    // The match ends: no ad, the result screen after 7 s.
    ASSERT_TRUE(until([&] { return game()->IgraJeZavrsena; }));
    wait(6);
    EXPECT_TRUE(scenesLoaded.empty());
    ASSERT_TRUE(until([&] { return !scenesLoaded.empty(); }));
    EXPECT_EQ(scenesLoaded.back(), "Rezultat_multi");
    EXPECT_EQ(mine(), 69);
    EXPECT_EQ(theirs(), 87);
}

TEST_F(ScriptedMatch, AHandshakeOrAcknowledgementOtherThanZeroIsDroppedAndTheWaitGoesOn) {
    begin(true);
    ASSERT_TRUE(until([&] { return sent("6sinh#me#").size() == 1; }));
    const auto* g = game();
    // Said and waited for until the room poll has put them in the inbox.
    const auto sayAll = [&](const char* header, std::initializer_list<const char*> payloads) {
        const std::size_t before = Multiplayer::poruke.size();
        for (const char* p : payloads) say(header, p);
        ASSERT_TRUE(until([&] { return Multiplayer::poruke.size() >= before + payloads.size(); }));
        frames(3);
    };
    sayAll("6sinh", {"1", "", "00"});
    EXPECT_TRUE(active("Pozadina"));
    EXPECT_FALSE(g->vrijeme_akt);
    say("6sinh", "0");
    ASSERT_TRUE(until([&] { return g->vrijeme_akt; }));
    ASSERT_EQ(driver.click(polje(11)), std::nullopt);
    ASSERT_TRUE(until([&] { return !sent("6t0#me#").empty(); }));
    sayAll("6pr0", {"x", "0|0"});
    EXPECT_FALSE(interactable("Button_Dalje"));
    EXPECT_FALSE(g->vrijeme_akt);
    say("6pr0", "0");
    ASSERT_TRUE(until([&] { return interactable("Button_Dalje"); }));
}

TEST_F(ScriptedMatch, PlayerOneSendsItsDrawThenOpensAClueAndPasses) {
    begin(true);
    ASSERT_TRUE(until([&] { return sent("6sinh#me#").size() == 1; }));
    const auto* g = game();
    const auto field = [&](int k) { return g->dugme[static_cast<std::size_t>(k)].Rjesenje(); };
    EXPECT_EQ(sent("6p1#me#"), std::vector<std::string>{"6p1#me#1|" + field(1)});
    EXPECT_EQ(sent("6p2#me#"), std::vector<std::string>{"6p2#me#" + field(2) + "|" + field(3) + "|" +
                                                        field(4) + "|" + field(5) + "|" + field(6)});
    EXPECT_EQ(sent("6p5#me#"), std::vector<std::string>{"6p5#me#" + field(17) + "|" + field(18) + "|" +
                                                        field(19) + "|" + field(20) + "|MORE"});
    EXPECT_TRUE(active("Pozadina"));
    EXPECT_FALSE(g->vrijeme_akt);
    say("6sinh", "0");
    ASSERT_TRUE(until([&] { return g->vrijeme_akt; }));
    EXPECT_FALSE(active("Cekam"));
    EXPECT_FALSE(interactable("Button_Dalje"));
    ASSERT_EQ(driver.click(polje(11)), std::nullopt);
    say("6pr0", "0");
    ASSERT_TRUE(until([&] { return interactable("Button_Dalje"); }));
    ASSERT_EQ(driver.click("Button_Dalje"), std::nullopt);
    EXPECT_TRUE(active("IskljuciSve"));
    ASSERT_TRUE(until([&] { return !sent("6dalj0#me#").empty(); }));
    EXPECT_EQ(sent("6dalj0#me#")[0], "6dalj0#me#0");
    say("6pr0", "0");
    ASSERT_TRUE(until([&] { return active("Cekam"); }));
    EXPECT_FALSE(active("IskljuciSve"));
    EXPECT_TRUE(active("Igrac2_Akt"));
    EXPECT_NEAR(g->vrijeme, 26, 0.5);
}

struct TvrdnjaProtivnika {
    const char* opis;
    bool sveOtvoreno;  // every clue open before the opponent's move
    const char* zaglavlje;
    const char* sadrzaj;
    int korak;  // this phone's count after the move
};
void PrintTo(const TvrdnjaProtivnika& c, std::ostream* os) {
    *os << c.opis;
}
using ClaimedCount = test_support::WithRow<ScriptedMatch, TvrdnjaProtivnika>;

TEST_P(ClaimedCount, ThisPhoneCountsTheUnsuccessfulTurnsItselfWhateverTheOpponentClaims) {
    const TvrdnjaProtivnika& c = GetParam();
    std::vector<std::string> upozorenja;
    const auto stari = engine::setLogSink([&](engine::LogLevel l, const std::string& m) {
        if (l == engine::LogLevel::Warning) upozorenja.push_back(m);
    });
    begin(false);
    sendBoard();
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt && active("Cekam"); }));
    say("6t0", "1");
    ASSERT_TRUE(until([&] { return acks() == 1; }));
    if (c.sveOtvoreno) {
        for (int k = 1; k <= 19; ++k)
            if (asocijacije::JeTrag(k)) game()->dugme[static_cast<std::size_t>(k)].Otvoreno(true);
    }
    say(c.zaglavlje, c.sadrzaj);
    // The move is applied: the turn comes to this phone and the round goes on.
    ASSERT_TRUE(until([&] { return !active("Cekam"); }, 5s));
    frames(3);
    EXPECT_TRUE(active("Igrac2_Akt"));
    EXPECT_FALSE(active("SledecaIgra"));
    EXPECT_EQ(game()->krug, 1);
    EXPECT_EQ(game()->korak, c.korak);
    EXPECT_TRUE(std::any_of(upozorenja.begin(), upozorenja.end(), [](const std::string& m) {
        return m.find("count of unsuccessful turns") != std::string::npos;
    }));
    engine::setLogSink(stari);
}

// A claim of 3 on the first turn ended the round with almost every field closed; a peer that always
// claims 0 would keep a round with every clue open going for ever.
INSTANTIATE_TEST_SUITE_P(
    Claims, ClaimedCount,
    ::testing::Values(TvrdnjaProtivnika{"a pass claiming three on the first turn", false, "6dalj0", "3", 0},
                      TvrdnjaProtivnika{"a wrong answer claiming three on the first turn", false, "6rj0",
                                        "5|XYZ|3", 0},
                      TvrdnjaProtivnika{"a pass claiming none with every clue open", true, "6dalj0", "0", 1}),
    test_support::RowName());

TEST_F(ScriptedMatch, AloneTheOpponentOpensAClueAndPassesEachTurnUntilThreeOwnPassesEndTheRound) {
    begin(true);
    say("6sinh", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    // The opponent leaves; the player goes on alone.
    say("IZ", "0");
    ASSERT_TRUE(until([&] { return active("Izasao"); }));
    ASSERT_EQ(driver.click("IzasaoBtn"), std::nullopt);
    // Each own time-out opens a clue and passes; each simulated turn opens one and passes.
    int krug = 0;
    while (game() && game()->krug == 1 && krug++ < 20) {
        driver.seconds(27);
    }
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->krug, 2);
    EXPECT_EQ(mine(), 50);
    EXPECT_EQ(theirs(), 60);
    // 8 cycles to open the 16 clues, then 3 own passes with all open (simulated passes count none).
    EXPECT_EQ(krug, 11);
}

TEST_F(ScriptedMatch, PlayerTwoAloneBeforeTheBoardCamePlaysABoardOfItsOwnDraw) {
    begin(false);
    // Only the first part of the board came before the opponent left.
    say("6p1", kDijelovi[0]);
    say("IZ", "0");
    ASSERT_TRUE(until([&] { return active("Izasao"); }));
    EXPECT_TRUE(active("Pozadina"));
    ASSERT_EQ(driver.click("IzasaoBtn"), std::nullopt);
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    EXPECT_FALSE(active("Pozadina"));
    // The part that came was applied; the rest of the board is this phone's own draw of the bank's
    // only line, so every field has its content.
    EXPECT_EQ(game()->broj_asocijacije, 1);
    for (int k = 1; k <= 21; ++k)
        EXPECT_FALSE(game()->dugme[static_cast<std::size_t>(k)].Rjesenje().empty()) << k;
    EXPECT_EQ(game()->dugme[21].Rjesenje(), "MORE");
    EXPECT_EQ(platform::settings().getString(asocijacije::kMemorija, ""), "0|0|17|1");
    // Player 1 (simulated) begins: one clue, a pass, then this phone's turn.
    ASSERT_TRUE(until([&] { return !active("Cekam"); }));
    EXPECT_TRUE(game()->dugme[1].Otvoreno());
    EXPECT_TRUE(active("Igrac2_Akt"));
}

}  // namespace
