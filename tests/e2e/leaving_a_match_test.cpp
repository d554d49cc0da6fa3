// Leaving a match, in each of the six match games, against an opponent scripted over a real
// kviz-relay: while the opponent-left notice waits for the player's choice, and once the player has
// broken the match off by staying away, the notice holds the screen. A finger reaches only the
// notice's buttons, the back key opens no exit dialog behind it, and after the player's leave
// nothing more of this phone reaches the opponent.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "games/associations/AsocijacijeBanka.hpp"
#include "games/associations/Asocijacije_multi.hpp"
#include "games/codebreak/Kombinacije_multi.hpp"
#include "games/letters/RijecnikTvorke.hpp"
#include "games/letters/Tvorka_multi.hpp"
#include "games/numbers/Racunko_multi.hpp"
#include "games/pairs/ParoviBanka.hpp"
#include "games/pairs/Parovi_multi.hpp"
#include "games/quiz/BankaPitala.hpp"
#include "games/quiz/Pitalo_multi.hpp"
#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/scene.hpp"
#include "state/Main_menu.hpp"
#include "tests/e2e/whole_run_fixture.hpp"
#include "tests/net/match_fixture.hpp"
#include "util/Sifrovanje.hpp"

namespace {

using namespace std::chrono_literals;

const std::vector<const char*> kBanke{tvorka::kAsset, pitalo::kAsset, parovi::kAsset, asocijacije::kAsset};

// Each game's scene, and the opponent's word that it is ready for the first round (none: the game
// does not wait for one).
struct Igra {
    std::function<void()> registruj;
    std::string spreman;
};
const std::map<std::string, Igra> kIgre{
    {"Tvorka_multi", {&Tvorka_multi::Registruj, "1sinh"}},
    {"Racunko_multi", {&Racunko_multi::Registruj, "2sinh"}},
    {"Kombinacije_multi", {&Kombinacije_multi::Registruj, "3sinh1"}},
    {"Pitalo_multi", {&Pitalo_multi::Registruj, "4sinh1"}},
    {"Parovi_multi", {&Parovi_multi::Registruj, "5sinh"}},
    {"Asocijacije_multi", {&Asocijacije_multi::Registruj, "6sinh"}},
};

// A control as a finger finds it: its name and the centre of its rectangle.
struct Mjesto {
    std::string ime;
    float x, y;
};

bool ispod(const engine::Object* o, const engine::Object* predak) {
    for (; o; o = o->parent())
        if (o == predak) return true;
    return false;
}

// Each shown object of the scene, parents before children.
void zaSvakiPrikazan(const std::function<void(engine::Object*)>& fn) {
    std::vector<engine::Object*> stog = engine::roots();
    while (!stog.empty()) {
        engine::Object* o = stog.back();
        stog.pop_back();
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < o->childCount(); ++i) stog.push_back(o->child(i));
        fn(o);
    }
}

// Every shown control outside `osim` that a tap at its centre would press.
std::vector<Mjesto> dohvatljivo(const engine::Object* osim = nullptr) {
    std::vector<Mjesto> out;
    zaSvakiPrikazan([&](engine::Object* o) {
        if ((!o->hasButton() && !o->hasToggle()) || ispod(o, osim)) return;
        const engine::Rect r = o->canvasRect();
        const float x = r.x + r.w / 2, y = r.y + r.h / 2;
        if (engine::hitTest(x, y) == o) out.push_back({o->name(), x, y});
    });
    return out;
}

// Every text the scene shows, by object, in tree order.
std::vector<std::string> tekstovi() {
    std::vector<std::string> out;
    zaSvakiPrikazan([&](engine::Object* o) {
        if (const engine::Text* t = o->textPart()) out.push_back(o->name() + "=" + t->text);
    });
    return out;
}

std::vector<std::string> imena(const std::vector<Mjesto>& mjesta) {
    std::vector<std::string> out;
    for (const auto& m : mjesta) out.push_back(m.ime);
    std::sort(out.begin(), out.end());
    return out;
}

class LeavingAMatch : public nettest::MatchTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        if (HasFatalFailure()) return;
        engine::setAssetOverride(tvorka::kAsset, sifrovanje::EncryptString(e2etest::kLista));
        engine::setAssetOverride(pitalo::kAsset, sifrovanje::EncryptString(e2etest::KvizBanka()));
        engine::setAssetOverride(parovi::kAsset, sifrovanje::EncryptString(e2etest::ParoviBanka()));
        engine::setAssetOverride(asocijacije::kAsset, sifrovanje::EncryptString(e2etest::AsocijacijeBanka()));
        const Igra& igra = kIgre.at(GetParam());
        igra.registruj();
        // As player 1 the phone deals the board itself; the opponent shows its presence and says it
        // is ready.
        opp = &startGame(GetParam(), true, 10, 20);
        if (!igra.spreman.empty()) opp->say(igra.spreman, "0");
        int korak = 0;
        const bool spremno = until(
            [&] {
                if (korak++ % 30 == 0) opp->client.send("Tu#opp#0");
                return !ploca().empty();
            },
            10s);
        ASSERT_TRUE(spremno) << "no control of the board takes a tap: "
                             << ::testing::PrintToString(imena(dohvatljivo())) << " scene "
                             << engine::currentSceneName() << " izasao " << active("Izasao");
    }
    void TearDown() override {
        for (const char* b : kBanke) engine::setAssetOverride(b, std::nullopt);
        MatchTest::TearDown();
    }
    // The board's controls a finger reaches now, the frame's lobby controls left out.
    std::vector<Mjesto> ploca() const {
        std::vector<Mjesto> out;
        for (auto& m : dohvatljivo())
            if (m.ime != "PozivZaIgru" && m.ime != "PozivZaPrijateljstvo") out.push_back(m);
        return out;
    }
    void tapni(const Mjesto& m) {
        driver.tap(m.x, m.y);
        driver.frames(2);
    }
    // Taps every place of the board, except where the notice's own button now lies over it.
    void tapniPlocu(const std::vector<Mjesto>& ploca, const std::string& obavijest) {
        const engine::Object* o = engine::find(obavijest);
        for (const auto& m : ploca)
            if (!ispod(engine::hitTest(m.x, m.y), o)) tapni(m);
    }
    // What this phone sent into the room after its leave, its presence and leave left out.
    std::vector<std::string> posljeIzlaska() const {
        std::vector<std::string> out;
        bool izasao = false;
        for (const auto& g : opp->got) {
            if (g.rfind("IZ#me", 0) == 0) izasao = true;
            if (izasao && g.find("#me#") != std::string::npos && g.rfind("IZ#", 0) != 0) out.push_back(g);
        }
        return out;
    }
    nettest::Opponent* opp = nullptr;
};

TEST_P(LeavingAMatch, TheOpponentLeftNoticeHoldsTheBoardUntilThePlayerGoesOnAlone) {
    const std::vector<Mjesto> prije = ploca();
    opp->client.send("IZ#opp#0");
    ASSERT_TRUE(until([&] { return active("Izasao"); }));
    EXPECT_EQ(imena(dohvatljivo()), (std::vector<std::string>{"IzasaoBtn", "IzasaoNeBtn"}));
    // Time stands still and the board takes nothing: taps and typed keys change nothing shown. (The
    // game's own covers settle in the notice's first frames; input is what must change nothing.)
    driver.frames(3);
    const auto ekran = tekstovi();
    tapniPlocu(prije, "Izasao");
    driver.type("kosavnica 12");
    driver.key("Backspace");
    driver.key("Enter");
    driver.frames(3);
    EXPECT_EQ(tekstovi(), ekran);
    EXPECT_TRUE(active("Izasao"));
    driver.back();
    driver.frames(1);
    EXPECT_FALSE(active("Izlazak"));
    // Going on alone gives the board back.
    const auto nastavi = dohvatljivo();
    const auto btn =
        std::find_if(nastavi.begin(), nastavi.end(), [](const Mjesto& m) { return m.ime == "IzasaoBtn"; });
    ASSERT_NE(btn, nastavi.end());
    tapni(*btn);
    ASSERT_TRUE(Main_menu::samostalnaIgra);
    EXPECT_FALSE(active("Izasao"));
    EXPECT_FALSE(ploca().empty());
}

TEST_P(LeavingAMatch, APlayerWhoBrokeTheMatchOffCanNoLongerPlayIt) {
    const std::vector<Mjesto> prije = ploca();
    driver.pause();
    driver.advanceRealTime(13);
    driver.resume();
    driver.frames(1);
    ASSERT_TRUE(active("Prekinuo"));
    ASSERT_TRUE(until([&] { return opp->hasPrefix("IZ#me"); }));
    EXPECT_EQ(imena(dohvatljivo()), (std::vector<std::string>{"PrekinuoBtn"}));
    tapniPlocu(prije, "Prekinuo");
    // Whatever the taps had sent would be in by now.
    until([] { return false; }, 300ms);
    EXPECT_EQ(posljeIzlaska(), std::vector<std::string>{});
    EXPECT_TRUE(active("Prekinuo"));
    // The back key answers the notice as its one button does, back to the hub, and opens no exit
    // dialog behind it.
    recordScene("Pocetni_meni");
    driver.back();
    driver.frames(1);
    EXPECT_FALSE(active("Izlazak"));
    EXPECT_EQ(scenesLoaded, std::vector<std::string>{"Pocetni_meni"});
    EXPECT_EQ(posljeIzlaska(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(SixGames, LeavingAMatch,
                         ::testing::Values("Tvorka_multi", "Racunko_multi", "Kombinacije_multi",
                                           "Pitalo_multi", "Parovi_multi", "Asocijacije_multi"),
                         [](const auto& info) { return info.param; });

}  // namespace
