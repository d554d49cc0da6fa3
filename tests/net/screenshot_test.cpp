// The matchmaking scene and the hub's friends panel as a player sees them, drawn offscreen into
// the build folder for a person to look at; the test checks that they are drawn, that buttons
// are large enough for a thumb and that no text is too small to read.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "hub/Main_menu.hpp"
#include "hub/Mreza.hpp"
#include "hub/Pocetni_meni_scena.hpp"
#include "platform/ads/ads.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/sdl/offscreen_renderer.hpp"
#include "services/Konfiguracija.hpp"
#include "tests/net/match_fixture.hpp"
#include "tests/server/web/web_server.hpp"

namespace nettest {
namespace {

// Fixture for the pictures. The helpers read whatever scene the engine holds at that moment, so a
// test loads its scene and runs a few frames before it calls them. Most of them report by gtest
// checks inside themselves, and an ASSERT there leaves only the helper, not the test.
class ScreenshotTest : public MatchTest {
protected:
    // Draws the frame into the build folder; the share of pixels that differ from the corner one.
    double draw(const std::string& file) {
        platform::Picture pic;
        const auto err = platform::sdl::renderToPicture(engine::buildDrawList(), pic);
        EXPECT_FALSE(err.has_value()) << err.value_or("");
        // With no picture the share is 0, so the caller's lower limit fails too and no pixel is
        // read.
        if (err) return 0;
        const std::filesystem::path out = std::filesystem::path(KVIZ_BIN_DIR) / "screenshots";
        std::filesystem::create_directories(out);
        // The list is built a second time for the file, but no frame runs in between, so the
        // measured picture and the saved one show the same state.
        platform::sdl::renderToPng(engine::buildDrawList(), (out / file).string());
        // The top left pixel stands for the background. An object drawn over that corner would
        // turn the measure round, as the share would then count what differs from that object.
        const std::uint8_t* px = pic.rgba.data();
        const int r0 = px[0], g0 = px[1], b0 = px[2];
        long differ = 0;
        for (long i = 0; i < static_cast<long>(pic.width) * pic.height; ++i, px += 4) {
            // The three colour differences are added and alpha is left out. A pixel that is off by
            // 10 in each channel gives 30 and still counts as background; 11, 10 and 10 give 31
            // and count as drawn.
            if (std::abs(px[0] - r0) + std::abs(px[1] - g0) + std::abs(px[2] - b0) > 30) ++differ;
        }
        return static_cast<double>(differ) / (static_cast<double>(pic.width) * pic.height);
    }
    void expectReadable() {
        for (const auto& item : engine::buildDrawList()) {
            // Empty texts are skipped because they put nothing on the screen, whatever their font
            // size.
            if (item.kind == engine::DrawItem::Kind::Text && !item.text.empty()) {
                EXPECT_GE(item.fontSize, 40) << item.text;
            }
        }
    }
    // No ad of that size and place covers any of the objects shown.
    void expectClearOf(platform::AdSize size, platform::AdPosition where,
                       const std::vector<std::string>& names) {
        // The ad's place is computed, not taken from a shown ad, so the check works without an ad
        // being loaded.
        const engine::Rect ad = platform::adRect(size, where);
        for (const auto& name : names) {
            // An object that is missing or hidden fails here, so the list of names also checks
            // that these objects are on show.
            const engine::Object* o = engine::findActive(name);
            ASSERT_TRUE(o) << name;
            const engine::Rect r = o->canvasRect();
            // Two rectangles overlap when they do so on both axes. The comparisons are strict, so
            // an object that starts exactly where the ad ends is clear of it.
            const bool overlap =
                r.x < ad.x + ad.w && ad.x < r.x + r.w && r.y < ad.y + ad.h && ad.y < r.y + r.h;
            EXPECT_FALSE(overlap) << name << " at y " << r.y << ".." << r.y + r.h << " under the ad at y "
                                  << ad.y << ".." << ad.y + ad.h;
        }
    }
    void expectThumbSized(const std::string& name) {
        const engine::Object* o = engine::find(name);
        ASSERT_TRUE(o) << name;
        const engine::Rect r = o->canvasRect();
        // Only the height has a minimum. The width is free as long as the button stays within the
        // 1080 units across the canvas.
        EXPECT_GE(r.h, 120) << name;
        EXPECT_GE(r.x, 0) << name;
        EXPECT_LE(r.x + r.w, 1080) << name;
    }
};

TEST_F(ScreenshotTest, MatchmakingWaitingAndPlayersShown) {
    logIn("me", 7);
    auto& friendRoom = opponent("mefr", "fr");
    Main_menu::MultiplayerVrsta = Main_menu::PozivamPrijatelja;
    Main_menu::MultiplayerVrstaID = "fr";
    ASSERT_TRUE(engine::loadSceneNow("Multiplayer"));
    driver.frames(2);
    EXPECT_GT(draw("Multiplayer_cekanje.png"), 0.03);
    expectThumbSized("Button");
    expectReadable();
    expectClearOf(platform::kMediumRectangle, platform::AdPosition::Top, {"Naslov", "Poruka", "Button"});

    ASSERT_TRUE(until([&] { return friendRoom.has("Tu|me"); }));
    friendRoom.client.send("Ime|fr|Beta|12|5");
    ASSERT_TRUE(until([&] { return driver.state("Panel")->active; }));
    driver.frames(40);
    EXPECT_GT(draw("Multiplayer_igraci.png"), 0.15);
    expectReadable();
    expectClearOf(platform::kMediumRectangle, platform::AdPosition::Top,
                  {"Naslov", "Panel", "Igrac1_Slika", "Igrac2_Slika", "Igrac1_Text", "Igrac2_Text",
                   "SlikaLevel1", "SlikaLevel2", "Vrijeme", "Button"});
}

TEST_F(ScreenshotTest, FriendsPanelWithAnOnlineAndAnOfflineFriend) {
    webtest::WebServer web;
    ASSERT_TRUE(web.running());
    webtest::Game g(web);
    for (const char* id : {"me", "alfa", "beta"}) g.makeUser(id);
    for (const char* id : {"alfa", "beta"}) {
        // The request has to come first, as accepting needs one that is pending. The friends ask
        // and "me" accepts.
        g.request(id, "me");
        g.accept("me", id);
    }
    // The servers' ports are known only at run time, so the addresses are put together here. They
    // must be applied before the log-in and the scene load, which would otherwise work with other
    // settings.
    Konfiguracija::Vrijednosti v;
    v.webBase = "http://127.0.0.1:" + std::to_string(web.port()) + "/";
    v.hashKey = webtest::WebServer::kKey;
    v.relayHost = "127.0.0.1";
    v.relayPort = relay->port();
    Konfiguracija::Primijeni(v);
    mreza::Ukljuci();
    Pocetni_meni_scena::Registruj();
    logIn("me", 3);
    // Only beta gets a connection to the lobby. Alfa has an account but no connection, which gives
    // one online and one offline row.
    opponent("Tvorka", "beta");
    ASSERT_TRUE(engine::loadSceneNow("Pocetni_meni"));
    // The hub is ready for clicks once its receiving loop is scheduled; the load alone does not
    // show that.
    ASSERT_TRUE(until([&] { return hub() && hub()->isInvoking("ReceiveData"); }));
    // A false result means that the click went through.
    ASSERT_FALSE(driver.click("2Igraca_Button"));
    ASSERT_FALSE(driver.click("PrijateljBtn"));
    // The rows do not exist right after the click, so the test waits for both before it draws and
    // measures.
    ASSERT_TRUE(until([&] { return engine::findAll("friend(Clone)").size() == 2; }));
    driver.frames(2);
    EXPECT_GT(draw("Pocetni_meni_prijatelji.png"), 0.3);
    expectThumbSized("btnPrijatelji");
    expectClearOf(platform::bannerSizeForScreen(1080), platform::AdPosition::Bottom, {"btnPrijatelji"});
    for (engine::Object* row : engine::findAll("friend(Clone)")) {
        EXPECT_GE(row->canvasRect().h, 120);
        EXPECT_GE(row->findChild("btnDelete")->canvasRect().h, 120);
    }
    expectReadable();
    // This opens the question whether to delete, whose two answer buttons are measured below.
    ASSERT_FALSE(driver.click("btnDelete"));
    driver.frames(1);
    EXPECT_GT(draw("Pocetni_meni_brisanje.png"), 0.3);
    expectThumbSized("brisanjeBtnDa");
    expectThumbSized("brisanjeBtnNe");
}

}  // namespace
}  // namespace nettest
