// The hub's lobby against a real kviz-relay on loopback: a guest joins it, the relay's online
// answer reaches the menu, a newer relay version turns the two-player button into the update
// offer, and a trip to the background reconnects.

#include <gtest/gtest.h>
#include <unistd.h>

#include "hub/Main_menu.hpp"
#include "hub/Mreza.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Konfiguracija.hpp"
#include "services/LobiVeza.hpp"
#include "tests/hub/menu/hub_fixture.hpp"
#include "tests/hub/menu/web_process.hpp"

namespace hub_test {
namespace {

// The relay client's own hooks, as the program plugs them in (once per process).
struct PravaVeza {
    decltype(LobiVeza::napravi) napravi;
    decltype(LobiVeza::setupSocket) setupSocket;
    decltype(LobiVeza::subscribe) subscribe;
    decltype(LobiVeza::closeSocket) closeSocket;
    decltype(LobiVeza::ReceiveData) receiveData;
    decltype(LobiVeza::ZahtjevZaBrojIgraca) brojIgraca;
};

const PravaVeza& pravaVeza() {
    static const PravaVeza v = [] {
        mreza::Ukljuci();
        return PravaVeza{LobiVeza::napravi,     LobiVeza::setupSocket, LobiVeza::subscribe,
                         LobiVeza::closeSocket, LobiVeza::ReceiveData, LobiVeza::ZahtjevZaBrojIgraca};
    }();
    return v;
}

class RelayTest : public HubTest {
protected:
    void start(int version) {
        relayServer = std::make_unique<WebProcess>(WebProcess::Relay{version});
        if (!relayServer->running()) GTEST_SKIP() << relayServer->failure();
        const PravaVeza& v = pravaVeza();
        LobiVeza::napravi = v.napravi;
        LobiVeza::setupSocket = v.setupSocket;
        LobiVeza::subscribe = v.subscribe;
        LobiVeza::closeSocket = v.closeSocket;
        LobiVeza::ReceiveData = v.receiveData;
        LobiVeza::ZahtjevZaBrojIgraca = v.brojIgraca;
        Konfiguracija::Vrijednosti k;
        k.webBase = "http://127.0.0.1:9/";
        k.hashKey = "test-key";
        k.relayHost = "127.0.0.1";
        k.relayPort = relayServer->port();
        Konfiguracija::Primijeni(k);
        startHub();
    }
    void TearDown() override {
        HubTest::TearDown();
        relayServer.reset();
    }
    // Frames with a little real time between them, until the condition holds or time runs out.
    bool waitFor(const std::function<bool()>& condition) {
        for (int i = 0; i < 1500; ++i) {
            if (condition()) return true;
            driver.frames(1);
            usleep(2000);
        }
        return condition();
    }
    void guestLogin(const std::string& id) {
        Main_menu::igrac_ime = "Gost";
        Main_menu::igrac_ID = id;
        hub()->Log_In_Gost();
    }

    std::unique_ptr<WebProcess> relayServer;
};

TEST_F(RelayTest, AGuestJoinsTheLobbyAndSeesTheOnlineCount) {
    start(32);
    guestLogin("gst_Gost12345");
    ASSERT_TRUE(Main_menu::serverPovezan);
    ASSERT_TRUE(waitFor([] { return Main_menu::ulogovan; }));
    ASSERT_TRUE(waitFor([this] { return text("Online").rfind("Online: ", 0) == 0; })) << text("Online");
    EXPECT_EQ(hub()->verzijaServera, 32);
    EXPECT_FALSE(interactable("StatistikaButton"));
}

TEST_F(RelayTest, ANewerRelayTurnsTheTwoPlayerButtonIntoTheUpdateOffer) {
    start(33);
    guestLogin("gst_Gost12346");
    ASSERT_TRUE(waitFor([this] { return hub()->verzijaServera == 33; }));
    click("2Igraca_Button");
    EXPECT_TRUE(active("Update"));
    driver.frames(1);
    EXPECT_EQ(engine::currentSceneName(), "Pocetni_meni");
}

TEST_F(RelayTest, TheLobbyIsClosedInTheBackgroundAndJoinedAgainOnReturn) {
    start(32);
    guestLogin("gst_Gost12347");
    ASSERT_TRUE(waitFor([this] { return text("Online").rfind("Online: ", 0) == 0; }));
    driver.pause();
    EXPECT_EQ(Main_menu::server, nullptr);
    EXPECT_FALSE(Main_menu::povezanServer);
    EXPECT_TRUE(Main_menu::ulogovan);
    driver.resume();
    EXPECT_TRUE(Main_menu::serverPovezan);
    EXPECT_TRUE(Main_menu::povezanServer);
    hub()->verzijaServera = 0;
    EXPECT_TRUE(waitFor([this] { return hub()->verzijaServera == 32; }));

    // Logging out closes it for good.
    click("LogOut_Button");
    EXPECT_EQ(Main_menu::server, nullptr);
    EXPECT_EQ(text("Online"), "OFFLINE");
}

TEST_F(RelayTest, AGuestWhoseRelayIsGoneStaysLoggedOut) {
    start(32);
    relayServer.reset();  // nobody listens on that port any more
    guestLogin("gst_Gost12348");
    EXPECT_FALSE(Main_menu::serverPovezan);
    driver.frames(10);
    EXPECT_FALSE(Main_menu::ulogovan);
    EXPECT_TRUE(hub()->cekajPovezivanjeAktivno);
}

}  // namespace
}  // namespace hub_test
