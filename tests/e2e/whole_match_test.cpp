// A whole two-player match in the real programs: this process and a headless `kviz --control`
// process, paired by the real matchmaking through a real kviz-relay, play all six match games
// with moves of their own, show the same totals at every game's start on both phones, and end on
// the match result with the XP of their outcome on both phones and in kviz-web.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene_registry.hpp"
#include "games/associations/AsocijacijeBanka.hpp"
#include "games/associations/Asocijacije_multi.hpp"
#include "games/letters/RijecnikTvorke.hpp"
#include "games/pairs/ParoviBanka.hpp"
#include "games/quiz/BankaPitala.hpp"
#include "hub/Rezultat_multi.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/scene.hpp"
#include "platform/http/curl_http_client.hpp"
#include "services/Konfiguracija.hpp"
#include "state/Main_menu.hpp"
#include "tests/e2e/whole_run_fixture.hpp"
#include "tests/games/associations/asocijacije_dva_telefona.hpp"
#include "util/SifrovaniBroj.hpp"
#include "util/Sifrovanje.hpp"

namespace {

using namespace std::chrono_literals;

const std::vector<const char*> kBanke{tvorka::kAsset, pitalo::kAsset, parovi::kAsset, asocijacije::kAsset};

class WholeMatch : public asoctest::DvaTelefona<e2etest::WholeRunTest> {
protected:
    void SetUp() override {
        WholeRunTest::SetUp();
        if (HasFatalFailure()) return;
        lockstepLimit = 20s;
        // This phone plays on the same banks as the other one.
        engine::setAssetOverride(tvorka::kAsset, sifrovanje::EncryptString(e2etest::kLista));
        engine::setAssetOverride(pitalo::kAsset, sifrovanje::EncryptString(e2etest::KvizBanka()));
        engine::setAssetOverride(parovi::kAsset, sifrovanje::EncryptString(e2etest::ParoviBanka()));
        engine::setAssetOverride(asocijacije::kAsset, sifrovanje::EncryptString(e2etest::AsocijacijeBanka()));
        // This phone reports to the same kviz-web as the other one.
        webtest::Game(web).makeUser("me");
        platform::setHttp(std::make_unique<platform::CurlHttpClient>());
        engine::addFramePump("http", [] { platform::http().poll(); });
    }
    void TearDown() override {
        for (const char* b : kBanke) engine::setAssetOverride(b, std::nullopt);
        WholeRunTest::TearDown();
        platform::setHttp(nullptr);
    }
    // Both phones have loaded the game and show the same totals.
    void bothBegin(const std::string& scene) {
        ASSERT_TRUE(lockstep([&] { return driver.scene() == scene && other->value("scene") == scene; }, 60s))
            << scene << ": here " << driver.scene() << ", there " << other->value("scene");
        driver.frames(2);
        ASSERT_EQ(other->command("frames 2"), "ok");
        const std::string p1 = driver.text("Igrac1_Poeni").value_or("<none>");
        const std::string p2 = driver.text("Igrac2_Poeni").value_or("<none>");
        EXPECT_EQ(other->value("text Igrac1_Poeni"), p1) << scene;
        EXPECT_EQ(other->value("text Igrac2_Poeni"), p2) << scene;
        totals.push_back(p1 + ":" + p2);
    }
    // Types the tiles of a word on one phone.
    void types(bool here, const std::string& letters) {
        for (char c : letters) {
            bool nasao = false;
            for (int n = 1; n <= 12 && !nasao; ++n) {
                const std::string dugme = "Slovo" + std::to_string(n) + "_Button";
                if (textOn(here, "Slovo" + std::to_string(n) + "_Text") != std::string(1, c) ||
                    !clickableOn(here, dugme))
                    continue;
                clickOn(here, dugme);
                nasao = true;
            }
            ASSERT_TRUE(nasao) << "no free tile " << c << (here ? " here" : " there");
        }
    }
    // The quiz button whose answer is right on one phone (0: none).
    int rightAnswer(bool here) {
        for (int n = 1; n <= 4; ++n)
            if (textOn(here, "Text" + std::to_string(n)).rfind("tacno ", 0) == 0) return n;
        return 0;
    }
    // The right button of the pairs board that holds row r's pair on one phone (0: none).
    int pairOf(bool here, int row) {
        const std::string lijevo = textOn(here, "Text1-" + std::to_string(row));
        if (lijevo.size() < 2 || lijevo[0] != 'L') return 0;
        for (int a = 1; a <= 8; ++a)
            if (textOn(here, "Text2-" + std::to_string(a)) == "R" + lijevo.substr(1)) return a;
        return 0;
    }
    int sum(const std::string& t) {
        const auto d = t.find(':');
        return std::stoi(t.substr(0, d)) + std::stoi(t.substr(d + 1));
    }

public:
    // The match's phases, in the order they are played.
    void pairUp() {
        app::registerScenes();
        startOther({"--assets", (dir / "assets").string()});
        searchBoth();
        useTestServers();
        Main_menu::igrac_XP(0);
        bothBegin("Tvorka_multi");
        p1here = Multiplayer::igrac.Strana;
    }
    void playLetters() {
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(lockstep([&] {
                return clickableOn(true, "Zavrsi_Button") && clickableOn(false, "Zavrsi_Button");
            })) << round;
            for (bool here : {true, false}) {
                types(here, "KOSA");
                clickOn(here, "Zavrsi_Button");
            }
            ASSERT_TRUE(lockstep(
                [&] { return !clickableOn(true, "Zavrsi_Button") && !clickableOn(false, "Zavrsi_Button"); }));
        }
    }
    void playNumbers() {
        bothBegin("Racunko_multi");
        ASSERT_TRUE(lockstep(
            [&] { return clickableOn(true, "Izracunaj_Button") && clickableOn(false, "Izracunaj_Button"); }));
        for (bool here : {true, false}) {
            clickOn(here, "Broj1_Button");
            clickOn(here, "Izracunaj_Button");
        }
    }
    void playCodebreak() {
        bothBegin("Kombinacije_multi");
        bool redPoslan = false;
        ASSERT_TRUE(lockstep([&] {
            for (bool here : {true, false}) {
                if (redPoslan || !clickableOn(here, "Button_Znak1")) continue;
                for (int i = 0; i < 4; ++i) clickOn(here, "Button_Znak1");
                clickOn(here, "Button_Provjera");
                redPoslan = true;
            }
            return redPoslan;
        }));
    }
    void playQuiz() {
        bothBegin("Pitalo_multi");
        int odgovoreno = 0;
        ASSERT_TRUE(lockstep(
            [&] {
                if (driver.scene() != "Pitalo_multi") return true;
                for (bool here : {true, false}) {
                    if (!clickableOn(here, "Button_odgovor1")) continue;
                    if (const int n = rightAnswer(here); n > 0) {
                        clickOn(here, "Button_odgovor" + std::to_string(n));
                        ++odgovoreno;
                    }
                }
                return false;
            },
            120s));
        EXPECT_GT(odgovoreno, 0);
    }
    // A pick before the turn's clock runs is not taken, so it is made again until the pair is scored.
    void playPairs() {
        bothBegin("Parovi_multi");
        const int prijePara = sum(totals.back());
        ASSERT_TRUE(lockstep(
            [&] {
                for (bool here : {true, false}) {
                    const int a = pairOf(here, 1);
                    if (a > 0 && clickableOn(here, "Button2-" + std::to_string(a)))
                        clickOn(here, "Button2-" + std::to_string(a));
                }
                return sum(textOn(true, "Igrac1_Poeni") + ":" + textOn(true, "Igrac2_Poeni")) ==
                       prijePara + 2;
            },
            30s));
    }
    void playAssociations() {
        const bool p2here = !p1here;
        bothBegin("Asocijacije_multi");
        ASSERT_TRUE(lockstep([&] { return game()->vrijeme_akt && !otherActive("Pozadina"); }));
        openClue(p1here, 1);
        answer(p1here, 5, content(5));
        answer(p1here, 21, "MORE");
        ASSERT_TRUE(lockstep([&] { return game()->krug == 2 && game()->vrijeme_akt; }, 20s));
        openClue(p2here, 6);
        answer(p2here, 10, content(10));
        answer(p2here, 21, "MORE");
    }
    void checkResult() {
        ASSERT_TRUE(lockstep(
            [&] { return Main_menu::osvojeniXP > 0 && other->value("scene") == "Rezultat_multi"; }, 30s));
        ASSERT_TRUE(lockstep([&] { return otherActive("osvojeniXPPoeni"); }));
        const int mine = SifrovaniBroj::Procitaj(Multiplayer::igrac.Poeni);
        const int theirs = SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_Poeni);
        const std::string p1 = std::to_string(p1here ? mine : theirs),
                          p2 = std::to_string(p1here ? theirs : mine);
        EXPECT_EQ(driver.text("Igrac1_Poeni"), p1);
        EXPECT_EQ(driver.text("Igrac2_Poeni"), p2);
        EXPECT_EQ(other->value("text Igrac1_Poeni"), p1);
        EXPECT_EQ(other->value("text Igrac2_Poeni"), p2);
        const int myXp = Rezultat_multi::Odredi(mine, theirs, false).nagrada;
        const int theirXp = Rezultat_multi::Odredi(theirs, mine, false).nagrada;
        EXPECT_EQ(Main_menu::igrac_XP(), myXp);
        EXPECT_EQ(other->value("text osvojeniXPPoeni"), "XP +" + std::to_string(theirXp));
        webtest::Game g(web);
        ASSERT_TRUE(lockstep([&] {
            return g.login("me", "lozinka-me").rfind("1|" + std::to_string(myXp) + "|", 0) == 0 &&
                   g.login("peer", "lozinka-peer").rfind("1|" + std::to_string(theirXp) + "|", 0) == 0;
        })) << g.login("me", "lozinka-me")
            << " " << g.login("peer", "lozinka-peer");
    }
    // No game's start shows less than the one before.
    void checkTotalsCarried() {
        ASSERT_EQ(totals.size(), 6u);
        for (std::size_t i = 1; i < totals.size(); ++i) EXPECT_GE(sum(totals[i]), sum(totals[i - 1])) << i;
        EXPECT_GT(sum(totals[1]), 0) << "the letters' words";
        EXPECT_GT(sum(totals[5]), sum(totals[3])) << "the quiz's answers and the pair";
    }

private:
    std::vector<std::string> totals;
    bool p1here = false;  // this phone is player 1
};

// The match, game by game: each phase starts where the one before left both phones.
TEST_F(WholeMatch, AWholeMatchOfAllSixGamesEndsAlikeOnBothPhones) {
    const struct {
        const char* name;
        void (WholeMatch::*run)();
    } phases[] = {
        {"pairing: both phones find each other and open the letters game", &WholeMatch::pairUp},
        {"letters: the same word on both phones in both rounds", &WholeMatch::playLetters},
        {"numbers: a number computed on both phones", &WholeMatch::playNumbers},
        {"code-breaking: a row from the player on turn", &WholeMatch::playCodebreak},
        {"quiz: every question answered right on both phones", &WholeMatch::playQuiz},
        {"pairs: the player on turn matches the first row", &WholeMatch::playPairs},
        {"associations: a clue and the solution in each round", &WholeMatch::playAssociations},
        {"result: the same totals, each phone's XP and kviz-web's record", &WholeMatch::checkResult},
        {"totals: the points carried from game to game", &WholeMatch::checkTotalsCarried},
    };
    for (const auto& phase : phases) {
        SCOPED_TRACE(phase.name);
        (this->*phase.run)();
        if (HasFatalFailure()) return;
    }
}

}  // namespace
