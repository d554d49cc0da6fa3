// Account creation and the avatar choice through the hub's panels, against a real kviz-web and
// kviz-relay.

#include "hub/Main_menu.hpp"
#include "platform/device/device_id.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/http/http_client.hpp"
#include "platform/settings/settings_store.hpp"
#include "services/PlatformaHuba.hpp"
#include "tests/hub/identity/identity_fixture.hpp"
#include "util/AvatariHolder.hpp"
#include "util/Sifrovanje.hpp"

namespace identity_test {
namespace {

// Plays account creation as a player would, clicking named objects and typing on the on-screen
// keyboard, then checks the panels, the Main_menu state and what the backend stored. The form is
// polled over several frames, so the tests let about seven frames pass before they read or press
// the create button. Answers that need the network are awaited with until, while effects decided
// inside the hub are checked right after the click. Some tests also call the backend directly, to
// prepare accounts or to prove that a request did or did not arrive.
const engine::Color kYellow{255, 235, 4, 255};
const engine::Color kGrey{100, 100, 100, 255};

class AccountTest : public IdentityTest {
protected:
    // A failed ASSERT here leaves this helper and marks the test as failed; it does not stop the
    // calling test.
    void openCreation() {
        click("LogIn_Button");
        click("LogovanjeKreirajNovi");
        ASSERT_TRUE(active("LogovanjeKreiraj"));
    }
    // The click gives the field the focus. Thirteen deletions then clear up to 13 old characters,
    // so one test can refill a field: "ANA" uses three and the other ten find nothing to delete.
    // Empty keys leave the field empty.
    void fill(const char* field, const std::string& keys) {
        click(field);
        for (int i = 0; i < 13; ++i) click("TastBrisanje");
        typeTast(keys);
    }
    void fillAll(const std::string& name, const std::string& p1, const std::string& p2) {
        fill("KreirajKorisnik", name);
        fill("KreirajSifra1", p1);
        fill("KreirajSifra2", p2);
    }
    std::string device() { return platform::deviceUniqueId(platform::settings()); }
    // Goes straight to the backend, not through the form. "IMA" means an account exists for this
    // device and "NEMA" that none does, which shows whether a creation got through.
    std::string deviceCheck() {
        const std::string dev = device();
        return web("provjeraDeviceID.php", {{"dID", dev}}, "h", {dev});
    }
    // A missing object or one without an image gives an empty string, so the comparison fails
    // cleanly instead of following a null pointer.
    std::string sprite(const std::string& name) {
        engine::Object* o = engine::find(name);
        return o && o->hasImage() ? o->imagePart()->sprite : std::string();
    }
};

TEST_F(AccountTest, EnterOnTheComputerKeyboardCreatesTheAccountWithTheKeyboardUp) {
    startHub();
    openCreation();
    fillAll("NOVAK", "ABC1", "ABC1");
    frames(7);
    ASSERT_TRUE(active("Tast"));
    ASSERT_TRUE(interactable("KreirajNalog"));
    driver.key("Enter");
    frames(1);
    ASSERT_TRUE(until([this] { return active("LogovanjeAvatar"); }));
    EXPECT_EQ(Main_menu::igrac_ID, "Novak");
}

TEST_F(AccountTest, CreateChooseAvatarLogOutAndLogInAgain) {
    startHub();
    openCreation();
    fillAll("NOVAK", "ABC1", "ABC1");
    // Both passwords are masked, however the login form's show toggle stands; what is typed is kept.
    EXPECT_EQ(text("KreirajSifra1Txt"), "****");
    EXPECT_EQ(text("KreirajSifra2Txt"), "****");
    frames(7);
    ASSERT_TRUE(interactable("KreirajNalog"));
    EXPECT_EQ(textColor("KreirajNalogTxt"), kYellow);
    click("KreirajNalog");
    EXPECT_TRUE(clickRefused("KreirajNalog")) << "no second account while the first is on its way";
    ASSERT_TRUE(until([this] { return active("LogovanjeAvatar"); }));
    EXPECT_FALSE(active("LogovanjeKreiraj"));
    EXPECT_EQ(Main_menu::igrac_ID, "Novak");
    EXPECT_EQ(Main_menu::igrac_ime, "Novak");
    EXPECT_EQ(Main_menu::igrac_Sifra, "abc1");
    EXPECT_EQ(Main_menu::logovanjeTip, "Moj");
    EXPECT_EQ(text("AvatarNaslov"), "IZABERITE SLIKU:");

    // Every avatar but number 0, in order.
    auto* avatari = engine::find("Avatari")->getBehaviour<AvatariHolder>();
    ASSERT_NE(avatari, nullptr);
    const int n = static_cast<int>(avatari->AvatariSlike.size());
    ASSERT_GT(n, 5);
    EXPECT_EQ(engine::find("Avatar_0"), nullptr);
    EXPECT_EQ(engine::find("Avatar_" + std::to_string(n)), nullptr);
    engine::Object* mreza = engine::find("AvatarMreza");
    ASSERT_EQ(mreza->childCount(), static_cast<std::size_t>(n - 1));
    for (int i = 1; i < n; ++i) {
        engine::Object* cell = mreza->child(static_cast<std::size_t>(i - 1));
        EXPECT_EQ(cell->name(), "Avatar_" + std::to_string(i));
        EXPECT_EQ(cell->findChild("AvatarCelijaSlika")->image().sprite, AvatariHolder::ImeSprajta(i));
    }

    click("Avatar_5");
    ASSERT_TRUE(until([this] { return loggedIn(); }));
    EXPECT_FALSE(active("LoginPaneli"));
    EXPECT_TRUE(active("Meni"));
    EXPECT_EQ(Main_menu::igracSlikaNova, 5) << "the account data name the avatar stored as \"05\"";
    EXPECT_EQ(sprite("Profil_slika"), AvatariHolder::ImeSprajta(5));
    EXPECT_TRUE(inLobby("Novak"));
    EXPECT_EQ(deviceCheck(), "IMA");
    EXPECT_FALSE(platforma_huba::BanerPrikazan()) << "the banner stays hidden after the avatar step";

    click("LogOut_Button");
    ASSERT_FALSE(loggedIn());
    loginThroughForm("NOVAK", "ABC1", false);
    ASSERT_TRUE(until([this] { return loggedIn(); }));
    EXPECT_EQ(sprite("Profil_slika"), AvatariHolder::ImeSprajta(5));
}

TEST_F(AccountTest, CreateButtonNeedsThreeCharactersAndTwoEqualPasswords) {
    struct Case {
        const char* name;
        const char* p1;
        const char* p2;
        bool enabled;
    };
    // The first case sits exactly at the minimum of three characters. The others break one rule at
    // a time: different passwords of equal length, a name of two characters, equal passwords of
    // two, and passwords of three and four.
    const Case cases[] = {
        {"ANA", "ABC", "ABC", true}, {"ANA", "ABC", "ABD", false},  {"AN", "ABCD", "ABCD", false},
        {"ANA", "AB", "AB", false},  {"ANA", "ABC", "ABCD", false},
    };
    startHub();
    openCreation();
    // The cases share one open form, so the second also shows that an enabled button is disabled
    // again.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.p1 + "/" + c.p2);
        fillAll(c.name, c.p1, c.p2);
        frames(7);
        EXPECT_EQ(interactable("KreirajNalog"), c.enabled);
        EXPECT_EQ(textColor("KreirajNalogTxt"), c.enabled ? kYellow : kGrey);
    }
    // With the name gone its hint returns, while the first password still holds "ABC" and keeps
    // its own hint hidden.
    fill("KreirajKorisnik", "");
    frames(7);
    EXPECT_TRUE(active("KreirajKorisnikPodloga"));
    EXPECT_FALSE(active("KreirajSifra1Podloga"));
}

TEST_F(AccountTest, ReservedNameIsRefusedWithoutAnyRequest) {
    startHub();
    openCreation();
    fillAll("TVORKA", "ABC", "ABC");
    EXPECT_EQ(text("KreirajKorisnikTxt"), "Tvorka");
    frames(7);
    click("KreirajNalog");
    // Checked without waiting, because the refusal is made in the hub itself.
    EXPECT_TRUE(active("PorukaKreiraj"));
    EXPECT_EQ(text("PorukaKreirajTekst"), "Korisničko ime je zauzeto!");
    // Gives a request sent by mistake some frames to go out before the backend is asked.
    frames(10);
    EXPECT_EQ(deviceCheck(), "NEMA") << "nothing reached the backend";
    EXPECT_EQ(Main_menu::igrac_ID, "");
    click("PorukaKreirajOK");
    EXPECT_FALSE(active("PorukaKreiraj"));
    EXPECT_TRUE(interactable("KreirajNalog")) << "the player may try another name";
}

TEST_F(AccountTest, TakenNameStopsThePollAndAnotherPressTriesAgain) {
    makeAccount("Marko", "tajna1");
    startHub();
    openCreation();
    fillAll("MARKO", "ABC", "ABC");
    frames(7);
    click("KreirajNalog");
    ASSERT_TRUE(until([this] { return active("PorukaKreiraj"); }));
    EXPECT_EQ(text("PorukaKreirajTekst"), "Korisničko ime je zauzeto!");
    EXPECT_FALSE(active("LogovanjeAvatar"));
    EXPECT_EQ(Main_menu::igrac_ID, "");
    click("PorukaKreirajOK");

    // The poll no longer runs: an empty name leaves the button and the hint as they were.
    fill("KreirajKorisnik", "");
    // Seven frames are enough for a running poll elsewhere, so no change after ten shows that it
    // has stopped.
    frames(10);
    EXPECT_TRUE(interactable("KreirajNalog"));
    EXPECT_FALSE(active("KreirajKorisnikPodloga"));

    // The name field still has the focus from the fill above, and both passwords are still "ABC".
    typeTast("MARKOVIC");
    click("KreirajNalog");
    ASSERT_TRUE(until([this] { return active("LogovanjeAvatar"); }));
    EXPECT_EQ(Main_menu::igrac_ID, "Markovic");
}

TEST_F(AccountTest, DeviceWithAnAccountGetsNoSecondOne) {
    const std::string K = hub_test::WebProcess::key();
    const std::string pd = sifrovanje::Md5("prva" + K);
    // Registers the hub's own device identifier under another name, so the form meets a device
    // that is already taken.
    ASSERT_EQ(web("addNewUser.php", {{"ID", "Prvi"}, {"Sif", pd}, {"dID", device()}, {"ime", "Prvi"}}, "H",
                  {"Prvi", pd}),
              "OK");
    startHub();
    openCreation();
    fillAll("DRUGI", "ABC", "ABC");
    frames(7);
    click("KreirajNalog");
    ASSERT_TRUE(until([this] { return active("PorukaKreiraj"); }));
    EXPECT_EQ(text("PorukaKreirajTekst"), "Na ovom uređaju je već napravljen nalog!");
    EXPECT_FALSE(active("LogovanjeAvatar"));
    EXPECT_EQ(web("getData.php", {{"ID", "Drugi"}, {"Sif", sifrovanje::Md5("abc" + K)}}, "H",
                  {"Drugi", sifrovanje::Md5("abc" + K)}),
              "NEMA")
        << "no creation request was sent";
    // The form keeps polling.
    click("PorukaKreirajOK");
    // "ABD" no longer equals "ABC", so a running poll must disable the button. After a taken name
    // it would stay enabled.
    fill("KreirajSifra2", "ABD");
    frames(7);
    EXPECT_FALSE(interactable("KreirajNalog"));
}

TEST_F(AccountTest, FailedAvatarUploadReturnsToTheMenuWithTheLoginUsable) {
    startHub();
    openCreation();
    fillAll("SARA", "ABC", "ABC");
    frames(7);
    click("KreirajNalog");
    // The creation must be answered before the server goes away, so that the avatar upload is the
    // step that fails.
    ASSERT_TRUE(until([this] { return active("LogovanjeAvatar"); }));
    platform::setHttp(nullptr);  // closes the kept-alive connection, so the server stops at once
    webServer.reset();           // the backend is gone
    click("Avatar_3");
    ASSERT_TRUE(until([this] { return active("PorukaDijalog"); }));
    EXPECT_EQ(text("PorukaTekst"), "Greska u komunikaciji sa bazom!!!");
    EXPECT_FALSE(active("LoginPaneli"));
    EXPECT_FALSE(loggedIn());
    EXPECT_EQ(Main_menu::igrac_ID, "Sara") << "the new account's identity stays";
    EXPECT_TRUE(interactable("LogIn_Button"));
}

}  // namespace
}  // namespace identity_test
