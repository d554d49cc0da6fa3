// The guest login through the guest keyboard, with the guest's Player ID on the real relay.

#include "hub/Main_menu.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/object.hpp"
#include "platform/settings/settings_store.hpp"
#include "services/Tastatura.hpp"
#include "tests/hub/identity/identity_fixture.hpp"

namespace identity_test {
namespace {

using GuestTest = IdentityTest;

TEST_F(GuestTest, EmptyNameLogsInAsIme) {
    startHub();
    click("LogInGost_Button");
    // The ID contains the start-up time, so the clock is read right before the click; a frame run
    // in between could give a different ID.
    const float seconds = engine::realtimeSinceStartup();
    click("GostOK");
    EXPECT_FALSE(active("TastaturaGost"));
    EXPECT_EQ(Main_menu::igrac_ime, "Ime");
    EXPECT_EQ(Main_menu::igrac_ID, Tastatura::GostID("Ime", seconds));
    EXPECT_EQ(Main_menu::igrac_ID.rfind("gst_Ime", 0), 0u);
    EXPECT_EQ(platform::settings().getString("GostIme"), "Ime");
    // The name and ID are set by the click itself, but the login completes later through the relay
    // and has to be waited for.
    ASSERT_TRUE(until([this] { return loggedIn(); }));
    EXPECT_TRUE(Main_menu::ulogovanKaoGost);
    EXPECT_EQ(Main_menu::igrac_Level(), 1);
    EXPECT_EQ(text("Ime_igraca"), "Ime");
    EXPECT_FALSE(interactable("StatistikaButton")) << "guests have no statistics";
    EXPECT_TRUE(inLobby(Main_menu::igrac_ID));
}

// "gst_" takes 4 characters and the name 12, which leaves 9 for the seconds text. The typed
// capitals also come out as one capital followed by small letters.
TEST_F(GuestTest, LongNameGivesAPlayerIdOfExactly25Characters) {
    startHub();
    click("LogInGost_Button");
    typeGuest("ABCDEFGHIJKL");
    const float seconds = engine::realtimeSinceStartup();
    ASSERT_LT(seconds, 1.0f) << "a start-up time below a second has the longest seconds text";
    click("GostOK");
    EXPECT_EQ(Main_menu::igrac_ime, "Abcdefghijkl");
    EXPECT_EQ(Main_menu::igrac_ID.size(), 25u);
    EXPECT_EQ(Main_menu::igrac_ID, Tastatura::GostID("Abcdefghijkl", seconds));
    EXPECT_EQ(Main_menu::igrac_ID.rfind("gst_Abcdefghijkl0.", 0), 0u);
    ASSERT_TRUE(until([this] { return loggedIn(); }));
    EXPECT_TRUE(inLobby(Main_menu::igrac_ID));
    EXPECT_EQ(platform::settings().getString("GostIme"), "Abcdefghijkl");
}

// Only the display name is shortened: the 18-letter name shows 16 letters, while the ID and the
// saved setting keep all 18. A space becomes an underscore; "#" and "|" are dropped.
TEST_F(GuestTest, RememberedNameIsSanitisedAndTheDisplayNameCutAfterSeventeen) {
    struct Case {
        const char* saved;
        const char* display;
        const char* idName;
    };
    const Case cases[] = {
        {"Ana Marija", "Ana_Marija", "Ana_Marija"},
        {"Abcdefghijklmnopq", "Abcdefghijklmnopq", "Abcdefghijklmnopq"},   // 17: kept whole
        {"Abcdefghijklmnopqr", "Abcdefghijklmnop", "Abcdefghijklmnopqr"},  // 18: cut to 16
        {"Pe#ro|", "Pero", "Pero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        platform::settings().setString("GostIme", c.saved);
        // The hub starts once and serves all the cases. Later names are saved while it runs, so
        // the keyboard must take the setting no earlier than when it is opened.
        if (!hub()) startHub();
        click("LogInGost_Button");
        const float seconds = engine::realtimeSinceStartup();
        click("GostOK");
        EXPECT_EQ(Main_menu::igrac_ime, c.display);
        EXPECT_EQ(Main_menu::igrac_ID, Tastatura::GostID(c.idName, seconds));
        EXPECT_EQ(platform::settings().getString("GostIme"), c.idName) << "saved as the field showed it";
        ASSERT_TRUE(until([this] { return loggedIn(); }));
        EXPECT_EQ(text("Ime_igraca"), c.display);
        // Logging out brings the hub back to where the next case can press the guest button.
        click("LogOut_Button");
        EXPECT_FALSE(loggedIn());
    }
}

TEST_F(GuestTest, WithoutARelayTheGuestStaysLoggedOut) {
    // The relay goes before the hub starts, so no connection can succeed. A fixed 20 frames are
    // run because there is no event to wait for.
    relay.reset();
    startHub();
    click("LogInGost_Button");
    click("GostOK");
    frames(20);
    EXPECT_FALSE(Main_menu::ulogovan);
    EXPECT_FALSE(Main_menu::povezanServer);
    EXPECT_FALSE(loggedIn());
}

}  // namespace
}  // namespace identity_test
