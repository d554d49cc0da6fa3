// Own-account login, log-out and the automatic login at the next start, against a real kviz-web
// and kviz-relay, as a player drives the hub.

#include "hub/Main_menu.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/settings/settings_store.hpp"
#include "tests/hub/identity/identity_fixture.hpp"
#include "util/LokalnoVrijeme.hpp"
#include "util/Sifrovanje.hpp"

namespace identity_test {
namespace {

using LoginTest = IdentityTest;

// An object without an image gives an empty name, which matches none of the avatars expected here.
std::string sprite(const std::string& name) {
    engine::Object* o = engine::find(name);
    return o && o->hasImage() ? o->imagePart()->sprite : std::string();
}

// Both attempts run in one hub session, so the test also shows that a refusal leaves the menu able
// to log in again.
TEST_F(LoginTest, WrongPasswordIsRefusedThenTheRightOneLogsIn) {
    makeAccount("Marko", "tajna1", 5);
    startHub();

    loginThroughForm("MARKO", "TAJNA9", false);
    ASSERT_TRUE(until([this] { return active("PorukaDijalog"); }));
    EXPECT_EQ(text("PorukaTekst"), "Nema tog korisnika ili šifra nije tačna!");
    EXPECT_FALSE(active("Logovanje"));
    EXPECT_TRUE(interactable("LogIn_Button"));
    EXPECT_FALSE(loggedIn());
    // The relay is asked as well as the menu, because a refused player must not have joined the
    // lobby either.
    EXPECT_FALSE(inLobby("Marko"));
    click("PorukaOK");
    EXPECT_FALSE(active("PorukaDijalog"));

    loginThroughForm("MARKO", "TAJNA1", false);
    // The login needs answers from the servers, so nothing about the account is checked before the
    // logged-in menu appears.
    ASSERT_TRUE(until([this] { return loggedIn(); }));
    EXPECT_EQ(text("Ime_igraca"), "Marko");
    EXPECT_EQ(Main_menu::igrac_ID, "Marko");
    EXPECT_EQ(Main_menu::logovanjeTip, "Moj");
    EXPECT_EQ(Main_menu::igrac_Level(), 1);
    EXPECT_EQ(Main_menu::igracSlikaNova, 5);
    EXPECT_EQ(sprite("Profil_slika"), "avatar_5");
    EXPECT_TRUE(inLobby("Marko")) << "the lobby channel carries the user name as the Player ID";
    EXPECT_FALSE(platform::settings().has("IgracIme")) << "automatic login was off";
    // The default of 0 accepts both a missing setting and a stored 0; only a stored 1 would mean
    // automatic login.
    EXPECT_NE(platform::settings().getInt("automatskoLogovanjeNovo", 0), 1);
}

TEST_F(LoginTest, AccountDataSetLevelXpAvatarAndThreshold) {
    makeAccount("Milan", "tajna1", 5);
    // Gives the account its level and points through a game result sent straight to the server.
    // The hash covers only the ID, c and s, in that order. The points go out padded as "03400" and
    // must come back as the number 3400.
    ASSERT_EQ(web("addKrajMulti.php",
                  {{"ID", "Milan"},
                   {"i", "Milan"},
                   {"p", "00"},
                   {"c", "pb"},
                   {"xp", "03400"},
                   {"lvl", "12"},
                   {"s", "n"}},
                  "h", {"Milan", "pb", "n"}),
              "OK");
    startHub();
    loginThroughForm("MILAN", "TAJNA1", false);
    ASSERT_TRUE(until([this] { return loggedIn(); }));
    EXPECT_EQ(Main_menu::igrac_Level(), 12);
    EXPECT_EQ(Main_menu::igrac_XP(), 3400);
    EXPECT_EQ(Main_menu::igracSlikaNova, 5);
    // The new account of the test above starts at level 1; at level 12 the next threshold is
    // 23000, and the label joins it with the points.
    EXPECT_EQ(Main_menu::igrac_XPSledeciNivo, 23000);
    EXPECT_EQ(text("txtLevel"), "12");
    EXPECT_EQ(text("txtXP"), "XP 3400/23000");
}

TEST_F(LoginTest, RememberedLoginIsSavedEncipheredAndComesBackAtTheNextStart) {
    makeAccount("Jelena", "sifra7", 3);
    startHub();
    loginThroughForm("JELENA", "SIFRA7", true);
    ASSERT_TRUE(until([this] { return loggedIn(); }));

    auto& s = platform::settings();
    EXPECT_EQ(s.getString("IgracIme"), "Jelena");
    const std::string stored = s.getString("IgracSifra");
    // The search proves that the plain password is not part of the stored text, and the next check
    // proves that it can still be recovered for the automatic login.
    EXPECT_EQ(stored.find("sifra7"), std::string::npos) << "the password is never stored in the clear";
    EXPECT_EQ(sifrovanje::DecryptString(stored), "sifra7");
    EXPECT_EQ(s.getInt("automatskoLogovanjeNovo", 0), 1);

    // The restart clears the statics but keeps the settings, so this login can only come from what
    // was saved.
    restartHub();
    ASSERT_TRUE(until([this] { return loggedIn(); }));
    EXPECT_EQ(text("Ime_igraca"), "Jelena");
    EXPECT_EQ(sprite("Profil_slika"), "avatar_3");
    EXPECT_TRUE(until([this] { return inLobby("Jelena"); }));

    click("LogOut_Button");
    EXPECT_FALSE(loggedIn());
    EXPECT_FALSE(s.has("IgracIme"));
    EXPECT_FALSE(s.has("IgracSifra"));
    // With -1 as the default, a result of 0 proves that log-out wrote the value and did not merely
    // remove the key.
    EXPECT_EQ(s.getInt("automatskoLogovanjeNovo", -1), 0);
    EXPECT_EQ(Main_menu::igrac_ID, "");
    EXPECT_EQ(Main_menu::igrac_Sifra, "");
    EXPECT_EQ(Main_menu::logovanjeTip, "");
    EXPECT_TRUE(interactable("LogIn_Button"));
    EXPECT_FALSE(interactable("2Igraca_Button"));
    // Log-out sets the time of the last request 605 seconds back. The margin of 2 allows for the
    // clock moving on between the click and this line.
    EXPECT_NEAR(static_cast<double>(Main_menu::vrijemeZahtjev),
                static_cast<double>(lokalno_vrijeme::Sekunde() - 605), 2.0)
        << "the next login downloads the friend requests at once";
    EXPECT_TRUE(until([this] { return !inLobby("Jelena"); })) << "log-out leaves the lobby";

    restartHub();
    // There is no event to wait for when nothing should happen, so a fixed number of frames gives
    // an unwanted login the chance to start.
    frames(15);
    EXPECT_FALSE(loggedIn());
    EXPECT_EQ(Main_menu::igrac_ID, "");
}

TEST_F(LoginTest, EnterOnTheComputerKeyboardLogsInWithTheKeyboardUp) {
    makeAccount("Jelena", "sifra7", 3);
    startHub();
    click("LogIn_Button");
    click("LogovanjeKorisnik");
    for (int i = 0; i < 13; ++i) driver.key("Backspace");
    driver.type("jelena");
    frames(1);
    click("LogovanjeSifra");
    for (int i = 0; i < 13; ++i) driver.key("Backspace");
    driver.type("sifra7");
    frames(1);
    ASSERT_TRUE(active("Tast"));
    ASSERT_TRUE(until([this] { return interactable("LogovanjeUloguj"); }));
    driver.key("Enter");
    ASSERT_TRUE(until([this] { return loggedIn(); }));
    EXPECT_EQ(Main_menu::igrac_ime, "Jelena");
}

// The first account's choice must not pass to the second. The restart in between matters, because
// the choice is then read from the settings and not left over from the form.
TEST_F(LoginTest, AfterALogOutTheNextAccountIsRememberedOnlyWhenItsPlayerAsks) {
    makeAccount("Jelena", "sifra7", 3);
    makeAccount("Petar", "lozinka", 4);
    startHub();
    loginThroughForm("JELENA", "SIFRA7", true);
    ASSERT_TRUE(until([this] { return loggedIn(); }));
    restartHub();  // the automatic login of the next start
    ASSERT_TRUE(until([this] { return loggedIn(); }));
    click("LogOut_Button");
    click("LogIn_Button");
    EXPECT_FALSE(engine::find("LogovanjeAutoLog")->toggle().isOn()) << "the form shows the saved choice";
    click("LogovanjeIzadji");
    // The toggle is already off, so the helper does not touch it and the second login runs with
    // the choice left by the log-out.
    loginThroughForm("PETAR", "LOZINKA", false);
    ASSERT_TRUE(until([this] { return loggedIn(); }));
    auto& s = platform::settings();
    EXPECT_FALSE(s.has("IgracIme"));
    EXPECT_FALSE(s.has("IgracSifra"));
    EXPECT_EQ(s.getInt("automatskoLogovanjeNovo", -1), 0);
    restartHub();
    frames(15);
    EXPECT_FALSE(loggedIn());
}

TEST_F(LoginTest, RememberedLoginWithoutARelayEndsLoggedOutAndForgetsTheLogin) {
    makeAccount("Ivana", "lozinka", 2);
    auto& s = platform::settings();
    // Written directly before the hub starts, which stands for a login remembered in an earlier
    // run.
    s.setString("IgracIme", "Ivana");
    s.setString("IgracSifra", sifrovanje::EncryptString("lozinka"));
    s.setInt("automatskoLogovanjeNovo", 1);
    // The configuration still names the old port, so the hub tries to connect and fails. The
    // pointer is empty from here on, so the lobby helpers and restartHub cannot be used in this
    // test.
    relay.reset();  // nothing listens on the relay's port any more
    startHub();
    // The wait is on the saved name, because being logged out is also true before the attempt and
    // would prove nothing.
    ASSERT_TRUE(until([&] { return !s.has("IgracIme"); }));
    EXPECT_FALSE(s.has("IgracSifra"));
    EXPECT_EQ(s.getInt("automatskoLogovanjeNovo", -1), 0);
    EXPECT_FALSE(loggedIn());
    EXPECT_FALSE(Main_menu::ulogovan);
    EXPECT_TRUE(interactable("LogIn_Button"));
}

TEST_F(LoginTest, SavedNameIsSanitisedIntoUserNameAndPlayerId) {
    makeAccount("a_b_c_d", "pass12", 1);
    auto& s = platform::settings();
    // Blank, dot and ampersand each become an underscore. The account exists only under the
    // changed name, so the login succeeds only if the hub sends that one.
    s.setString("IgracIme", "a b.c&d");
    s.setString("IgracSifra", sifrovanje::EncryptString("pass12"));
    s.setInt("automatskoLogovanjeNovo", 1);
    startHub();
    EXPECT_EQ(Main_menu::igrac_ime, "a_b_c_d");
    EXPECT_EQ(Main_menu::igrac_ID, "a_b_c_d");
    ASSERT_TRUE(until([this] { return loggedIn(); }));
    EXPECT_TRUE(inLobby("a_b_c_d"));
}

TEST_F(LoginTest, BlockListIsRefreshedAtEveryLogin) {
    makeAccount("Marko", "tajna1");
    makeAccount("Pera", "tajna2", 4);
    makeAccount("Zika", "tajna3");
    ASSERT_EQ(web("blokiranjeDodaj.php", {{"ID", "Marko"}, {"p", "Pera"}}, "h", {"Marko", "Pera"}), "OK");
    ASSERT_EQ(web("blokiranjeDodaj.php", {{"ID", "Marko"}, {"p", "Zika"}}, "h", {"Marko", "Zika"}), "OK");
    // The hub start does not clear this entry, so the login finds one blocked player already
    // listed and one missing.
    Main_menu::listaBlokiranih["Pera"] = {"9", "Stari"};
    startHub();
    loginThroughForm("MARKO", "TAJNA1", false);
    ASSERT_TRUE(until([this] { return loggedIn(); }));
    ASSERT_EQ(Main_menu::listaBlokiranih.size(), 2u);
    EXPECT_EQ(Main_menu::listaBlokiranih["Pera"], (std::array<std::string, 2>{"9", "Stari"}))
        << "an entry already present keeps its picture and name";
    // The new entry is filled from the server: picture 1, the default of makeAccount, and the
    // name.
    EXPECT_EQ(Main_menu::listaBlokiranih["Zika"], (std::array<std::string, 2>{"1", "Zika"}));

    click("LogOut_Button");
    // This account blocks nobody, so the two entries of the previous player must not remain.
    loginThroughForm("ZIKA", "TAJNA3", false);
    ASSERT_TRUE(until([this] { return loggedIn(); }));
    EXPECT_TRUE(Main_menu::listaBlokiranih.empty()) << "a \"NEMA\" reply empties the list";
}

TEST(ProvjeriIme, ReplacementsInTheirOrderAndNoMarkerLeft) {
    const std::pair<const char*, const char*> cases[] = {
        {"a b.c&d", "a_b_c_d"},
        {"x?y", "x_y"},
        {"Ana#|Ma", "AnaMa"},
        {"Mi__SUB__ka", "Mika"},
        {"__J2P__x__J3K__", "x"},
        {"a__ENDSUB__b", "ab"},
        {"__SUB __", "_"},       // the blank completes a marker, which then goes
        {"__S#UB__", ""},        // so does a removed "#"
        {"__J2__J2P__P__", ""},  // removing one marker can form another
        {"__EN__SUB__DSUB__x", "x"},
        {"Đorđe Ćirić", "Đorđe_Ćirić"},
        {"", ""},
    };
    // Removal goes on until no marker is left: "__J2__J2P__P__" loses the inner "__J2P__", the
    // rest closes up to "__J2P__" and goes too. In "__SUB __" the blank first becomes an
    // underscore, which gives "__SUB___", and one underscore remains after the marker is taken
    // out.
    for (const auto& [in, out] : cases) EXPECT_EQ(Main_menu::ProvjeriIme(in), out) << in;
}

}  // namespace
}  // namespace identity_test
