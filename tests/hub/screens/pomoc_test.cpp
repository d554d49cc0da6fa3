// The help screen as a player uses it: pages, store links, the way out, and the lobby kept across
// the background.

#include "hub/Pomoc.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/Main_menu.hpp"
#include "platform/config/config.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/store_links.hpp"
#include "services/PlatformaHuba.hpp"
#include "tests/hub/screens/scene_fixture.hpp"

namespace {

// The page objects of the help scene, of which at most one should be active. shown() reports in
// this order, and the first is the start page.
const std::vector<std::string> kStranice = {"GlavniMeni", "PravilaIgre", "Bodovanje", "LevelXP",
                                            "DodavanjePrijatelja"};

// Opens the help scene with fixed store identifiers and an opener that launches nothing, so that
// links can be clicked and then read back from the store module.
class PomocTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        hubServices();
        platform::store::reset();
        platform::store::setOpener({"true"});  // opens nothing
        platform::store::configure({"ba.primjer.kviz", "Moja_Firma", "ba.primjer.drugi"});
    }
    void TearDown() override {
        platform::store::reset();
        ScreenFixture::TearDown();
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> s;
        for (const auto& p : kStranice) {
            // Collects each active page, so comparing the result with a single name also proves
            // that the other four are hidden.
            if (active(p)) s.push_back(p);
        }
        return s;
    }
};

TEST_F(PomocTest, EachPageButtonShowsItsPageAloneWithOneClick) {
    openScene("Pomoc");
    EXPECT_EQ(shown(), std::vector<std::string>{"GlavniMeni"});
    // The cases run in one scene, each starting from the page the last one left. That covers
    // moving straight from one page to another, and pressing a button whose page is already open,
    // which must still click once.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"PravilaBtn", "PravilaIgre"}, {"NazadBtn", "GlavniMeni"},
        {"BodovanjeBtn", "Bodovanje"}, {"LevelXPBtn", "LevelXP"},
        {"LevelXPBtn", "LevelXP"},     {"DodajPrijateljaBtn", "DodavanjePrijatelja"},
        {"NazadBtn", "GlavniMeni"},    {"NazadBtn", "GlavniMeni"},
    };
    int expectedClicks = 0;
    for (const auto& [button, page] : cases) {
        SCOPED_TRACE(button);
        // driver.click gives a value that tests false when the click went through, hence
        // ASSERT_FALSE around each of them.
        ASSERT_FALSE(driver.click(button));
        driver.frames(1);
        EXPECT_EQ(shown(), std::vector<std::string>{page});
        EXPECT_EQ(clicks(), ++expectedClicks);
    }
    EXPECT_EQ(driver.scene(), "Pomoc");
}

TEST_F(PomocTest, ReopensOnTheStartPageWhateverWasShownWhenItWasLeft) {
    openScene("Pomoc");
    ASSERT_FALSE(driver.click("BodovanjeBtn"));
    ASSERT_FALSE(driver.click("IzadjiBtn"));
    driver.frames(1);
    EXPECT_EQ(*hubLoads, 1);
    // One click for the page button and one for the way out.
    EXPECT_EQ(clicks(), 2);
    openScene("Pomoc");
    EXPECT_EQ(shown(), std::vector<std::string>{"GlavniMeni"});
}

TEST_F(PomocTest, TheStoreIdentifiersComeFromTheConfigurationAndALinkThatCannotOpenIsAnError) {
    platform::store::reset();  // nothing has filled the store settings yet
    platform::Config c = platform::config();
    c.set("appPackage", "ba.iz.konfiguracije");
    c.set("developerId", "Iz_Konfiguracije");
    // Must be in place before the scene opens, because the screen is expected to fill the empty
    // store settings from it.
    platform::setConfig(c);
    std::vector<std::string> errors;
    // The sink returned here is the earlier one. It has to be put back before the test ends,
    // because the new one refers to the local errors list.
    auto staro = engine::setLogSink([&](engine::LogLevel l, const std::string& m) {
        if (l == engine::LogLevel::Error) errors.push_back(m);
    });
    openScene("Pomoc");
    ASSERT_FALSE(driver.click("MojeAPPBtn"));  // no opener installed
    // The address is recorded even though opening it failed, so the link can be checked without an
    // opener.
    EXPECT_EQ(platform::store::lastOpened(),
              "https://play.google.com/store/apps/developer?id=Iz_Konfiguracije");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("did not open"), std::string::npos) << errors[0];
    platform::store::setOpener({"true"});
    ASSERT_FALSE(driver.click("OcijeniBtn"));
    EXPECT_EQ(platform::store::lastOpened(),
              "https://play.google.com/store/apps/details?id=ba.iz.konfiguracije");
    // Still the one error from the first link: with an opener installed the second adds none.
    EXPECT_EQ(errors.size(), 1u);
    engine::setLogSink(staro);
    // The configuration is global, so the defaults are loaded again for the tests that follow.
    platform::setConfig(platform::loadConfig({}).config);
}

TEST_F(PomocTest, StoreLinksOpenTheMakersAppsAndThisAppsPage) {
    openScene("Pomoc");
    ASSERT_FALSE(driver.click("MojeAPPBtn"));
    EXPECT_NE(platform::store::lastOpened().find("Moja_Firma"), std::string::npos)
        << platform::store::lastOpened();
    ASSERT_FALSE(driver.click("OcijeniBtn"));
    EXPECT_NE(platform::store::lastOpened().find("id=ba.primjer.kviz"), std::string::npos)
        << platform::store::lastOpened();
    // Counted together with the clicks: each link opens one page for one click and leaves the help
    // scene loaded.
    EXPECT_EQ(platform::store::openCount(), 2);
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(driver.scene(), "Pomoc");
}

TEST_F(PomocTest, BackKeyLoadsTheHubOnceWithoutAClick) {
    openScene("Pomoc");
    driver.back();
    driver.frames(1);
    EXPECT_EQ(*hubLoads, 1);
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(driver.scene(), "Pocetni_meni");
    driver.back();
    driver.frames(3);
    // A second press right after leaving must not load the hub again.
    EXPECT_EQ(*hubLoads, 1);  // the stand-in hub does nothing with the key
}

TEST_F(PomocTest, HidesTheBanner) {
    Main_menu::bannerView = platforma_huba::NapraviBaner(1080);
    Main_menu::PrikaziOglas();
    // Checked first, since a banner that was not showing would make the test pass for nothing.
    ASSERT_TRUE(platforma_huba::BanerPrikazan());
    openScene("Pomoc");
    EXPECT_FALSE(platforma_huba::BanerPrikazan());
}

TEST_F(PomocTest, NobodyLoggedInOpensAndClosesNothingInTheBackground) {
    openScene("Pomoc");
    driver.pause();
    driver.resume();
    // An empty list means that no client was even created, not just that none connected.
    EXPECT_TRUE(relej.napravljene.empty());
    EXPECT_EQ(Main_menu::server, nullptr);
    EXPECT_FALSE(Main_menu::serverPovezan);
}

TEST_F(PomocTest, ALoggedInPlayerReconnectsOncePerTripWithoutKeepAlive) {
    Main_menu::igrac_ID = "ana";
    Main_menu::ulogovan = Main_menu::ulogovanBaza = true;
    // A client that is already ready, recorded as the first entry of napravljene; the counts below
    // include it.
    Main_menu::server = relej.nova(true);
    Main_menu::serverPovezan = Main_menu::povezanServer = true;
    openScene("Pomoc");
    driver.resume();  // no trip to the background: nothing changes
    EXPECT_EQ(relej.napravljene.size(), 1u);
    for (int trip = 1; trip <= 2; ++trip) {
        SCOPED_TRACE(trip);
        // Holds the client of this trip, because back() will name its successor after the resume.
        auto prije = relej.napravljene.back();
        driver.pause();
        EXPECT_TRUE(prije->zatvorena);
        EXPECT_FALSE(Main_menu::povezanServer);
        driver.resume();
        // Each trip adds exactly one client: two after the first trip and three after the second.
        ASSERT_EQ(relej.napravljene.size(), 1u + trip);
        // A new client starts without channels, so the player's own one has to be subscribed again
        // after each reconnect.
        EXPECT_EQ(relej.napravljene.back()->pretplate, std::vector<std::string>{"Tvorka|ana"});
        EXPECT_TRUE(Main_menu::serverPovezan);
        EXPECT_TRUE(Main_menu::povezanServer);
    }
    driver.seconds(20.0);
    // Twenty seconds would be enough for the "OV" messages that the result screens send, so the
    // empty list shows that the help screen sends none.
    EXPECT_TRUE(relej.napravljene.back()->poslano.empty());
}

}  // namespace
