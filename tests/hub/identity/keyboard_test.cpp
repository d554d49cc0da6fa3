// The two on-screen keyboards as the player uses them: the general keyboard through the login
// and new-account forms, the guest keyboard through the guest entry.

#include "hub/Main_menu.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/settings/settings_store.hpp"
#include "services/PlatformaHuba.hpp"
#include "services/Tast.hpp"
#include "services/Tastatura.hpp"
#include "social/Logovanje_Kreiraj.hpp"
#include "tests/hub/identity/identity_fixture.hpp"

namespace identity_test {
namespace {

// The field being edited has the active colour and the others are white; yellow, light yellow and
// grey are text colours of the form's buttons.
const engine::Color kActiveField{255, 255, 163, 255};
const engine::Color kWhite{255, 255, 255, 255};
const engine::Color kYellow{255, 235, 4, 255};
const engine::Color kGrey{100, 100, 100, 255};
const engine::Color kLightYellow{255, 255, 140, 255};

using KeyboardTest = IdentityTest;

// Typing in the name field must reach the display name, the Player ID and the label together, so
// each step compares all three.
TEST_F(KeyboardTest, UserNameKeepsTheFirstCapitalWritesBothTargetsAndStopsAtTwelve) {
    startHub();
    click("LogIn_Button");
    click("LogovanjeKorisnik");
    EXPECT_TRUE(active("Tast"));
    EXPECT_EQ(imageColor("LogovanjeKorisnik"), kActiveField);
    EXPECT_EQ(imageColor("LogovanjeSifra"), kWhite);

    // The keys are labelled in capitals, but only the first letter stays one: A, N, A becomes
    // "Ana".
    const std::pair<const char*, const char*> steps[] = {{"A", "A"}, {"N", "An"}, {"A", "Ana"}};
    for (const auto& [key, expected] : steps) {
        typeTast(key);
        EXPECT_EQ(Main_menu::igrac_ime, expected);
        EXPECT_EQ(Main_menu::igrac_ID, expected);
        EXPECT_EQ(text("LogovanjeKorisnikTxt"), expected);
    }
    // The game's own letters count as one character each.
    typeTast("ŠČĆĐŽ1234");
    // Three letters, five accented letters and four digits make exactly twelve characters, though
    // the accented ones take two bytes each. A limit counted in bytes would have cut the text
    // earlier.
    EXPECT_EQ(Main_menu::igrac_ime, "Anaščćđž1234");
    typeTast("X");
    EXPECT_EQ(Main_menu::igrac_ime, "Anaščćđž1234") << "the 13th letter is dropped";
    // The keyboard keeps its own text. Changing the target behind its back and pressing a key
    // shows that even a dropped key writes that text back.
    Main_menu::igrac_ime = "changed";
    typeTast("X");
    EXPECT_EQ(Main_menu::igrac_ime, "Anaščćđž1234") << "the target is written again at the limit";

    // Twelve characters are there, so the last two deletes meet an empty field and must do no
    // harm.
    for (int i = 0; i < 14; ++i) click("TastBrisanje");
    EXPECT_EQ(Main_menu::igrac_ime, "");
    EXPECT_EQ(text("LogovanjeKorisnikTxt"), "");
    typeTast("MA");
    EXPECT_EQ(Main_menu::igrac_ID, "Ma") << "after deleting everything the first letter is a capital again";
}

// Masking affects the label alone: the static always holds the plain text, and the label shows one
// star for each character.
TEST_F(KeyboardTest, PasswordIsMaskedUnlessThePlayerUnmasksIt) {
    startHub();
    click("LogIn_Button");
    EXPECT_TRUE(engine::find("LogovanjeSakrijSifru")->toggle().isOn());
    click("LogovanjeSifra");
    EXPECT_EQ(imageColor("LogovanjeSifra"), kActiveField);
    EXPECT_EQ(imageColor("LogovanjeKorisnik"), kWhite);
    typeTast("ABC");
    EXPECT_EQ(Main_menu::igrac_Sifra, "abc") << "no first capital in a password";
    EXPECT_EQ(text("LogovanjeSifraTxt"), "***");

    // The toggle redraws the label at once, without a further key press.
    click("LogovanjeSakrijSifru");
    EXPECT_FALSE(Main_menu::sakrijSifru);
    EXPECT_EQ(text("LogovanjeSifraTxt"), "abc");
    typeTast("D");
    EXPECT_EQ(text("LogovanjeSifraTxt"), "abcd");

    // Closing and reopening resets the mask but not the text, hence four stars for "abcd".
    click("LogovanjeIzadji");
    click("LogIn_Button");
    EXPECT_TRUE(Main_menu::sakrijSifru) << "every showing masks again";
    EXPECT_EQ(text("LogovanjeSifraTxt"), "****");
    EXPECT_EQ(Main_menu::igrac_Sifra, "abcd") << "closing the form keeps what was typed";
}

// A new account's passwords are secrets on screen too: masked, even after the login form's toggle
// showed its own password.
TEST_F(KeyboardTest, NewAccountPasswordsAreAlwaysMasked) {
    startHub();
    click("LogIn_Button");
    click("LogovanjeKreirajNovi");
    ASSERT_TRUE(active("LogovanjeKreiraj"));
    EXPECT_FALSE(active("Logovanje"));
    Main_menu::sakrijSifru = false;
    for (const char* field : {"KreirajSifra1", "KreirajSifra2"}) {
        click(field);
        EXPECT_EQ(imageColor(field), kActiveField);
        typeTast("ABC");
        EXPECT_EQ(text(std::string(field) + "Txt"), "***") << field;
    }
    auto* forma = engine::find("LogovanjeKreiraj")->getBehaviour<Logovanje_Kreiraj>();
    ASSERT_NE(forma, nullptr);
    EXPECT_EQ(forma->sifra1, "abc");
    EXPECT_EQ(forma->sifra2, "abc");
    EXPECT_EQ(imageColor("KreirajKorisnik"), kWhite);
    EXPECT_EQ(imageColor("KreirajSifra1"), kWhite);
}

// The third argument selects where the text goes besides the field passed in, and the fourth is
// the length limit. Calling the keyboard directly lets the test use a field that no form owns.
TEST_F(KeyboardTest, FriendSearchKindAndAnUnknownKind) {
    startHub();
    auto* tast = engine::find("Tast")->getBehaviour<Tast>();
    ASSERT_NE(tast, nullptr);
    engine::Object* field = engine::createObject("PoljeZaTest");
    field->text().set("");

    // The start text already has its first letter, so K and A are added in small letters. Kind 5
    // also writes the friend search text.
    tast->Tastatura(field, "Mi", 5, 12, false, true);
    typeTast("KA");
    EXPECT_EQ(Main_menu::txtTrazimPrijatelja, "Mika");
    EXPECT_EQ(field->text().text, "Mika");

    Main_menu::igrac_ime = Main_menu::igrac_Sifra = "";
    // Kind 9 has no target of its own: the field gets "abc", the fourth key is dropped at the
    // limit of 3, and the three statics keep their values.
    tast->Tastatura(field, "", 9, 3, true, false);
    typeTast("ABCD");
    EXPECT_EQ(field->text().text, "abc") << "typed and shown up to the limit";
    EXPECT_EQ(Main_menu::txtTrazimPrijatelja, "Mika");
    EXPECT_EQ(Main_menu::igrac_ime, "");
    EXPECT_EQ(Main_menu::igrac_Sifra, "");
}

TEST_F(KeyboardTest, BackKeyClosesTheKeyboardAndTheFieldsTurnWhite) {
    startHub();
    click("LogIn_Button");
    click("LogovanjeKorisnik");
    ASSERT_EQ(imageColor("LogovanjeKorisnik"), kActiveField);
    driver.back();
    frames(1);
    EXPECT_FALSE(active("Tast"));
    // The keyboard must be gone after one frame, while the colours get six more frames to change.
    frames(6);
    EXPECT_EQ(imageColor("LogovanjeKorisnik"), kWhite);
    EXPECT_EQ(imageColor("LogovanjeSifra"), kWhite);
}

// Each case looks at the button together with the colours, the placeholders and the banner, since
// all of them depend on what the form holds or on its being open.
TEST_F(KeyboardTest, LoginButtonNeedsThreeCharactersInEachField) {
    struct Case {
        const char* name;
        const char* password;
        bool enabled;
    };
    const Case cases[] = {{"ANA", "ABC", true}, {"AN", "ABC", false}, {"ANA", "AB", false}, {"", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.password);
        // Closing the form keeps the typed text, so without this the next case would start with
        // the letters of the one before.
        Main_menu::igrac_ime = Main_menu::igrac_ID = Main_menu::igrac_Sifra = "";
        // The hub is loaded for the first case only; the later ones reopen the form in the same
        // scene, which also tests reopening.
        if (!hub()) startHub();
        ASSERT_TRUE(platforma_huba::BanerPrikazan());
        click("LogIn_Button");
        EXPECT_FALSE(platforma_huba::BanerPrikazan()) << "the form hides the banner";
        click("LogovanjeKorisnik");
        typeTast(c.name);
        click("LogovanjeSifra");
        typeTast(c.password);
        frames(7);  // the first poll runs 0.2 s after the form opens
        EXPECT_EQ(interactable("LogovanjeUloguj"), c.enabled);
        EXPECT_EQ(textColor("LogovanjeUlogujTxt"), c.enabled ? kYellow : kGrey);
        EXPECT_EQ(textColor("LogovanjeKreirajNoviTxt"), c.enabled ? kLightYellow : kYellow);
        // The placeholder is shown only while its field is empty, so even the too short "AN" hides
        // it.
        EXPECT_EQ(active("LogovanjeKorisnikPodloga"), std::string(c.name).empty());
        EXPECT_EQ(active("LogovanjeSifraPodloga"), std::string(c.password).empty());
        click("LogovanjeIzadji");
        EXPECT_TRUE(interactable("LogIn_Button")) << "leaving the form gives the login entry back";
        EXPECT_TRUE(platforma_huba::BanerPrikazan());
    }
}

TEST_F(KeyboardTest, SavedCredentialsShowAtOpeningAndEnableAfterTheFirstPoll) {
    startHub();
    // Set after the hub has started, so the form finds them as already known values. Both are five
    // characters, above the minimum of three.
    Main_menu::igrac_ime = Main_menu::igrac_ID = "Marko";
    Main_menu::igrac_Sifra = "tajna";
    click("LogIn_Button");
    EXPECT_EQ(text("LogovanjeKorisnikTxt"), "Marko");
    EXPECT_EQ(text("LogovanjeSifraTxt"), "*****");
    EXPECT_FALSE(interactable("LogovanjeUloguj"));
    // Five frames fall short of the poll and two more pass it. A change to the frame length or to
    // the poll delay breaks this pair of checks.
    frames(5);
    EXPECT_FALSE(interactable("LogovanjeUloguj")) << "the first poll runs 0.2 s after opening";
    frames(2);
    EXPECT_TRUE(interactable("LogovanjeUloguj"));
}

TEST_F(KeyboardTest, GuestKeyboardLaysOutItsThirtyKeys) {
    startHub();
    click("LogInGost_Button");
    ASSERT_TRUE(active("TastaturaGost"));
    EXPECT_EQ(text("GostUnos"), "");
    const char* rows[3][10] = {{"Q", "W", "E", "R", "T", "Z", "U", "I", "O", "P"},
                               {"A", "S", "D", "F", "G", "H", "J", "K", "L", "Š"},
                               {"Y", "X", "C", "V", "B", "N", "M", "Č", "Ć", "Đ"}};
    // Key 20 has k = 19, so its label is row 1, column 9, which is "Š".
    for (int k = 0; k < 30; ++k) {
        const std::string name = "TipkaGost" + std::to_string(k + 1);
        EXPECT_EQ(text(name), rows[k / 10][k % 10]) << name;
        EXPECT_TRUE(active(name)) << name;
        // Positions are checked for the second and third rows. Columns are 48 apart from -216, so
        // the tenth key lies at -216 + 48 * 9 = 216.
        if (k >= 10) {
            const auto p = engine::find(name)->position();
            EXPECT_FLOAT_EQ(p.x, static_cast<float>(-216 + 48 * (k % 10))) << name;
            EXPECT_FLOAT_EQ(p.y, k < 20 ? -15.0f : -74.0f) << name;
        }
    }
}

TEST_F(KeyboardTest, GuestKeyboardRemembersTheLastNameAndTypesTwelveLetters) {
    struct Case {
        const char* saved;  // nullptr: no saved name
        const char* shown;
    };
    // A blank turns into an underscore. "#|" loses both characters and, being empty then, falls
    // back to "Ime", whereas no saved name at all leaves the field empty.
    const Case cases[] = {{nullptr, ""}, {"Ana Marija", "Ana_Marija"}, {"#|", "Ime"}, {"Đuro", "Đuro"}};
    startHub();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "(none)");
        if (c.saved) {
            platform::settings().setString("GostIme", c.saved);
        } else {
            platform::settings().deleteKey("GostIme");
        }
        click("LogInGost_Button");
        EXPECT_EQ(text("GostUnos"), c.shown);
        // Hidden by hand so that the next case opens the keyboard anew and reads the setting
        // again.
        engine::find("TastaturaGost")->setActive(false);
    }

    platform::settings().deleteKey("GostIme");
    click("LogInGost_Button");
    typeGuest("ANA");
    EXPECT_EQ(text("GostUnos"), "Ana");
    typeGuest("ŠČĆĐQWERTY");
    // "Ana" and four accented letters make seven, so Q, W, E, R and T fill the twelve and Y is
    // dropped.
    EXPECT_EQ(text("GostUnos"), "Anaščćđqwert") << "at most 12 letters";
    click("GostBrisanje");
    click("GostBrisanje");
    EXPECT_EQ(text("GostUnos"), "Anaščćđqwe");
    // Ten letters remain, so two of these deletes work on an empty field.
    for (int i = 0; i < 12; ++i) click("GostBrisanje");
    EXPECT_EQ(text("GostUnos"), "");
    typeGuest("Z");
    EXPECT_EQ(text("GostUnos"), "Z") << "an empty field takes the key's capital";
}

// A pointer on the key's place on the canvas types, as a mouse would: the keyboards lie above the
// login panels and the menu.
TEST_F(KeyboardTest, KeysTypeWhenTappedWhereTheyAreDrawn) {
    startHub();
    // Unlike a click by name, a tap goes to whatever lies on top at that point, so a covered key
    // would fail here. It aims at the middle of the drawn rectangle.
    auto tapOn = [this](const std::string& name) {
        const engine::Rect r = engine::find(name)->canvasRect();
        driver.tap(r.x + r.w / 2, r.y + r.h / 2);
        frames(1);
    };
    tapOn("LogIn_Button");
    ASSERT_TRUE(active("Logovanje"));
    tapOn("LogovanjeKorisnik");
    ASSERT_TRUE(active("Tast"));
    for (const char* k : {"Tast_Đ", "Tast_U", "Tast_R", "Tast_O", "Tast_7"}) tapOn(k);
    EXPECT_EQ(Main_menu::igrac_ime, "Đuro7");
    tapOn("TastBrisanje");
    EXPECT_EQ(Main_menu::igrac_ime, "Đuro");
    tapOn("TastZatvori");
    EXPECT_FALSE(active("Tast"));
    tapOn("LogovanjeIzadji");
    EXPECT_FALSE(active("Logovanje"));

    tapOn("LogInGost_Button");
    ASSERT_TRUE(active("TastaturaGost"));
    for (const int k : {1, 11, 30}) tapOn("TipkaGost" + std::to_string(k));  // Q, A, Đ
    EXPECT_EQ(text("GostUnos"), "Qađ");
}

// The back key over the guest keyboard: the exit dialog is drawn above it and takes a tap where the
// two overlap.
TEST_F(KeyboardTest, TheExitDialogOpensAboveTheGuestKeyboard) {
    startHub();
    click("LogInGost_Button");
    ASSERT_TRUE(active("TastaturaGost"));
    driver.back();
    frames(1);
    ASSERT_TRUE(active("Izlazak"));
    const engine::Rect dialog = engine::find("Izlazak_Okvir")->canvasRect();
    const engine::Rect keyboard = engine::find("TastaturaGost")->canvasRect();
    // Gives the place in the draw list of the first entry with exactly this rectangle, or -1.
    // Later entries are drawn above earlier ones, and a missing dialog fails the comparison too,
    // as -1 is never above the keyboard.
    auto at = [](const engine::DrawList& l, const engine::Rect& r) {
        for (std::size_t i = 0; i < l.size(); ++i) {
            const engine::Rect& d = l[i].rect;
            if (d.x == r.x && d.y == r.y && d.w == r.w && d.h == r.h) return static_cast<long>(i);
        }
        return -1L;
    };
    const auto list = engine::buildDrawList();
    ASSERT_GE(at(list, keyboard), 0);
    EXPECT_GT(at(list, dialog), at(list, keyboard));
    const engine::Rect ne = engine::find("IzlazakNE")->canvasRect();
    ASSERT_GT(ne.y + ne.h, keyboard.y) << "the stay button reaches into the keyboard";
    // The height is halfway between the keyboard's near edge and the button's far edge. With the
    // keyboard starting at 400 and the button ending at 440 the tap is at 420, inside both.
    driver.tap(ne.x + ne.w / 2, (keyboard.y + ne.y + ne.h) / 2);
    frames(1);
    EXPECT_FALSE(active("Izlazak"));
}

// Logged out, the card shows no level and the own picture takes no click; an account's picture
// opens the avatar choice.
TEST_F(KeyboardTest, TheOwnCardShowsALevelAndAPictureChoiceOnlyForAnAccount) {
    startHub();
    EXPECT_FALSE(active("imgLevel"));
    EXPECT_FALSE(active("txtLevel"));
    EXPECT_FALSE(interactable("SlikaButton"));
    makeAccount("Vesna", "sifra1", 2);
    // The password keys are capitals but type small letters, so this matches the account's
    // "sifra1", and the name becomes "Vesna".
    loginThroughForm("VESNA", "SIFRA1", false);
    ASSERT_TRUE(until([this] { return loggedIn(); }));
    EXPECT_TRUE(active("txtLevel"));
    ASSERT_TRUE(interactable("SlikaButton"));
    click("SlikaButton");
    EXPECT_TRUE(active("LogovanjeAvatar"));
    click("Avatar_4");
    // The choice is sent and the panel closes later, so the picture is checked only after the
    // wait.
    ASSERT_TRUE(until([this] { return !active("LogovanjeAvatar"); }));
    EXPECT_EQ(Main_menu::igracSlikaNova, 4);
    EXPECT_EQ(engine::find("Profil_slika")->image().sprite, "avatar_4");
    click("LogOut_Button");
    EXPECT_FALSE(active("imgLevel"));
    EXPECT_FALSE(active("txtLevel"));
    EXPECT_FALSE(interactable("SlikaButton"));
}

TEST(GuestId, SecondsInGeneralFormatAndCutTo25) {
    struct Case {
        const char* name;
        float seconds;
        const char* id;
    };
    // Seconds are written with seven significant digits: 1.23456789 becomes 1.234568. In the fifth
    // case prefix and name take 16 characters, which leaves nine for "0.0001234". The last ID has
    // 21 characters but 26 bytes and stays whole, so the cut counts characters.
    const Case cases[] = {
        {"Ana", 37.25f, "gst_Ana37.25"},
        {"Ime", 1.23456789f, "gst_Ime1.234568"},
        {"Ana", 1234567.8f, "gst_Ana1234568"},
        {"Abcdefghijkl", 12345.67f, "gst_Abcdefghijkl12345.67"},
        {"Abcdefghijkl", 0.0001234567f, "gst_Abcdefghijkl0.0001234"},
        {"Ščćđžabcdefg", 37.25f, "gst_Ščćđžabcdefg37.25"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tastatura::GostID(c.name, c.seconds), c.id) << c.name << " " << c.seconds;
    }
}

}  // namespace
}  // namespace identity_test
