// The letters match against a scripted opponent over a real kviz-relay: the round messages in
// both roles, the scoring rules as a table, and what a malformed, foreign or late message does.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "games/letters/RijecnikTvorke.hpp"
#include "games/letters/TvorkaScene.hpp"
#include "games/letters/Tvorka_multi.hpp"
#include "hub/Main_menu.hpp"
#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "net/Pomocnici.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/scene.hpp"
#include "platform/http/scripted_http_client.hpp"
#include "tests/net/match_fixture.hpp"
#include "tests/support/engine_reset.hpp"
#include "tests/support/table_rows.hpp"
#include "util/SifrovaniBroj.hpp"
#include "util/Sifrovanje.hpp"

namespace {

using namespace std::chrono_literals;

const char* kLista = "kosavnica\nkosa\nnica\nkosavni\nljubav\nyyyyyyyyy\nzzzzzzzzz\n";
const char* kSlova = "KOSAVNICA|K|O|S|A|V|N|I|C|A|B|D|E";

TEST(LettersScoring, BothWordsWithTheLengthBonusAndTheBetterWordBonus) {
    const struct {
        const char* opis;
        std::string r1;
        bool t1;
        std::string r2;
        bool t2;
        int racunar, runda;
        int kod, p1, p2;
    } slucajevi[] = {
        {"tie in round 1 goes to player 1", "KOSAVN", true, "NICAKO", true, 9, 1, 1, 11, 6},
        {"tie in round 2 goes to player 2", "KOSAVN", true, "NICAKO", true, 9, 2, 2, 6, 11},
        {"the computer's word against seven letters", "KOSAVNICA", true, "KOSAVNI", true, 9, 1, 1, 19, 7},
        {"a digraph tile is one letter", "NjIVA", true, "KOSA", true, 4, 1, 1, 14, 9},
        {"a long word not in the list scores nothing", "KOSAVNICAB", false, "KOSA", true, 9, 1, 2, 0, 9},
        {"both invalid or blank", " ", false, " ", false, 9, 1, 0, 0, 0},
        {"both invalid in round 2", "ABCDEFGHIJ", false, "", false, 9, 2, 0, 0, 0},
        {"twelve letters against nine", "ABCDEFGHIJKL", true, "KOSA", true, 9, 2, 1, 22, 4},
        {"longer than the computer's word but not better", "KOSAVNICA", true, "ABCDEFGHIJKL", true, 9, 1, 2,
         14, 22},
    };
    for (const auto& s : slucajevi) {
        const auto b = Tvorka_multi::Boduj(s.r1, s.t1, s.r2, s.t2, s.racunar, s.runda);
        EXPECT_EQ(b.kod, s.kod) << s.opis;
        EXPECT_EQ(b.p1, s.p1) << s.opis;
        EXPECT_EQ(b.p2, s.p2) << s.opis;
    }
}

class ScriptedMatch : public nettest::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        engine::setAssetOverride(tvorka::kAsset, sifrovanje::EncryptString(kLista));
        RegistrujTvorku();
        recordScene("Racunko_multi");
        auto h = std::make_unique<platform::ScriptedHttpClient>();
        http = h.get();
        platform::setHttp(std::move(h));
        Main_menu::bazaRijec = sifrovanje::EncryptString(kNepoznate);
        Main_menu::bazaPrepoznataRijec = sifrovanje::EncryptString(kPrihvacene);
    }
    std::vector<std::string> gets(const std::string& part) const {
        std::vector<std::string> out;
        for (const auto& r : http->requests())
            if (r.url.find(part) != std::string::npos) out.push_back(r.url);
        return out;
    }
    static constexpr const char* kNepoznate = "http://127.0.0.1:9/rijeci/nepoznate/";
    static constexpr const char* kPrihvacene = "http://127.0.0.1:9/rijeci/prihvacene/";
    platform::ScriptedHttpClient* http = nullptr;
    void TearDown() override {
        engine::setAssetOverride(tvorka::kAsset, std::nullopt);
        MatchTest::TearDown();
        platform::setHttp(nullptr);
    }
    void begin(bool first) {
        opp = &startGame("Tvorka_multi", first, 0, 0);
        ASSERT_NE(game(), nullptr);
    }
    void say(const std::string& header, const std::string& payload) { opp->say(header, payload); }
    static Tvorka_multi* game() { return controller<Tvorka_multi>(); }
    void type(const std::vector<std::string>& tiles) {
        for (const auto& t : tiles) {
            bool done = false;
            for (int n = 1; n <= 12 && !done; ++n) {
                const std::string b = "Slovo" + std::to_string(n) + "_Button";
                auto s = driver.state(b);
                if (text("Slovo" + std::to_string(n) + "_Text") != t || !s || !s->interactable) continue;
                ASSERT_EQ(driver.click(b), std::nullopt);
                done = true;
            }
            ASSERT_TRUE(done) << "no free tile " << t;
        }
    }
    std::string got(const std::string& prefix) const { return opp->nth(prefix); }

    // The cover's rule for one side: finish, delete and the tiles answer only while a round is in
    // play, and a round is finished once.
    void boardLockedUntilTheRoundStarts(bool first) {
        begin(first);
        frames(5);
        ASSERT_TRUE(active("Pozadina"));
        for (const char* b : {"Zavrsi_Button", "Brisi_Button", "Slovo1_Button", "Slovo12_Button"})
            EXPECT_FALSE(test_support::interactable(b)) << b;
        EXPECT_NE(driver.click("Zavrsi_Button"), std::nullopt);
        game()->dugme_zavrsi(true);  // the clock cannot finish a round that has not begun either
        if (!first) say("1slova", kSlova);
        say("1sinh", "0");
        ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
        EXPECT_TRUE(test_support::interactable("Zavrsi_Button"));
        EXPECT_TRUE(test_support::interactable("Slovo1_Button"));
        EXPECT_GT(game()->vrijeme, 60.0f);
        ASSERT_EQ(driver.click("Zavrsi_Button"), std::nullopt);
        game()->dugme_zavrsi(true);
        ASSERT_TRUE(until([&] { return opp->hasPrefix("1rez#me#"); }));
        until([] { return false; }, 300ms);  // anything a second finish would have sent
        // One finish: one send (re-sends of it carry the same stamp).
        std::set<std::string> rez;
        for (const auto& g : opp->got)
            if (g.rfind("1rez#me#", 0) == 0) rez.insert(g);
        EXPECT_EQ(rez.size(), 1u);
        // Round 2 waits under the cover with the board locked again.
        say("1rez", "KOSA");
        if (!first) say("1poeni", "1|9|0|9|0");
        ASSERT_TRUE(until([&] { return !active("Cekam"); }));
        driver.seconds(7.1);
        EXPECT_TRUE(active("Pozadina"));
        EXPECT_FALSE(test_support::interactable("Zavrsi_Button"));
        EXPECT_FALSE(game()->vrijeme_akt);
    }

    bool nextGameLoaded() const {
        return std::find(scenesLoaded.begin(), scenesLoaded.end(), "Racunko_multi") != scenesLoaded.end();
    }

    nettest::Opponent* opp = nullptr;
};

TEST_F(ScriptedMatch, PlayerTwoDropsMalformedMessagesAndMovesOnSevenSecondsAfterRoundTwo) {
    begin(false);
    // Letters with a field too few, then with a tile that is no tile, then good ones.
    say("1slova", "KOSAVNICA|K|O|S|A|V|N|I|C|A|B|D");
    say("1slova", "KOSAVNICA|K|O|S|A|V|N|I|C|A|B|D|Q");
    ASSERT_TRUE(until([] { return Multiplayer::poruke.size() >= 2; }));
    frames(3);
    EXPECT_TRUE(active("Pozadina"));
    say("1slova", kSlova);
    say("1sinh", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    EXPECT_FALSE(active("Pozadina"));
    ASSERT_TRUE(until([&] { return !got("1sinh#me#").empty(); }));
    EXPECT_EQ(got("1sinh#me#"), "1sinh#me#0");
    EXPECT_EQ(text("Slovo12_Text"), "E");
    EXPECT_EQ(game()->izabrana_rijec, "KOSAVNICA");
    // Player 1 (the opponent) on the left, this player's own avatar on the right.
    EXPECT_EQ(engine::find("Igrac1_Slika")->image().sprite, pomocnici::Avatar(4).sprite);
    EXPECT_EQ(engine::find("Igrac2_Slika")->image().sprite, pomocnici::Avatar(2).sprite);

    type({"K", "O", "S", "A"});
    ASSERT_EQ(driver.click("Zavrsi_Button"), std::nullopt);
    EXPECT_TRUE(active("Cekam"));
    // The rest of the own time runs down dimmed while the opponent plays on.
    EXPECT_LT(driver.color("Vrijeme_Text")->a, 128);
    ASSERT_TRUE(until([&] { return !got("1rez#me#").empty(); }));
    EXPECT_EQ(got("1rez#me#"), "1rez#me#KOSA");
    say("1rez", "KOSAVNICA");
    ASSERT_TRUE(until([&] { return !active("Cekam"); }));
    EXPECT_EQ(driver.color("Vrijeme_Text")->a, 255);
    EXPECT_EQ(text("Suparnik_rijec"), "KOSAVNICA");
    EXPECT_EQ(text("Nasa_rijec"), "KOSAVNICA");
    // Player 2 scores nothing himself: the totals wait for player 1's message, and one with a
    // field that is not a number is dropped.
    say("1poeni", "1|19|x|19|4");
    frames(20);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Poeni), 0);
    EXPECT_FALSE(active("SuparnikPogodjen"));
    say("1poeni", "1|19|4|19|4");
    ASSERT_TRUE(until([&] { return text("Igrac1_Poeni") == "19"; }));
    EXPECT_EQ(text("Igrac2_Poeni"), "4");
    EXPECT_TRUE(active("SuparnikPogodjen"));
    EXPECT_FALSE(active("JaPogodjen"));
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Poeni), 4);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_poenTvorka), 19);

    // Round 2 after the 7 s countdown, on player 1's letters; the acknowledgement goes back.
    ASSERT_TRUE(active("SledecaIgra"));
    driver.seconds(7.1);
    EXPECT_TRUE(active("Pozadina"));
    EXPECT_TRUE(active("Igrac2_Akt"));
    say("1slova2", "KOSAVNICA|A|C|I|N|V|A|S|O|K|E|D|B");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    ASSERT_TRUE(until([&] { return !got("1slova2Pr#me#").empty(); }));
    EXPECT_EQ(text("Slovo1_Text"), "A");
    EXPECT_EQ(text("Slova_Text"), "");
    type({"N", "I", "C", "A"});
    ASSERT_EQ(driver.click("Zavrsi_Button"), std::nullopt);
    say("1rez2", "KOSA");
    ASSERT_TRUE(until([&] { return !active("Cekam"); }));
    // The next game comes 7 s after the round, whether player 1's points are there or not;
    // points that come later are not applied.
    driver.seconds(7.1);
    ASSERT_TRUE(until([&] { return nextGameLoaded(); }));
    say("1poeni2", "2|23|13|4|9");
    frames(10);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Poeni), 4);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_Poeni), 19);
}

// A hostile player 1: forged totals far beyond what a round can give, a points message that
// never comes right, a finish before the round has begun. Player 2 plays on and moves on.
TEST_F(ScriptedMatch, PlayerTwoTakesOnlyPointsARoundCanGiveAndNeverWaitsForThemForGood) {
    begin(false);
    say("1slova", kSlova);
    say("1sinh", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    ASSERT_EQ(driver.click("Zavrsi_Button"), std::nullopt);
    say("1rez", "KOSA");
    ASSERT_TRUE(until([&] { return !active("Cekam"); }));
    for (const char* forged : {"1|2147483647|0|2147483647|0", "2|0|2147483647|0|2147483647",
                               "1|23|0|23|0",  // more than one round can give
                               "1|-5|0|0|0", "2|0|10|0|-10"})
        say("1poeni", forged);
    ASSERT_TRUE(until([] { return Multiplayer::poruke.size() >= 8; }));
    frames(3);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Poeni), 0);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_Poeni), 0);
    EXPECT_EQ(text("Igrac1_Poeni"), "0");
    // Round 2 without any good round-1 points, and round 2's own points forged as well.
    driver.seconds(7.1);
    say("1slova2", kSlova);
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt && game()->naRedu == 2; }));
    ASSERT_EQ(driver.click("Zavrsi_Button"), std::nullopt);
    say("1rez2", "NICA");
    ASSERT_TRUE(until([&] { return !active("Cekam"); }));
    say("1poeni2", "2|45|0|0|22");  // two rounds give at most 44
    driver.seconds(7.1);
    ASSERT_TRUE(until([&] { return nextGameLoaded(); }));
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Poeni), 0);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_Poeni), 0);
}

TEST_F(ScriptedMatch, PlayerOnesBoardAnswersNothingUntilTheRoundHasStartedAndARoundFinishesOnce) {
    boardLockedUntilTheRoundStarts(true);
}

TEST_F(ScriptedMatch, PlayerTwosBoardAnswersNothingUntilTheRoundHasStartedAndARoundFinishesOnce) {
    boardLockedUntilTheRoundStarts(false);
}

TEST_F(ScriptedMatch, LettersAndPointsWithMissingOrMalformedFieldsAreDropped) {
    begin(false);
    for (const char* slova : {"", "|||||||||||||", "KOSAVNICA", "|K|O|S|A|V|N|I|C|A|B|D|E",
                              "KOSAVNICA|K|O|S|A|V|N|I|C|A|B|D|", "KOSAVNICA|K|O|S|A|V|N|I|C|A|B|D|EE",
                              "KOSAVNICA|K|O|S|A|V|N|I|C|A|B|D|lj", "KOSAVNICA|K|O|S|A|V|N|I|C|A|B|D|\xC4"})
        say("1slova", slova);
    ASSERT_TRUE(until([] { return Multiplayer::poruke.size() >= 8; }));
    frames(3);
    EXPECT_TRUE(active("Pozadina"));
    EXPECT_EQ(text("Slovo1_Text"), game()->slovo[0]);  // still the own, covered draw
    say("1slova", kSlova);
    say("1sinh", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    EXPECT_EQ(text("Slovo12_Text"), "E");
    ASSERT_EQ(driver.click("Zavrsi_Button"), std::nullopt);
    say("1rez", "KOSA");
    ASSERT_TRUE(until([&] { return !active("Cekam"); }));
    for (const char* poeni :
         {"", "1|19|4|19", "3|19|4|19|4", "1|19|4|19|4x", "1|19||19|4", "a|b|c|d|e", "1|99999999999|4|19|4"})
        say("1poeni", poeni);
    ASSERT_TRUE(until([] { return Multiplayer::poruke.size() >= 18; }));
    frames(3);
    EXPECT_EQ(text("Igrac1_Poeni"), "0");
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_Poeni), 0);
    say("1poeni", "1|9|0|9|0");
    ASSERT_TRUE(until([&] { return text("Igrac1_Poeni") == "9"; }));
}

TEST_F(ScriptedMatch, RoundOnesPointsArrivingDuringRoundTwoAreStillApplied) {
    begin(false);
    say("1slova", kSlova);
    say("1sinh", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    type({"K", "O", "S", "A"});
    ASSERT_EQ(driver.click("Zavrsi_Button"), std::nullopt);
    say("1rez", "NICA");
    ASSERT_TRUE(until([&] { return !active("Cekam"); }));
    driver.seconds(7.1);
    say("1slova2", kSlova);
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt && game()->naRedu == 2; }));
    EXPECT_FALSE(active("JaPogodjen"));
    say("1poeni", "1|9|4|9|4");
    ASSERT_TRUE(until([&] { return text("Igrac1_Poeni") == "9"; }));
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Poeni), 4);
    EXPECT_TRUE(active("SuparnikPogodjen"));
    EXPECT_TRUE(game()->vrijeme_akt);
}

TEST_F(ScriptedMatch, AcceptedWordButtonsOfferWordsThatDifferFromTheComputersAndReportThemAsStored) {
    begin(false);
    say("1slova", "LJUBAV|Lj|U|B|A|V|K|O|S|A|N|I|C");
    say("1sinh", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    type({"Lj", "U", "B", "A", "V"});
    ASSERT_EQ(driver.click("Zavrsi_Button"), std::nullopt);
    say("1rez", "KOSA");
    ASSERT_TRUE(until([&] { return !active("Cekam"); }));
    // The own word is the computer's in another case ("Lj" for "LJ"): no button for it.
    EXPECT_TRUE(active("PrijaviRec3"));
    EXPECT_FALSE(active("PrijaviRec1"));
    EXPECT_TRUE(active("PrijaviRec2"));
    EXPECT_TRUE(gets(kNepoznate).empty());
    ASSERT_EQ(driver.click("PrijaviRec2"), std::nullopt);
    ASSERT_EQ(driver.click("PrijaviRec3"), std::nullopt);
    EXPECT_EQ(gets(kPrihvacene), (std::vector<std::string>{std::string(kPrihvacene) + "KOSA/100",
                                                           std::string(kPrihvacene) + "LJUBAV/100"}));
    EXPECT_TRUE(active("PrijaviRec2"));
    // Round 2's board reset takes them away.
    driver.seconds(7.1);
    EXPECT_FALSE(active("PrijaviRec2"));
    EXPECT_FALSE(active("PrijaviRec3"));
}

TEST_F(ScriptedMatch, BothUnknownWordsOfARoundAreReportedAndScoreNothing) {
    begin(true);
    ASSERT_TRUE(until([&] { return !got("1sinh#me#").empty(); }));
    say("1sinh", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    say("1rez", " ");
    type({"S", "O", "K"});
    ASSERT_EQ(driver.click("Zavrsi_Button"), std::nullopt);
    ASSERT_TRUE(until([&] { return !got("1poeni#me#").empty(); }));
    EXPECT_EQ(got("1poeni#me#"), "1poeni#me#0|0|0|0|0");
    EXPECT_EQ(gets(kNepoznate), (std::vector<std::string>{std::string(kNepoznate) + "sok/100",
                                                          std::string(kNepoznate) + "%20/100"}));
    EXPECT_FALSE(active("JaPogodjen"));
    EXPECT_FALSE(active("SuparnikPogodjen"));
}

struct RijecProtivnika {
    const char* opis;
    const char* rijec;
    const char* poeni;
};
void PrintTo(const RijecProtivnika& r, std::ostream* os) {
    *os << r.opis;
}
using PeersWord = test_support::WithRow<ScriptedMatch, RijecProtivnika>;

TEST_P(PeersWord, PlayerOneScoresItOnlyWhenItIsMadeOfTheRoundsTiles) {
    const RijecProtivnika& s = GetParam();
    begin(true);
    ASSERT_TRUE(until([&] { return !got("1sinh#me#").empty(); }));
    EXPECT_EQ(got("1slova#me#").rfind("1slova#me#KOSAVNICA|", 0), 0u);
    EXPECT_TRUE(active("Pozadina"));
    say("1sinh", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    say("1rez", s.rijec);
    type({"K", "O", "S", "A"});
    ASSERT_EQ(driver.click("Zavrsi_Button"), std::nullopt);
    // The word was already there: the round is exchanged and scored within the finish.
    ASSERT_TRUE(until([&] { return !got("1poeni#me#").empty(); }));
    EXPECT_EQ(got("1poeni#me#"), s.poeni);
    EXPECT_EQ(text("Igrac1_Poeni"), SifrovaniBroj::Tekst(Multiplayer::igrac.Poeni));
}

INSTANTIATE_TEST_SUITE_P(
    Words, PeersWord,
    ::testing::Values(RijecProtivnika{"in the list but no such tiles", "YYYYYYYYY", "1poeni#me#1|9|0|9|0"},
                      RijecProtivnika{"tiles used twice", "KOSAKOSA", "1poeni#me#1|9|0|9|0"},
                      RijecProtivnika{"the long word", "KOSAVNICA", "1poeni#me#2|4|19|4|19"},
                      RijecProtivnika{"a short word of the tiles", "NICA", "1poeni#me#1|9|4|9|4"},
                      RijecProtivnika{"no word", " ", "1poeni#me#1|9|0|9|0"}),
    test_support::RowName());

TEST_F(ScriptedMatch, PlayerTwoAloneScoresHisOwnWordAndPlaysHisOwnDraw) {
    begin(false);
    say("1slova", kSlova);
    say("1sinh", "0");
    ASSERT_TRUE(until([&] { return game()->vrijeme_akt; }));
    opp->client.send("IZ#opp#0");
    ASSERT_TRUE(until([&] { return active("Izasao"); }));
    ASSERT_EQ(driver.click("IzasaoBtn"), std::nullopt);
    EXPECT_TRUE(Main_menu::samostalnaIgra);
    // Leaving now costs nothing: the exit dialog drops its penalty line.
    driver.back();
    frames(1);
    EXPECT_TRUE(active("Izlazak"));
    EXPECT_FALSE(active("kaznaTxt"));
    EXPECT_EQ(engine::find("kazna1Txt")->position().y, 35);
    ASSERT_EQ(driver.click("IzlazakNE"), std::nullopt);
    type({"K", "O", "S", "A", "V", "N", "I"});
    ASSERT_EQ(driver.click("Zavrsi_Button"), std::nullopt);
    frames(2);
    // Seven letters at 2 each against nine; no better-word bonus.
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Poeni), 14);
    EXPECT_EQ(text("Igrac2_Poeni"), "14");
    EXPECT_TRUE(active("JaPogodjen"));
    EXPECT_EQ(text("Suparnik_rijec"), "");
    // Round 2 starts after the countdown without the opponent, on an own draw.
    driver.seconds(7.2);
    EXPECT_TRUE(game()->vrijeme_akt);
    EXPECT_FALSE(active("Pozadina"));
    EXPECT_EQ(game()->izabrana_rijec, "KOSAVNICA");
}

}  // namespace
