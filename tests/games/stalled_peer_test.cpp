// A peer that keeps its presence in the room but never sends anything this phone can use (a
// result in a wrong form, a move no board allows, a number beyond this phone's bank) does not
// hold a match for ever, in any of the six games: past the step's own time and the reserve the
// phone shows the opponent-left notice, and the player goes on alone without losing XP.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "games/associations/AsocijacijeBanka.hpp"
#include "games/associations/AsocijacijeScene.hpp"
#include "games/codebreak/KombinacijeScene.hpp"
#include "games/letters/RijecnikTvorke.hpp"
#include "games/letters/TvorkaScene.hpp"
#include "games/numbers/RacunkoScene.hpp"
#include "games/pairs/ParoviBanka.hpp"
#include "games/pairs/ParoviScene.hpp"
#include "games/quiz/BankaPitala.hpp"
#include "games/quiz/PitaloScene.hpp"
#include "net/Multiplayer.hpp"
#include "platform/ads/ads.hpp"
#include "platform/audio/silent_audio.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/http/scripted_http_client.hpp"
#include "platform/settings/settings_store.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "tests/net/match_fixture.hpp"
#include "util/Sifrovanje.hpp"

namespace {

using Poruke = std::vector<std::pair<std::string, std::string>>;

std::string pitanja() {
    std::string b;
    for (int n = 1; n <= 20; ++n) b += "Pitanje " + std::to_string(n) + "?|1|tacno|b|c|d\n";
    return b;
}

// One pairs set: row k pairs "L<k>" with "R<k>".
std::string set() {
    std::string s = "Naslov";
    for (int k = 1; k <= 16; ++k) s += "|L" + std::to_string(k) + "=R" + std::to_string(k);
    return s;
}

const char* const kAsocijacija =
    "PIJESAK|SUNCOBRAN|LEŽALJKA|PEŠKIR|PLAŽA|JEDRO|KORMILO|SIDRO|PALUBA|BROD|SO|KRISTAL|SLANO|ZAČIN|"
    "SOL|SURFER|PJENA|PLIMA|OSEKA|TALAS,VAL|MORE";

struct Slucaj {
    const char* opis;
    const char* scena;
    void (*registruj)();
    bool prvi;
    // Sent once at the start: what the game needs to reach the stalled wait.
    Poruke pocetak;
    // Sent again every second, with the presence message: never usable.
    std::pair<std::string, std::string> los;
    // The notice shows after `najranije` seconds of game time and by `najkasnije`.
    double najranije;
    double najkasnije;
    // The scene the game leads to once the player has gone on alone.
    const char* sljedeca;
    // A log line about the dropped message must contain this (empty: none looked for).
    const char* zapis;
};

void PrintTo(const Slucaj& s, std::ostream* os) {
    *os << s.opis;
}

const Slucaj kSlucajevi[] = {
    // The round's letters in a wrong form: the wait for them has no own time, only the reserve.
    {"letters, player 2: the letters without their tiles",
     "Tvorka_multi",
     RegistrujTvorku,
     false,
     {},
     {"1slova", "KOSA|K|O"},
     18,
     24,
     "Racunko_multi",
     ""},
    // 71 s on the own clock, then the reserve for a result that never comes in a usable form.
    {"numbers, player 2: a result that is no number",
     "Racunko_multi",
     RegistrujRacunko,
     false,
     {{"2start", "12|1|2|3|4|10|25"}, {"2sinh", "0"}, {"2kraj", "0"}},
     {"2rez", "dvanaest|"},
     88,
     96,
     "Kombinacije_multi",
     ""},
    // The guesser's 91 s and the reserve for rows that never fit.
    {"code-breaking, the watcher: rows that are no rows",
     "Kombinacije_multi",
     RegistrujKombinacije,
     false,
     {{"3komb1", "1|2|3|4"}, {"3sinh1", "0"}},
     {"3red1", "nista"},
     108,
     116,
     "Pitalo_multi",
     ""},
    // The own 11 s run out, then the reserve for the other answer.
    {"quiz, player 1: an answer that is none",
     "Pitalo_multi",
     RegistrujPitalo,
     true,
     {{"4sinh1", "0"}},
     {"4pov", "7|x"},
     29,
     35,
     "Parovi_multi",
     "answer was dropped"},
    {"quiz, player 2: a question beyond this phone's bank",
     "Pitalo_multi",
     RegistrujPitalo,
     false,
     {},
     {"4pit1-1", "1|999|tacno|b"},
     18,
     24,
     "Parovi_multi",
     "question from the opponent was dropped"},
    {"pairs, player 2: a set beyond this phone's bank",
     "Parovi_multi",
     RegistrujParove,
     false,
     {},
     {"5p1", "7|L1|L2|L3|L4"},
     18,
     24,
     "Asocijacije_multi",
     "outside the bank"},
    // The 6 s countdown, player 1's 9 s turn and the reserve.
    {"pairs, player 2: a match report no board can give",
     "Parovi_multi",
     RegistrujParove,
     false,
     {{"5p1", "1|L1|L2|L3|L4"},
      {"5p2", "L5|L6|L7|L8"},
      {"5p3", "R1|R2|R3|R4"},
      {"5p4", "R5|R6|R7|R8"},
      {"5sinh", "0"}},
     {"5pog1", "x"},
     32,
     40,
     "Asocijacije_multi",
     "malformed match report"},
    // Player 1's 26 s turn and the reserve for a move that opens no clue.
    {"associations, player 2: a clue that is no clue",
     "Asocijacije_multi",
     RegistrujAsocijacije,
     false,
     {{"6p1", "1|PIJESAK"},
      {"6p2", "SUNCOBRAN|LEŽALJKA|PEŠKIR|PLAŽA|JEDRO"},
      {"6p3", "KORMILO|SIDRO|PALUBA|BROD|SO"},
      {"6p4", "KRISTAL|SLANO|ZAČIN|SOL|SURFER"},
      {"6p5", "PJENA|PLIMA|OSEKA|TALAS,VAL|MORE"},
      {"6sinh", "0"}},
     {"6t0", "99"},
     43,
     50,
     "Rezultat_multi",
     ""},
};

class StalledPeer : public nettest::MatchTest, public ::testing::WithParamInterface<Slucaj> {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        if (HasFatalFailure()) return;
        engine::setAssetOverride(tvorka::kAsset, sifrovanje::EncryptString("kosavnica\nkosa\nljubav\n"));
        engine::setAssetOverride(pitalo::kAsset, sifrovanje::EncryptString(pitanja()));
        engine::setAssetOverride(parovi::kAsset, sifrovanje::EncryptString(set()));
        engine::setAssetOverride(asocijacije::kAsset, sifrovanje::EncryptString(kAsocijacija));
        platform::setHttp(std::make_unique<platform::ScriptedHttpClient>());
        platform::setAds(nullptr);
        platform::ads().script().interstitial = platform::AdOutcome::Fail;
        platform::installSilentAudio();
        engine::createObject("Zvuk")->addBehaviour<Zvuk>();
        stari = engine::setLogSink([this](engine::LogLevel, const std::string& m) { zapisi.push_back(m); });
        GetParam().registruj();
        recordScene(GetParam().sljedeca);
    }
    void TearDown() override {
        engine::setLogSink(stari);
        for (const char* a : {tvorka::kAsset, pitalo::kAsset, parovi::kAsset, asocijacije::kAsset})
            engine::setAssetOverride(a, std::nullopt);
        MatchTest::TearDown();
        platform::setHttp(nullptr);
        platform::setAds(nullptr);
    }
    bool zapisano(const std::string& dio) const {
        return std::any_of(zapisi.begin(), zapisi.end(),
                           [&](const std::string& z) { return z.find(dio) != std::string::npos; });
    }
    // A second of game time with the peer present and sending its unusable message once more.
    void sekunda(nettest::Opponent& o) {
        o.client.send("Tu#opp#0");
        if (!GetParam().los.first.empty()) o.say(GetParam().los.first, GetParam().los.second);
        driver.seconds(1);
        o.pump();
    }

    std::vector<std::string> zapisi;
    engine::LogSink stari;
};

TEST_P(StalledPeer, TheOpponentCountsAsGoneAfterTheStepsTimeAndThePlayerGoesOnAloneWithoutLoss) {
    const Slucaj& s = GetParam();
    nettest::Opponent& o = startGame(s.scena, s.prvi, 20, 30);
    Main_menu::igrac_XP(250);
    for (const auto& [h, p] : s.pocetak) o.say(h, p);

    double t = 0;
    while (!active("Izasao") && t < s.najkasnije) {
        sekunda(o);
        t += 1;
    }
    ASSERT_TRUE(active("Izasao")) << "no notice after " << t << " s";
    EXPECT_GE(t, s.najranije) << "the opponent was given up on too early";
    if (*s.zapis) {
        EXPECT_TRUE(zapisano(s.zapis)) << s.zapis;
    }
    EXPECT_TRUE(zapisano("the opponent counts as gone"));

    // The notice's go-on-alone button, tapped where it shows.
    engine::Object* dalje = engine::find("IzasaoBtn");
    ASSERT_NE(dalje, nullptr);
    const auto c = dalje->canvasCentre();
    driver.tap(c.x, c.y);
    driver.frames(2);
    ASSERT_TRUE(Main_menu::samostalnaIgra);
    EXPECT_FALSE(active("Izasao"));

    // Alone, the game plays on to its end and the next scene.
    const std::size_t prije = scenesLoaded.size();
    for (int i = 0; i < 900 && scenesLoaded.size() == prije && driver.scene() == s.scena; ++i)
        driver.seconds(1);
    EXPECT_TRUE(scenesLoaded.size() > prije || driver.scene() != s.scena) << "still in " << driver.scene();
    EXPECT_EQ(Main_menu::igrac_XP(), 250);
    EXPECT_FALSE(platform::settings().has("kz"));
}

INSTANTIATE_TEST_SUITE_P(SixGames, StalledPeer, ::testing::ValuesIn(kSlucajevi));

}  // namespace
