// The hub's start step as a player meets it: first start, restart with saved settings, automatic
// login, return from a game, and the menu drawn for each login state.

#include <gtest/gtest.h>

#include "hub/Main_menu.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/silent_audio.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/social_sdk/social_sdk.hpp"
#include "services/LobiVeza.hpp"
#include "services/SlanjePrimanjeSlika.hpp"
#include "services/Zvuk.hpp"
#include "tests/hub/menu/hub_fixture.hpp"
#include "tests/support/table_rows.hpp"
#include "util/AvatariHolder.hpp"
#include "util/LokalnoVrijeme.hpp"
#include "util/Sifrovanje.hpp"

namespace hub_test {
namespace {

// The cast is unchecked, so the audio in use must really be a SilentAudio; with any other backend
// the calls made through this reference would be undefined behaviour.
const platform::SilentAudio& silent() {
    return static_cast<const platform::SilentAudio&>(platform::audio());
}

// Runs the start step on an empty store, so every value checked here is a default rather than
// something an earlier run saved.
TEST_F(HubTest, FirstStartShowsTheLoggedOutMenuAndKeepsWaitingForALogin) {
    startHub();
    EXPECT_TRUE(Main_menu::muzika);
    EXPECT_TRUE(Main_menu::efekti);
    EXPECT_TRUE(engine::find("MuzikaToggle")->toggle().isOn());
    EXPECT_TRUE(engine::find("EfektiToggle")->toggle().isOn());
    EXPECT_TRUE(engine::find("GostiToggle")->toggle().isOn());
    EXPECT_EQ(silent().music(), "muzika");
    EXPECT_FALSE(Main_menu::ulogovan);

    // Of the buttons the menu manages only login and single player work.
    EXPECT_TRUE(interactable("LogIn_Button"));
    EXPECT_TRUE(interactable("1Igrac_Button"));
    EXPECT_FALSE(interactable("2Igraca_Button"));
    EXPECT_FALSE(interactable("Tabela_Button"));
    EXPECT_FALSE(interactable("LogOut_Button"));
    EXPECT_FALSE(interactable("StatistikaButton"));
    EXPECT_TRUE(active("StatistikaShadow"));
    EXPECT_FALSE(active("Ime_igraca"));
    EXPECT_FALSE(active("Profil_slika"));
    EXPECT_FALSE(active("ShareButton"));
    for (const char* panel :
         {"Izlazak", "IzborMulti", "Poziv", "Update", "Image", "OcjenaPanel", "Prijatelji"}) {
        EXPECT_FALSE(active(panel)) << panel;
    }
    // The driver's click returns an optional. A value is expected here because the button is not
    // interactable and must refuse the click.
    EXPECT_TRUE(driver.click("2Igraca_Button").has_value());

    // A fresh installation gets its rating keys and item memories; no prompt.
    EXPECT_EQ(store().getInt("ocjena_ocjenio", -1), 0);
    // The -1 default tells a missing key from a stored 0, so this passes only if the start step
    // really wrote the key.
    EXPECT_EQ(store().getInt("ocjena_brojIgara", -1), 0);
    for (const char* key : {"pitanje_Pitalo", "pitanje_Parovi", "pitanje_Asocijacije"}) {
        EXPECT_EQ(store().getString(key), "0|0") << key;
    }

    // The connection wait polls for the whole visit.
    driver.seconds(30);
    EXPECT_TRUE(hub()->isRoutineRunning("CekajPovezivanje"));
    EXPECT_TRUE(hub()->cekajPovezivanjeAktivno);
    // Thirty seconds of waiting with nobody logged in must cost no traffic: the wait looks at
    // local state and neither connects to the relay nor asks the web for anything.
    EXPECT_EQ(relay.connects, 0);
    EXPECT_TRUE(http->urls.empty());
}

struct SoundSettingCase {
    const char* name;
    const char* key;
    int stored;
    bool expected;
};
void PrintTo(const SoundSettingCase& c, std::ostream* os) {
    *os << c.name;
}
using SavedSoundSetting = test_support::WithRow<HubTest, SoundSettingCase>;

TEST_P(SavedSoundSetting, IsTakenOnlyWhenItIsExactlyOne) {
    const SoundSettingCase& c = GetParam();
    store().setInt(c.key, c.stored);
    startHub();
    const bool value = std::string(c.key) == "muzika" ? Main_menu::muzika : Main_menu::efekti;
    EXPECT_EQ(value, c.expected);
    const std::string toggle = std::string(c.key) == "muzika" ? "MuzikaToggle" : "EfektiToggle";
    EXPECT_EQ(engine::find(toggle)->toggle().isOn(), c.expected);
    if (std::string(c.key) == "muzika") {
        EXPECT_EQ(silent().isMusicPlaying(), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(StoredValues, SavedSoundSetting,
                         ::testing::Values(SoundSettingCase{"music 0", "muzika", 0, false},
                                           SoundSettingCase{"music 1", "muzika", 1, true},
                                           SoundSettingCase{"music 7", "muzika", 7, false},
                                           SoundSettingCase{"effects 0", "efekti", 0, false},
                                           SoundSettingCase{"effects 1", "efekti", 1, true},
                                           SoundSettingCase{"effects minus 1", "efekti", -1, false}),
                         test_support::RowName{});

// The store starts empty and both sounds start on, so the first click on a toggle stores 0 and a
// second one stores 1.
TEST_F(HubTest, SwitchingTheTogglesStoresTheSettingAndActsAtOnce) {
    startHub();
    click("MuzikaToggle");
    EXPECT_FALSE(Main_menu::muzika);
    EXPECT_EQ(store().getInt("muzika", -1), 0);
    EXPECT_FALSE(silent().isMusicPlaying());
    click("MuzikaToggle");
    EXPECT_EQ(store().getInt("muzika", -1), 1);
    EXPECT_TRUE(silent().isMusicPlaying());

    click("EfektiToggle");
    EXPECT_FALSE(Main_menu::efekti);
    EXPECT_EQ(store().getInt("efekti", -1), 0);

    click("GostiToggle");
    EXPECT_FALSE(Main_menu::igraProtivGostiju);
    // Unlike the two sound settings, this choice is not stored under its field's name. The toggle
    // must still be off after the reload below, within the same process.
    EXPECT_FALSE(store().has("igraProtivGostiju"));

    // The next visit shows what was chosen.
    engine::loadScene("Pocetni_meni");
    // Two frames are needed after loadScene: the first brings the scene in and the second runs the
    // start step that sets the toggles.
    driver.frames(2);
    EXPECT_FALSE(engine::find("EfektiToggle")->toggle().isOn());
    EXPECT_FALSE(engine::find("GostiToggle")->toggle().isOn());
}

// Follows a saved login all the way through: the name is cleaned, the password deciphered, the
// account reply split into fields, the lobby joined under the cleaned name and the menu redrawn.
TEST_F(HubTest, AutomaticLoginWithASavedAccountLogsInAndShowsTheLevel) {
    // The value 1 means a saved account login, while 2 hands over to the social network login. All
    // three keys must be in place before startHub, since the start step reads them.
    store().setInt("automatskoLogovanjeNovo", 1);
    // The space, the dot and the ampersand each become an underscore, so this name logs in as
    // ana_b_c_d.
    store().setString("IgracIme", "ana b.c&d");
    store().setString("IgracSifra", sifrovanje::EncryptString("tajna"));
    // The account reply is level, XP and picture number: 12, 3400 and 5. In the second reply #
    // ends a blocked player, so two entries are expected and the trailing # adds no empty third
    // one.
    answerAccount("12|3400|5", "pera|3|Pera#mika|4|Mika#");
    startHub();
    driver.frames(5);

    EXPECT_TRUE(Main_menu::ulogovan);
    EXPECT_FALSE(Main_menu::ulogovanKaoGost);
    EXPECT_EQ(Main_menu::igrac_ID, "ana_b_c_d");
    EXPECT_EQ(Main_menu::igrac_ime, "ana_b_c_d");
    EXPECT_EQ(Main_menu::igrac_Sifra, "tajna");
    EXPECT_EQ(Main_menu::igrac_Level(), 12);
    EXPECT_EQ(Main_menu::igrac_XP(), 3400);
    EXPECT_EQ(Main_menu::igrac_XPSledeciNivo, 23000);
    EXPECT_EQ(Main_menu::igracSlikaNova, 5);
    EXPECT_EQ(Main_menu::listaBlokiranih.size(), 2u);
    ASSERT_EQ(relay.subscriptions.size(), 1u);
    // The lobby subscription is built from the cleaned name, not from the name as it was saved.
    EXPECT_EQ(relay.subscriptions[0], "Tvorka|ana_b_c_d");

    EXPECT_EQ(text("txtLevel"), "12");
    EXPECT_EQ(text("Ime_igraca"), "ana_b_c_d");
    EXPECT_EQ(text("txtXP"), "XP 3400/23000");
    EXPECT_TRUE(active("imgLevel"));
    EXPECT_TRUE(interactable("2Igraca_Button"));
    EXPECT_TRUE(interactable("StatistikaButton"));
    EXPECT_FALSE(interactable("LogIn_Button"));
    EXPECT_FALSE(active("StatistikaShadow"));

    // The lobby polls run and the friend requests were fetched once.
    EXPECT_GT(relay.receivePolls, 0);
    EXPECT_EQ(http->urlsOf("skiniZahtjev.php").size(), 1u);
    EXPECT_FALSE(hub()->cekajPovezivanjeAktivno);
    // The saved login stays.
    EXPECT_EQ(store().getInt("automatskoLogovanjeNovo", -1), 1);
}

struct LoginFailureCase {
    const char* name;
    const char* reply;
    const char* error;
    const char* message;
};
void PrintTo(const LoginFailureCase& c, std::ostream* os) {
    *os << c.name;
}
using AccountLoginFailure = test_support::WithRow<HubTest, LoginFailureCase>;

TEST_P(AccountLoginFailure, LeavesThePlayerLoggedOutWithAWorkingLoginButton) {
    const LoginFailureCase& c = GetParam();
    store().setInt("automatskoLogovanjeNovo", 1);
    store().setString("IgracIme", "ana");
    http->rule = [c](const std::string& url) -> FakeHttp::Answer {
        if (url.find("/getData.php?") != std::string::npos) return {c.reply, c.error};
        return {"NEMA", ""};
    };
    startHub();
    driver.frames(5);
    EXPECT_FALSE(Main_menu::ulogovan);
    EXPECT_FALSE(Main_menu::ulogovanBaza);
    EXPECT_TRUE(interactable("LogIn_Button"));
    EXPECT_TRUE(active("PorukaDijalog"));
    EXPECT_EQ(text("PorukaTekst"), c.message);
    EXPECT_EQ(relay.connects, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, AccountLoginFailure,
    ::testing::Values(
        LoginFailureCase{"no such player", "NEMA", "", "Nema tog korisnika ili šifra nije tačna!"},
        LoginFailureCase{"database error", "Greska", "", "Greška u komunikaciji sa bazom!"},
        LoginFailureCase{"connection refused", "", "connection refused", "Greška u komunikaciji sa bazom!"},
        LoginFailureCase{"xp no number", "12|abc", "", "Greška u komunikaciji sa bazom!"},
        LoginFailureCase{"one field", "7", "", "Greška u komunikaciji sa bazom!"}),
    test_support::RowName{});

// Here the account answers well and the lobby fails. A login needs both, so the good account reply
// alone must not leave the player logged in.
TEST_F(HubTest, AutomaticLoginWithAnUnreachableRelayEndsLoggedOutAndForgetsTheSavedLogin) {
    store().setInt("automatskoLogovanjeNovo", 1);
    store().setString("IgracIme", "ana");
    store().setString("IgracSifra", sifrovanje::EncryptString("tajna"));
    relay.reachable = false;
    answerAccount("3|100|2");
    startHub();
    driver.frames(5);
    EXPECT_FALSE(Main_menu::ulogovan);
    EXPECT_FALSE(Main_menu::povezanServer);
    EXPECT_TRUE(Main_menu::igrac_ID.empty());
    // The name and password are removed from the store, while the automatic login setting stays as
    // a stored 0. The next start therefore finds no account to log in with.
    EXPECT_FALSE(store().has("IgracIme"));
    EXPECT_FALSE(store().has("IgracSifra"));
    EXPECT_EQ(store().getInt("automatskoLogovanjeNovo", -1), 0);
    EXPECT_TRUE(interactable("LogIn_Button"));
}

TEST_F(HubTest, ALoginWithAutomaticLoginOnSavesNameAndEncipheredPassword) {
    answerAccount("1|0|1");
    startHub();
    // PovezivanjeNaServere takes the identity from these static fields, so they must be filled
    // before the call. They are set after startHub because entering the hub without a lobby clears
    // them.
    Main_menu::igrac_ID = Main_menu::igrac_ime = "zika";
    Main_menu::igrac_Sifra = "lozinka";
    Main_menu::logovanjeTip = "Moj";
    Main_menu::automatskoLogovanje = true;
    hub()->PovezivanjeNaServere();
    driver.frames(5);
    ASSERT_TRUE(Main_menu::ulogovan);
    EXPECT_EQ(store().getString("IgracIme"), "zika");
    // Two checks belong together: the stored text must differ from the password, and deciphering
    // it must give the password back.
    EXPECT_NE(store().getString("IgracSifra"), "lozinka");
    EXPECT_EQ(sifrovanje::DecryptString(store().getString("IgracSifra")), "lozinka");
    EXPECT_EQ(store().getInt("automatskoLogovanjeNovo", -1), 1);
    // The password travels only inside hashes.
    for (const auto& u : http->urls) EXPECT_EQ(u.find("lozinka"), std::string::npos) << u;
}

struct LoginKindCase {
    const char* kind;
    bool guest;
    const char* loginKind;
    bool statistics, friends, level, ownPicture;
};
void PrintTo(const LoginKindCase& c, std::ostream* os) {
    *os << c.kind;
}
using MenuState = test_support::WithRow<HubTest, LoginKindCase>;

TEST_P(MenuState, ForEachKindOfLogin) {
    const LoginKindCase& c = GetParam();
    startHub();
    Main_menu::ulogovan = true;
    Main_menu::ulogovanKaoGost = c.guest;
    Main_menu::logovanjeTip = c.loginKind;
    Main_menu::igrac_ime = "Mara";
    Main_menu::igrac_Level(4);
    hub()->AzurirajDugmice();
    EXPECT_FALSE(interactable("LogIn_Button"));
    for (const char* b : {"1Igrac_Button", "2Igraca_Button", "Tabela_Button", "LogOut_Button"}) {
        EXPECT_TRUE(interactable(b)) << b;
    }
    EXPECT_EQ(interactable("StatistikaButton"), c.statistics);
    EXPECT_EQ(active("StatistikaShadow"), !c.statistics);
    EXPECT_EQ(interactable("PrijateljBtn"), c.friends);
    EXPECT_EQ(active("imgLevel"), c.level);
    EXPECT_EQ(active("txtLevel"), c.level);
    EXPECT_EQ(interactable("SlikaButton"), c.ownPicture);
    EXPECT_EQ(text("Ime_igraca"), "Mara");
    EXPECT_TRUE(active("Ime_igraca"));
    EXPECT_TRUE(active("Profil_slika"));
    EXPECT_TRUE(active("ShareButton"));
    if (c.level) {
        EXPECT_EQ(text("txtLevel"), "4");
    }
}

INSTANTIATE_TEST_SUITE_P(LoginKinds, MenuState,
                         ::testing::Values(LoginKindCase{"account", false, "Moj", true, true, true, true},
                                           LoginKindCase{"guest", true, "", false, false, false, false},
                                           LoginKindCase{"social network", false, "FB", true, true, true,
                                                         false}),
                         test_support::RowName{});

// A guest login needs no account reply, so the lobby alone decides it. The test then checks that
// the guest ID survives a trip to the background.
TEST_F(HubTest, GuestLoginJoinsTheLobbyUnderTheGuestIdAndShowsTheGuestMenu) {
    startHub();
    Main_menu::igrac_ime = "Gost.a.b";
    Main_menu::igrac_ID = "gst_Gostab123";
    hub()->Log_In_Gost();
    // Dots are dropped from a guest's name, so Gost.a.b becomes Gostab, whereas an account name
    // has them turned into underscores.
    EXPECT_EQ(Main_menu::igrac_ime, "Gostab");
    EXPECT_EQ(Main_menu::igrac_Level(), 1);
    EXPECT_FALSE(Main_menu::ulogovan);  // the connection wait completes it
    driver.frames(3);
    EXPECT_TRUE(Main_menu::ulogovan);
    EXPECT_TRUE(Main_menu::ulogovanKaoGost);
    ASSERT_EQ(relay.subscriptions.size(), 1u);
    EXPECT_EQ(relay.subscriptions[0], "Tvorka|gst_Gostab123");
    EXPECT_FALSE(interactable("StatistikaButton"));
    EXPECT_FALSE(active("imgLevel"));
    // A guest never downloads friend requests.
    EXPECT_TRUE(http->urlsOf("skiniZahtjev.php").empty());

    // Background and back: the lobby is closed and opened again under the guest ID.
    driver.pause();
    EXPECT_FALSE(Main_menu::povezanServer);
    EXPECT_FALSE(Main_menu::serverPovezan);
    // The player still counts as logged in while the lobby is closed; that is what lets the return
    // join again without a new login.
    EXPECT_TRUE(Main_menu::ulogovan);
    EXPECT_EQ(relay.closes, 1);
    driver.resume();
    driver.frames(3);
    EXPECT_TRUE(Main_menu::povezanServer);
    ASSERT_EQ(relay.subscriptions.size(), 2u);
    EXPECT_EQ(relay.subscriptions[1], "Tvorka|gst_Gostab123");
    // The count is taken after the return because polls from before the pause are already in it.
    // Growth from here on proves that polling started again.
    const int polls = relay.receivePolls;
    driver.frames(3);
    EXPECT_GT(relay.receivePolls, polls);
}

TEST_F(HubTest, GuestNamesAreCutAtSeventeenCharacters) {
    // Seventeen characters pass unchanged, but eighteen are cut to sixteen, not to seventeen. The
    // last row has eighteen two-byte letters and is also cut to sixteen, so the length is counted
    // in characters and no letter is split.
    struct Case {
        const char* typed;
        const char* kept;
    } cases[] = {{"abcdefghijklmnopq", "abcdefghijklmnopq"},
                 {"abcdefghijklmnopqr", "abcdefghijklmnop"},
                 {"čćžšđčćžšđčćžšđčćž", "čćžšđčćžšđčćžšđč"}};
    startHub();
    for (const Case& c : cases) {
        Main_menu::igrac_ime = c.typed;
        Main_menu::igrac_ID = "gst_x";
        // The name is cut inside this call, so it can be checked at once, with no frames run and
        // no new fixture for each row.
        hub()->Log_In_Gost();
        EXPECT_EQ(Main_menu::igrac_ime, c.kept) << c.typed;
    }
}

// The limit is strict: 600 seconds after the last download nothing is fetched, and at 601 seconds
// a second download is made.
TEST_F(HubTest, ReturningToTheHubWhileLoggedInDownloadsRequestsOnlyAfterMoreThan600Seconds) {
    answerAccount("2|10|1");
    startHub();
    Main_menu::igrac_ID = Main_menu::igrac_ime = "ana";
    Main_menu::logovanjeTip = "Moj";
    hub()->PovezivanjeNaServere();
    driver.frames(5);
    ASSERT_TRUE(Main_menu::ulogovan);
    ASSERT_EQ(http->urlsOf("skiniZahtjev.php").size(), 1u);
    // Both steps count from this first download. The 600-second step fetches nothing, so it does
    // not move the starting point for the 601-second step.
    const std::int64_t downloaded = Main_menu::vrijemeZahtjev;

    struct Step {
        std::int64_t secondsLater;
        std::size_t downloads;
    } steps[] = {{600, 1}, {601, 2}};
    for (const Step& s : steps) {
        // The clock works in ticks of which ten million make a second, so the seconds are scaled
        // and added to the tick count of 1970. The time is captured by value because the clock
        // keeps calling the function after this loop pass ends.
        lokalno_vrijeme::PostaviZaTest(
            [t = downloaded + s.secondsLater] { return lokalno_vrijeme::kTikoviDo1970 + t * 10'000'000LL; });
        engine::loadScene("Pocetni_meni");
        driver.frames(1);
        // Taken between the scene load and the start step, so the growth checked below comes from
        // polls made in this visit.
        const int polls = relay.receivePolls;
        driver.frames(1);  // the start step
        EXPECT_TRUE(Main_menu::ulogovan);
        driver.frames(3);  // 0.05 s later the polls are back
        EXPECT_GT(relay.receivePolls, polls);
        EXPECT_EQ(http->urlsOf("skiniZahtjev.php").size(), s.downloads) << s.secondsLater;
    }
    // Coming back to the hub reuses the open lobby: after two more visits the first connection is
    // still the only one.
    EXPECT_EQ(relay.connects, 1);
}

// The static fields outlive a scene, so a stale identity can meet the start step. This test plants
// one before startHub and expects all of it to be gone.
TEST_F(HubTest, EnteringTheHubWithoutALobbyClearsTheIdentityAndItsFlags) {
    Main_menu::igrac_ID = Main_menu::igrac_ime = "ana";
    Main_menu::igrac_Sifra = "x";
    Main_menu::logovanjeTip = "Moj";
    Main_menu::ulogovan = true;
    Main_menu::ulogovanBaza = true;
    Main_menu::ulogovanKaoGost = true;
    // This is the deciding flag: the identity says logged in, but there is no lobby behind it, so
    // the start step must treat it as stale.
    Main_menu::povezanServer = false;
    Main_menu::igrac_Level(9);
    Main_menu::igrac_XP(500);
    startHub();
    EXPECT_FALSE(Main_menu::ulogovan);
    EXPECT_TRUE(Main_menu::igrac_ID.empty());
    EXPECT_TRUE(Main_menu::igrac_ime.empty());
    EXPECT_TRUE(Main_menu::igrac_Sifra.empty());
    EXPECT_TRUE(Main_menu::logovanjeTip.empty());
    EXPECT_EQ(Main_menu::igrac_Level(), 0);
    EXPECT_EQ(Main_menu::igrac_XP(), 0);
    // The flags of the identity that was cleared go with it: a trip to the background must not
    // join the lobby under an empty ID and call that a login.
    EXPECT_FALSE(Main_menu::ulogovanBaza);
    EXPECT_FALSE(Main_menu::ulogovanKaoGost);
    driver.pause();
    driver.resume();
    driver.frames(5);
    EXPECT_EQ(relay.connects, 0);
    EXPECT_FALSE(Main_menu::ulogovan);
    EXPECT_TRUE(interactable("LogIn_Button"));
}

// A guest flag left over from a failed attempt must not turn the next account login into a
// guest's, which would hide the level and the statistics.
TEST_F(HubTest, AnAccountLoginAfterAFailedGuestLoginIsNotAGuest) {
    relay.reachable = false;
    startHub();
    Main_menu::igrac_ime = "gost";
    Main_menu::igrac_ID = "gst_gost1";
    hub()->Log_In_Gost();
    driver.frames(3);
    EXPECT_FALSE(Main_menu::ulogovan);
    // The failed attempt does leave the flag set, and that makes the rest of the test meaningful:
    // the account login itself has to reset it.
    EXPECT_TRUE(Main_menu::ulogovanKaoGost);

    relay.reachable = true;
    answerAccount("5|100|3");
    Main_menu::igrac_ID = Main_menu::igrac_ime = "ana";
    Main_menu::logovanjeTip = "Moj";
    hub()->PovezivanjeNaServere();
    driver.frames(5);
    EXPECT_TRUE(Main_menu::ulogovan);
    EXPECT_FALSE(Main_menu::ulogovanKaoGost);
    EXPECT_TRUE(interactable("StatistikaButton"));
    EXPECT_TRUE(active("imgLevel"));
    // Guests never download friend requests, so one download is further proof that the old guest
    // flag no longer counts.
    EXPECT_EQ(http->urlsOf("skiniZahtjev.php").size(), 1u);
}

TEST_F(HubTest, LogOutClosesTheLobbyAndSaysSo) {
    answerAccount("2|10|1");
    startHub();
    Main_menu::igrac_ID = Main_menu::igrac_ime = "ana";
    Main_menu::logovanjeTip = "Moj";
    // Put there before the login so that the empty map after logging out shows a real clearing.
    Main_menu::zahtjevi["pera"] = {"1", "Pera"};
    hub()->PovezivanjeNaServere();
    driver.frames(5);
    ASSERT_TRUE(Main_menu::ulogovan);
    // Automatic login was not asked for here, so the name is stored by hand to show that logging
    // out removes a saved login.
    store().setString("IgracIme", "ana");

    click("LogOut_Button");
    EXPECT_FALSE(Main_menu::ulogovan);
    EXPECT_FALSE(Main_menu::povezanServer);
    EXPECT_FALSE(Main_menu::serverPovezan);
    EXPECT_EQ(Main_menu::server, nullptr);
    EXPECT_EQ(relay.closes, 1);
    EXPECT_EQ(text("Online"), "OFFLINE");
    EXPECT_EQ(driver.color("Online"), (engine::Color{80, 80, 80, 255}));
    EXPECT_TRUE(Main_menu::zahtjevi.empty());
    EXPECT_EQ(Main_menu::igrac_Level(), 0);
    EXPECT_EQ(Main_menu::vrijemeZahtjev, lokalno_vrijeme::Sekunde() - 605);
    EXPECT_FALSE(store().has("IgracIme"));
    EXPECT_EQ(store().getInt("automatskoLogovanjeNovo", -1), 0);
    // Ten further frames must add no poll, which shows that the polling stopped along with the
    // connection.
    const int polls = relay.receivePolls;
    driver.frames(10);
    EXPECT_EQ(relay.receivePolls, polls);

    // A guest login right after opens a new lobby connection instead of trusting a closed one.
    Main_menu::igrac_ime = "gost";
    Main_menu::igrac_ID = "gst_gost1";
    hub()->Log_In_Gost();
    driver.frames(3);
    EXPECT_TRUE(Main_menu::ulogovan);
    // One connection was for the account and the second for the guest. A count of 1 would mean
    // that the closed lobby had been taken for an open one.
    EXPECT_EQ(relay.connects, 2);
}

// Two rules meet here, and their order matters: the old identity is cleared first and the saved
// login is read after it. The other way round, the saved name would be wiped as well.
TEST_F(HubTest, ReturningAfterALobbyFailureClearsTheIdentityAndTheSavedAccountLogsInAgain) {
    store().setInt("automatskoLogovanjeNovo", 1);
    store().setString("IgracIme", "ana");
    store().setString("IgracSifra", sifrovanje::EncryptString("tajna"));
    answerAccount("4|200|2");
    // A game scene lost the lobby: the flags say so, the identity is still set.
    Main_menu::igrac_ID = Main_menu::igrac_ime = "stari";
    Main_menu::logovanjeTip = "Moj";
    Main_menu::ulogovan = true;
    Main_menu::povezanServer = false;
    Main_menu::igrac_Level(9);
    startHub();
    EXPECT_EQ(Main_menu::igrac_ID, "ana");  // cleared, then taken from the saved login
    // The old level 9 is gone and the account's level 4 has not arrived yet, so 0 is seen in
    // between. The frames below finish the login.
    EXPECT_EQ(Main_menu::igrac_Level(), 0);
    EXPECT_FALSE(Main_menu::ulogovan);
    driver.frames(5);
    EXPECT_TRUE(Main_menu::ulogovan);
    EXPECT_EQ(Main_menu::igrac_Level(), 4);
    // Comparing the whole list also proves that the lobby was never joined under the old name
    // stari.
    EXPECT_EQ(relay.subscriptions, std::vector<std::string>{"Tvorka|ana"});
}

// With no saved login, the SDK must be ready after the start, so that a later social network login
// can use it.
TEST_F(HubTest, TheSocialNetworkSdkIsSetUpUnlessItsLoginRunsItself) {
    startHub();
    driver.frames(2);
    EXPECT_TRUE(platform::socialSdk().isInitialized());
}

struct InviterCase {
    const char* name;
    const char* id;
    bool profilePicture;
};
void PrintTo(const InviterCase& c, std::ostream* os) {
    *os << c.name;
}
using InvitersPicture = test_support::WithRow<HubTest, InviterCase>;

TEST_P(InvitersPicture, IsTheirAvatarOrTheirProfilePicture) {
    const InviterCase& c = GetParam();
    Main_menu::primioPozivZaIgru = {"", "1", "Pera", c.id, c.id, "3"};
    // The social network answers picture requests of a logged-in player.
    platform::socialSdk().init({});
    platform::socialSdk().poll();
    platform::socialSdk().logInWithReadPermissions({""}, {});
    platform::socialSdk().poll();
    startHub();
    driver.frames(5);
    const engine::Image& im = engine::find("PozivSlika")->image();
    if (c.profilePicture) {
        EXPECT_NE(im.picture, nullptr);
        EXPECT_EQ(Main_menu::dataSlike.count(c.id), 1u);
    } else {
        EXPECT_EQ(im.picture, nullptr);
        EXPECT_EQ(im.sprite, "avatar_3");
    }
}

INSTANTIATE_TEST_SUITE_P(InviterIds, InvitersPicture,
                         ::testing::Values(InviterCase{"account name", "pera", false},
                                           InviterCase{"13 digits", "1234567890123", false},
                                           InviterCase{"14 digits", "12345678901234", true}),
                         test_support::RowName{});

TEST_F(HubTest, TheHubsPersistentServicesStayOneEachAcrossVisits) {
    startHub();
    // With the first start this makes four visits to the hub. If each visit left its own copy
    // behind, the count below would be 4 instead of 1.
    for (int visit = 0; visit < 3; ++visit) {
        engine::loadScene("Tvorka_single");
        driver.frames(1);
        engine::loadScene("Pocetni_meni");
        driver.frames(2);
    }
    for (const char* name : {"Zvuk", "SkidanjeFBSlike", "Avatari"}) {
        int persistent = 0;
        // A scene may hold objects of the same name that go away with it, so only those that
        // survive a scene load are counted.
        for (engine::Object* o : engine::findAll(name)) persistent += engine::isPersistent(o) ? 1 : 0;
        EXPECT_EQ(persistent, 1) << name;
    }
    EXPECT_NE(engine::find("Zvuk")->getBehaviour<Zvuk>(), nullptr);
    EXPECT_NE(engine::find("SkidanjeFBSlike")->getBehaviour<SlanjePrimanjeSlika>(), nullptr);
    EXPECT_NE(engine::find("Avatari")->getBehaviour<AvatariHolder>(), nullptr);
    EXPECT_EQ(hub()->Avatar(5).sprite, "avatar_5");
}

TEST_F(HubTest, SavedSocialNetworkLoginHandsOverToItsLogin) {
    store().setInt("automatskoLogovanjeNovo", 2);
    int handedOver = 0;
    LobiVeza::UlogujFB = [&handedOver](Main_menu&) { ++handedOver; };
    startHub();
    EXPECT_EQ(handedOver, 1);
    EXPECT_FALSE(Main_menu::automatskoLogovanje);
    EXPECT_FALSE(interactable("LogIn_Button"));
    EXPECT_FALSE(interactable("1Igrac_Button"));
}

TEST_F(HubTest, SavedSocialNetworkLoginKeepsTheMenuUsableWithoutItsLogin) {
    LobiVeza::UlogujFB = nullptr;
    store().setInt("automatskoLogovanjeNovo", 2);
    startHub();
    EXPECT_TRUE(interactable("LogIn_Button"));
    EXPECT_TRUE(interactable("1Igrac_Button"));
}

TEST_F(HubTest, APendingInvitationIsShownOnceAtTheNextStart) {
    Main_menu::primioPozivZaIgru = {"", "1", "Pera", "pera", "pera", "3"};
    startHub();
    EXPECT_TRUE(active("Poziv"));
    EXPECT_EQ(text("PozivTxt"), "Pera");
    EXPECT_EQ(Main_menu::MultiplayerVrstaID, "pera");
    EXPECT_EQ(Main_menu::primioPozivZaIgru[Main_menu::PozivCeka], "0");
    engine::loadScene("Pocetni_meni");
    driver.frames(2);
    EXPECT_FALSE(active("Poziv"));
}

}  // namespace
}  // namespace hub_test
