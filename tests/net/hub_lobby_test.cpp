// The hub's side of the lobby on the real relay and the real kviz-web: the lobby poll and the
// invitation panel, and the friends panel with its online marks, invitation and deletion.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "hub/Main_menu.hpp"
#include "hub/Mreza.hpp"
#include "hub/Pocetni_meni_scena.hpp"
#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Konfiguracija.hpp"
#include "tests/net/match_fixture.hpp"
#include "tests/server/web/web_server.hpp"

namespace nettest {
namespace {

using namespace std::chrono_literals;

class HubLobbyTest : public MatchTest {
protected:
    // Both servers choose their ports at run time, so the configuration is filled in here. It is
    // applied before the network part is switched on and before the hub scene, which relies on
    // both, is registered.
    void SetUp() override {
        MatchTest::SetUp();
        ASSERT_TRUE(web.running());
        Konfiguracija::Vrijednosti v;
        v.webBase = "http://127.0.0.1:" + std::to_string(web.port()) + "/";
        v.hashKey = webtest::WebServer::kKey;
        v.relayHost = "127.0.0.1";
        v.relayPort = relay->port();
        Konfiguracija::Primijeni(v);
        mreza::Ukljuci();
        Pocetni_meni_scena::Registruj();
    }
    // The hub as it stands after a completed login: lobby joined, polls running.
    void openHub() {
        logIn("me", 3);
        ASSERT_TRUE(engine::loadSceneNow("Pocetni_meni"));
        // The hub object may not exist yet, so it is tested before its poll is asked about.
        // Messages sent by a test count on that poll running.
        ASSERT_TRUE(until([&] { return hub() && hub()->isInvoking("ReceiveData"); }));
    }
    bool active(const std::string& name) const {
        const auto s = driver.state(name);
        return s && s->active;
    }
    std::string text(const std::string& name) const { return driver.text(name).value_or("<none>"); }
    // The condition is never true, so frames keep running for the full 150 ms. It serves checks
    // that nothing happens, where there is no event to wait for.
    void settle() {
        until([] { return false; }, 150ms);
    }

    webtest::WebServer web;
};

TEST_F(HubLobbyTest, TheLobbyPollShowsAndWithdrawsAnInvitationAndIgnoresGarbledLines) {
    openHub();
    auto& fr = opponent("Tvorka", "fr");
    auto& other = opponent("Tvorka", "xx");
    // The online count from the relay's answer.
    ASSERT_TRUE(until([&] { return text("Online").rfind("Online: ", 0) == 0; }));
    EXPECT_EQ(hub()->verzijaServera, 32);

    struct Step {
        Opponent* from;
        std::string line;
        bool panelShown;
        std::string name;
    };
    const std::vector<Step> steps = {
        {&fr, "GmZ|fr|me|Beta", false, ""},          // too few fields
        {&fr, "GmZ|fr|me|Beta|sedam", false, ""},    // the avatar is no number
        {&fr, "GmZ|fr|me|Beta|7", true, "Beta"},     // shown
        {&other, "CnGmZ|xx|me", true, "Beta"},       // withdrawn by someone else: stays
        {&fr, "CnGmZ|fr", true, "Beta"},             // no addressee
        {&other, "GmZ|xx|me|Gama|3", true, "Gama"},  // a second invitation replaces the first
        {&fr, "CnGmZ|fr|me", true, "Gama"},          // the first inviter no longer counts
        {&other, "CnGmZ|xx|me", false, "Gama"},      // withdrawn by its sender
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.line);
        s.from->client.send(s.line);
        settle();
        EXPECT_EQ(active("Poziv"), s.panelShown);
        if (!s.name.empty()) {
            EXPECT_EQ(text("PozivTxt"), s.name);
        }
    }
    EXPECT_EQ(Main_menu::MultiplayerVrstaID, "xx");
    EXPECT_EQ(Main_menu::primioPozivZaIgru[Main_menu::PozivID], "xx");
    EXPECT_TRUE(Main_menu::server->poruke.empty());
}

TEST_F(HubLobbyTest, DecliningAnInvitationAnswersTheInviterAndAcceptingOpensTheMatch) {
    openHub();
    auto& fr = opponent("Tvorka", "fr");
    fr.client.send("GmZ|fr|me|Beta|7");
    ASSERT_TRUE(until([&] { return active("Poziv"); }));
    ASSERT_FALSE(driver.click("OdbijPozivBtn"));
    EXPECT_FALSE(active("Poziv"));
    // The answer names the decliner first and the inviter second, the reverse of the invitation's
    // "fr|me".
    ASSERT_TRUE(until([&] { return fr.has("OdPr|me|fr"); }));

    // The declined invitation is used up, so accepting needs a new one.
    fr.client.send("GmZ|fr|me|Beta|7");
    ASSERT_TRUE(until([&] { return active("Poziv"); }));
    ASSERT_FALSE(driver.click("PrihvatiPozivBtn"));
    driver.frames(2);
    EXPECT_EQ(engine::currentSceneName(), "Multiplayer");
    EXPECT_EQ(Main_menu::MultiplayerVrsta, 3);
    // The room name is the inviter's id followed by the player's own, "fr" + "me". Both sides must
    // form the same name to meet.
    EXPECT_EQ(*Multiplayer::sobaMultiplayer, "frme");
}

TEST_F(HubLobbyTest, AFriendRequestNoticeShowsUnlessTheSenderIsBlocked) {
    openHub();
    Main_menu::listaBlokiranih["bad"] = {"1", "Bad"};
    auto& bad = opponent("Tvorka", "bad");
    auto& fr = opponent("Tvorka", "fr");
    bad.client.send("DP|bad|me");
    // Nothing is expected to appear, so the test waits a fixed time. The same request from fr
    // afterwards shows that the notice does work for a sender who is not blocked.
    settle();
    EXPECT_FALSE(active("PozivZaPrijateljstvo"));
    fr.client.send("DP|fr|me");
    ASSERT_TRUE(until([&] { return active("PozivZaPrijateljstvo"); }));
}

TEST_F(HubLobbyTest, TheFriendsPanelListsOnlineFriendsFirstAndInvitesOne) {
    webtest::Game g(web);
    for (const char* id : {"me", "alfa", "beta"}) g.makeUser(id);
    for (const char* id : {"alfa", "beta"}) {
        ASSERT_EQ(g.request(id, "me"), "OK");
        g.accept("me", id);
    }
    openHub();
    auto& beta = opponent("Tvorka", "beta");
    settle();
    ASSERT_FALSE(driver.click("2Igraca_Button"));
    ASSERT_FALSE(driver.click("PrijateljBtn"));
    EXPECT_TRUE(active("Prijatelji"));
    EXPECT_FALSE(active("IzborMulti"));
    ASSERT_TRUE(until([&] { return engine::findAll("friend(Clone)").size() == 2; }));

    const auto rows = engine::findAll("friend(Clone)");
    EXPECT_EQ(rows[0]->findChild("friendIme")->text().text, "beta");
    EXPECT_EQ(rows[0]->findChild("friendOnlineTxt")->text().text, "ONLINE");
    {
        // Green, and readable on the row's light plate (4.5:1, the least for text of this size).
        const engine::Color c = rows[0]->findChild("friendOnlineTxt")->text().color;
        EXPECT_GT(c.g, c.r);
        EXPECT_GT(c.g, c.b);
        const auto luminance = [](engine::Color k) {
            const auto lin = [](std::uint8_t v) {
                const double x = v / 255.0;
                return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * lin(k.r) + 0.7152 * lin(k.g) + 0.0722 * lin(k.b);
        };
        const double a = luminance(c), b = luminance(rows[0]->image().color);
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5);
    }
    EXPECT_TRUE(rows[0]->button().interactable);
    EXPECT_EQ(rows[1]->findChild("friendIme")->text().text, "alfa");
    EXPECT_FALSE(rows[1]->button().interactable);
    EXPECT_EQ(Main_menu::prijateljiLista.size(), 2u);

    // Within 30 s the button draws the lists held, without asking the relay.
    ASSERT_FALSE(driver.click("btnPrijatelji"));
    EXPECT_FALSE(active("Prijatelji"));
    driver.frames(1);
    EXPECT_TRUE(engine::findAll("friend(Clone)").empty());
    const int asked = Main_menu::vrijemeIzmedjuPrijatelja;
    ASSERT_FALSE(driver.click("2Igraca_Button"));
    ASSERT_FALSE(driver.click("PrijateljBtn"));
    EXPECT_EQ(Main_menu::vrijemeIzmedjuPrijatelja, asked);
    EXPECT_EQ(engine::findAll("friend(Clone)").size(), 2u);

    ASSERT_FALSE(driver.click("friend(Clone)"));
    EXPECT_EQ(Main_menu::MultiplayerVrsta, 2);
    EXPECT_EQ(Main_menu::MultiplayerVrstaID, "beta");
    ASSERT_TRUE(until([&] { return beta.has("GmZ|me|beta|Ja|2"); }));
    EXPECT_EQ(engine::currentSceneName(), "Multiplayer");
}

TEST_F(HubLobbyTest, DeletingAFriendRemovesTheFriendshipAndTheRow) {
    webtest::Game g(web);
    for (const char* id : {"me", "alfa"}) g.makeUser(id);
    ASSERT_EQ(g.request("alfa", "me"), "OK");
    g.accept("me", "alfa");
    openHub();
    ASSERT_FALSE(driver.click("2Igraca_Button"));
    ASSERT_FALSE(driver.click("PrijateljBtn"));
    ASSERT_TRUE(until([&] { return engine::findAll("friend(Clone)").size() == 1; }));
    ASSERT_FALSE(driver.click("btnDelete"));
    // The delete button opens a question naming the friend; the friendship is removed after the
    // yes button below.
    EXPECT_TRUE(active("BrisanjeDijalog"));
    EXPECT_EQ(text("brisanjeIme"), "alfa");
    ASSERT_FALSE(driver.click("brisanjeBtnDa"));
    EXPECT_FALSE(active("BrisanjeDijalog"));
    // The list empties once the backend has answered, so this is awaited. The frame after it lets
    // the row disappear.
    ASSERT_TRUE(until([] { return Main_menu::prijateljiLista.empty(); }));
    driver.frames(1);
    EXPECT_TRUE(engine::findAll("friend(Clone)").empty());
    EXPECT_TRUE(active("nemasPrijatelja"));
    // Asking the backend directly shows that the friendship is gone there as well, not just from
    // the list held by the hub.
    EXPECT_EQ(g.friends("me"), "NEMA");
}

}  // namespace
}  // namespace nettest
