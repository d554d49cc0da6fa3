// The associations match as two players play it: this process and a headless `kviz --control`
// process, paired by the real matchmaking through a real kviz-relay, through the letters match
// into the associations match, both ending on the match result screen with the same totals, the
// XP of the outcome on both phones and both match reports on a real kviz-web. The whole match of
// all six games is in tests/e2e/.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "games/associations/AsocijacijeBanka.hpp"
#include "games/associations/AsocijacijeScene.hpp"
#include "games/associations/Asocijacije_multi.hpp"
#include "games/letters/RijecnikTvorke.hpp"
#include "games/letters/TvorkaScene.hpp"
#include "hub/SporedneScene.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/scene.hpp"
#include "platform/http/curl_http_client.hpp"
#include "services/Konfiguracija.hpp"
#include "state/Main_menu.hpp"
#include "tests/games/associations/asocijacije_dva_telefona.hpp"
#include "tests/games/associations/asocijacije_fixture.hpp"
#include "tests/net/peer_fixture.hpp"
#include "util/SifrovaniBroj.hpp"
#include "util/Sifrovanje.hpp"

namespace {

using namespace std::chrono_literals;

const char* kLista = "kosavnica\nkosa\nnica\nyyyyyyyyy\nzzzzzzzzz\n";

class TwoPlayerAssociations : public asoctest::DvaTelefona<nettest::PeerMatchTest> {
protected:
    void SetUp() override {
        PeerMatchTest::SetUp();
        if (HasFatalFailure()) return;
        lockstepLimit = 20s;
        const std::string banka = std::string(asoctest::kRed1) + "\n";
        engine::setAssetOverride(tvorka::kAsset, sifrovanje::EncryptString(kLista));
        engine::setAssetOverride(asocijacije::kAsset, sifrovanje::EncryptString(banka));
        std::filesystem::create_directories(dir / "assets" / "banks");
        std::ofstream(dir / "assets" / "banks" / "s.txt") << sifrovanje::EncryptString(kLista);
        std::ofstream(dir / "assets" / "banks" / "a.txt") << sifrovanje::EncryptString(banka);
        // This phone reports to the same kviz-web as the other one.
        webtest::Game(web).makeUser("me");
        platform::setHttp(std::make_unique<platform::CurlHttpClient>());
        engine::addFramePump("http", [] { platform::http().poll(); });
    }
    // The letters and associations scenes with the result screens; the games between them are
    // other folders' work, so the match goes on from the letters straight to the associations, on
    // both phones.
    void skipToAssociations() {
        RegistrujTvorku();
        RegistrujAsocijacije();
        RegistrujSporedneScene();
        engine::registerScene("Racunko_multi", [] { engine::loadScene("Asocijacije_multi"); });
        startOther(
            {"--assets", (dir / "assets").string(), "--scene-alias", "Racunko_multi=Asocijacije_multi"});
    }
    void TearDown() override {
        engine::setAssetOverride(tvorka::kAsset, std::nullopt);
        engine::setAssetOverride(asocijacije::kAsset, std::nullopt);
        PeerMatchTest::TearDown();
        platform::setHttp(nullptr);
    }
    // Both players ask for a random opponent; this one reports to the test's kviz-web.
    void findEachOther() {
        searchBoth();
        useTestServers();
        Main_menu::igrac_XP(0);
    }
    void bothShow(const std::string& name, const std::string& text) {
        ASSERT_TRUE(lockstep([&] {
            return driver.text(name) == std::optional<std::string>(text) &&
                   other->value("text " + name) == text;
        })) << name
            << " " << text << " here " << driver.text(name).value_or("") << " there "
            << other->value("text " + name);
    }
};

TEST_F(TwoPlayerAssociations, BothPhonesEndTheMatchWithTheSameTotalsTheirXpAndTheirReports) {
    skipToAssociations();
    findEachOther();
    ASSERT_TRUE(lockstep([&] { return other->value("scene") == "Tvorka_multi"; }, 20s));
    const bool first = Multiplayer::igrac.Strana;
    // The letters match with nothing typed: two finishes on each phone.
    for (int round = 0; round < 2; ++round) {
        const auto finish = [&](bool here) {
            return here ? driver.state("Zavrsi_Button").value_or(engine::ObjectState{}).interactable
                        : other->value("state Zavrsi_Button") == "active=1 interactable=1";
        };
        ASSERT_TRUE(lockstep([&] { return finish(true) && finish(false); })) << round;
        clickOn(true, "Zavrsi_Button");
        clickOn(false, "Zavrsi_Button");
        ASSERT_TRUE(lockstep([&] { return !finish(true) && !finish(false); }));
    }
    ASSERT_TRUE(lockstep([&] { return game() && other->value("scene") == "Asocijacije_multi"; }, 30s));
    ASSERT_TRUE(lockstep([&] { return game()->vrijeme_akt && !otherActive("Pozadina"); }));
    // Player 1 drew the board; player 2 holds the same one.
    const bool p1here = first, p2here = !first;
    for (int k : {1, 6, 11, 16})
        EXPECT_EQ(game()->dugme[static_cast<std::size_t>(k)].Rjesenje().empty(), false) << k;

    // Round 1, player 1: a clue of column A, the column (1 + 3) and the final (5 + 12 + 3).
    openClue(p1here, 1);
    answer(p1here, 5, content(5));
    bothShow("Igrac1_Poeni", "4");
    answer(p1here, 21, "MORE");
    bothShow("Igrac1_Poeni", "24");
    // Round 2, player 2 begins: a clue and its column (4), then a pass.
    ASSERT_TRUE(lockstep([&] { return game()->krug == 2 && game()->vrijeme_akt; }, 20s));
    openClue(p2here, 6);
    answer(p2here, 10, content(10));
    bothShow("Igrac2_Poeni", "4");
    ASSERT_TRUE(lockstep([&] { return clickableOn(p2here, "Button_Dalje"); }));
    clickOn(p2here, "Button_Dalje");
    // Player 1: a clue of column D, the column (4) and the final (5 + 8 + 2).
    openClue(p1here, 16);
    answer(p1here, 20, content(20));
    bothShow("Igrac1_Poeni", "28");
    answer(p1here, 21, "MORE");
    bothShow("Igrac1_Poeni", "43");
    bothShow("Igrac2_Poeni", "4");

    // Both phones count down to the match result: 43 against 4, XP for a win and for a loss.
    ASSERT_TRUE(lockstep(
        [&] { return Main_menu::osvojeniXP > 0 && other->value("scene") == "Rezultat_multi"; }, 30s));
    ASSERT_TRUE(lockstep([&] { return other->value("state osvojeniXPPoeni").rfind("active=1", 0) == 0; }));
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Poeni), first ? 43 : 4);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.Suparnik_Poeni), first ? 4 : 43);
    EXPECT_EQ(SifrovaniBroj::Procitaj(Multiplayer::igrac.poenAsocijacije), first ? 43 : 4);
    EXPECT_EQ(Main_menu::igrac_XP(), first ? 43 + 50 : 30);
    EXPECT_EQ(other->value("text osvojeniXPPoeni"), first ? "XP +30" : "XP +93");
    bothShow("Igrac1_Poeni", "43");
    bothShow("Igrac2_Poeni", "4");
    // Both reports reached kviz-web: the XP each phone reported is the account's XP, and the
    // winner's match counts as won.
    webtest::Game g(web);
    const std::string winner = first ? "me" : "peer", loser = first ? "peer" : "me";
    ASSERT_TRUE(lockstep([&] {
        return g.login(winner, "lozinka-" + winner).rfind("1|93|", 0) == 0 &&
               g.login(loser, "lozinka-" + loser).rfind("1|30|", 0) == 0;
    })) << g.login(winner, "lozinka-" + winner)
        << " " << g.login(loser, "lozinka-" + loser);
    EXPECT_EQ(g.statistics(winner), "OK|0|0|1|1|0");
}

}  // namespace
