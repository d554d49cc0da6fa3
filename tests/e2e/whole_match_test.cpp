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
#include "tests/games/associations/asocijacije_fixture.hpp"
#include "util/SifrovaniBroj.hpp"
#include "util/Sifrovanje.hpp"

namespace {

using namespace std::chrono_literals;

const std::vector<const char*> kBanke{tvorka::kAsset, pitalo::kAsset, parovi::kAsset, asocijacije::kAsset};

class WholeMatch : public e2etest::WholeRunTest {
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
    void useWeb() {
        Konfiguracija::Vrijednosti v;
        v.webBase = "http://127.0.0.1:" + std::to_string(web.port()) + "/";
        v.hashKey = webtest::WebServer::kKey;
        v.relayHost = "127.0.0.1";
        v.relayPort = relay->port();
        Konfiguracija::Primijeni(v);
    }
    Asocijacije_multi* associations() const {
        engine::Object* k = engine::find("Main Camera");
        return k ? k->getBehaviour<Asocijacije_multi>() : nullptr;
    }
    bool clickable(bool here, const std::string& name) {
        if (here) {
            auto s = driver.state(name), c = driver.state("Cekam");
            return s && s->active && s->interactable && !(c && c->active);
        }
        return otherClickable(name) && !otherActive("Cekam");
    }
    void click(bool here, const std::string& name) {
        if (here) {
            ASSERT_EQ(driver.click(name), std::nullopt) << name;
        } else {
            ASSERT_EQ(other->command("click " + name), "ok") << name;
        }
    }
    std::string text(bool here, const std::string& name) {
        return here ? driver.text(name).value_or("<none>") : other->value("text " + name);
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
    std::string content(int k) const {
        return asocijacije::PrviOdgovor(associations()->dugme[static_cast<std::size_t>(k)].Rjesenje());
    }
    void openClue(bool here, int k) {
        const std::string f = "Button_" + std::to_string(k);
        ASSERT_TRUE(lockstep([&] { return clickable(here, f); })) << f;
        click(here, f);
        ASSERT_TRUE(lockstep([&] { return clickable(here, "Button_Dalje"); }));
    }
    void answer(bool here, int k, const std::string& typed) {
        const std::string f = "Button_" + std::to_string(k);
        ASSERT_TRUE(lockstep([&] { return clickable(here, f); })) << f;
        click(here, f);
        for (int n : asoctest::TipkeZa(typed)) click(here, "Tipka_" + std::to_string(n));
        click(here, "Tipka_34");
    }
    // Types the tiles of a word on one phone.
    void types(bool here, const std::string& letters) {
        for (char c : letters) {
            bool nasao = false;
            for (int n = 1; n <= 12 && !nasao; ++n) {
                const std::string dugme = "Slovo" + std::to_string(n) + "_Button";
                if (text(here, "Slovo" + std::to_string(n) + "_Text") != std::string(1, c) || !clickable(here, dugme))
                    continue;
                click(here, dugme);
                nasao = true;
            }
            ASSERT_TRUE(nasao) << "no free tile " << c << (here ? " here" : " there");
        }
    }
    // The quiz button whose answer is right on one phone (0: none).
    int rightAnswer(bool here) {
        for (int n = 1; n <= 4; ++n)
            if (text(here, "Text" + std::to_string(n)).rfind("tacno ", 0) == 0) return n;
        return 0;
    }
    // The right button of the pairs board that holds row r's pair on one phone (0: none).
    int pairOf(bool here, int row) {
        const std::string lijevo = text(here, "Text1-" + std::to_string(row));
        if (lijevo.size() < 2 || lijevo[0] != 'L') return 0;
        for (int a = 1; a <= 8; ++a)
            if (text(here, "Text2-" + std::to_string(a)) == "R" + lijevo.substr(1)) return a;
        return 0;
    }
    int sum(const std::string& t) {
        const auto d = t.find(':');
        return std::stoi(t.substr(0, d)) + std::stoi(t.substr(d + 1));
    }
    std::vector<std::string> totals;
};

TEST_F(WholeMatch, AWholeMatchOfAllSixGamesEndsAlikeOnBothPhones) {
    app::registerScenes();
    startOther({"--assets", (dir / "assets").string()});
    searchBoth();
    useWeb();
    Main_menu::igrac_XP(0);
    bothBegin("Tvorka_multi");
    const bool p1here = Multiplayer::igrac.Strana, p2here = !p1here;
    // Letters: the same word on both phones in both rounds.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(lockstep([&] { return clickable(true, "Zavrsi_Button") && clickable(false, "Zavrsi_Button"); }))
            << round;
        for (bool here : {true, false}) {
            types(here, "KOSA");
            click(here, "Zavrsi_Button");
        }
        ASSERT_TRUE(lockstep([&] { return !clickable(true, "Zavrsi_Button") && !clickable(false, "Zavrsi_Button"); }));
    }

    // Numbers: a number computed on both phones.
    bothBegin("Racunko_multi");
    ASSERT_TRUE(lockstep([&] { return clickable(true, "Izracunaj_Button") && clickable(false, "Izracunaj_Button"); }));
    for (bool here : {true, false}) {
        click(here, "Broj1_Button");
        click(here, "Izracunaj_Button");
    }

    // Code-breaking: a row from the player on turn.
    bothBegin("Kombinacije_multi");
    bool redPoslan = false;
    ASSERT_TRUE(lockstep([&] {
        for (bool here : {true, false}) {
            if (redPoslan || !clickable(here, "Button_Znak1")) continue;
            for (int i = 0; i < 4; ++i) click(here, "Button_Znak1");
            click(here, "Button_Provjera");
            redPoslan = true;
        }
        return redPoslan;
    }));

    // Quiz: every question answered right, on both phones.
    bothBegin("Pitalo_multi");
    int odgovoreno = 0;
    ASSERT_TRUE(lockstep(
        [&] {
            if (driver.scene() != "Pitalo_multi") return true;
            for (bool here : {true, false}) {
                if (!clickable(here, "Button_odgovor1")) continue;
                if (const int n = rightAnswer(here); n > 0) {
                    click(here, "Button_odgovor" + std::to_string(n));
                    ++odgovoreno;
                }
            }
            return false;
        },
        120s));
    EXPECT_GT(odgovoreno, 0);

    // Pairs: the player on turn matches the first row once the turn's clock runs (a pick before
    // that is not taken, so it is made again until the pair is scored).
    bothBegin("Parovi_multi");
    const int prijePara = sum(totals.back());
    ASSERT_TRUE(lockstep([&] {
        for (bool here : {true, false}) {
            const int a = pairOf(here, 1);
            if (a > 0 && clickable(here, "Button2-" + std::to_string(a))) click(here, "Button2-" + std::to_string(a));
        }
        return sum(text(true, "Igrac1_Poeni") + ":" + text(true, "Igrac2_Poeni")) == prijePara + 2;
    }, 30s));

    bothBegin("Asocijacije_multi");
    ASSERT_TRUE(lockstep([&] { return associations()->vrijeme_akt && !otherActive("Pozadina"); }));
    openClue(p1here, 1);
    answer(p1here, 5, content(5));
    answer(p1here, 21, "MORE");
    ASSERT_TRUE(lockstep([&] { return associations()->krug == 2 && associations()->vrijeme_akt; }, 20s));
    openClue(p2here, 6);
    answer(p2here, 10, content(10));
    answer(p2here, 21, "MORE");

    ASSERT_TRUE(lockstep(
        [&] { return Main_menu::osvojeniXP > 0 && other->value("scene") == "Rezultat_multi"; }, 30s));
    ASSERT_TRUE(lockstep([&] { return otherActive("osvojeniXPPoeni"); }));
    const int mine = SifrovaniBroj::Procitaj(Multiplayer::igrac.Poeni);
    const int theirs = SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_Poeni);
    const std::string p1 = std::to_string(p1here ? mine : theirs), p2 = std::to_string(p1here ? theirs : mine);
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
    })) << g.login("me", "lozinka-me") << " " << g.login("peer", "lozinka-peer");
    // The points carried from game to game: no game's start shows less than the one before.
    ASSERT_EQ(totals.size(), 6u);
    for (std::size_t i = 1; i < totals.size(); ++i) EXPECT_GE(sum(totals[i]), sum(totals[i - 1])) << i;
    EXPECT_GT(sum(totals[1]), 0) << "the letters' words";
    EXPECT_GT(sum(totals[5]), sum(totals[3])) << "the quiz's answers and the pair";
}

}  // namespace
