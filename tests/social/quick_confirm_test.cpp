// The login, new-account and friend-search forms as a quick typist meets them on the computer: the
// button that the typed text unlocks takes a tap where it shows, or Enter, in the very frame in
// which the last letter arrives, with no pause between the letter and the confirmation.

#include <ostream>
#include <string>

#include "tests/social/social_fixture.hpp"

namespace social_test {
namespace {

enum class Form { Login, NewAccount, FriendSearch };

struct Case {
    Form form;
    bool byTap;  // else Enter
    const char* name;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class QuickConfirmTest : public SocialTest, public ::testing::WithParamInterface<Case> {
protected:
    // The computer's letters into the field that `field` opens, from empty.
    void typeInto(const char* field, const std::string& letters) {
        click(field);
        for (int i = 0; i < 13; ++i) driver.key("Backspace");
        driver.type(letters);
        frames(1);
    }
    // Opens the form and fills it up to the last letter that would complete it, long enough ago
    // that the form has looked at what is typed; returns the letters still to type.
    std::string openOneLetterShort(Form form) {
        switch (form) {
            case Form::Login:
                makeAccount("Jelena", "sifra7", 3);
                startHub();
                click("LogIn_Button");
                typeInto("LogovanjeKorisnik", "jelena");
                typeInto("LogovanjeSifra", "si");
                driver.seconds(0.6);
                return "fra7";
            case Form::NewAccount:
                startHub();
                click("LogIn_Button");
                click("LogovanjeKreirajNovi");
                typeInto("KreirajKorisnik", "novak");
                typeInto("KreirajSifra1", "abc1");
                typeInto("KreirajSifra2", "abc");
                driver.seconds(0.6);
                return "1";
            case Form::FriendSearch:
                makeAccount("Boris", "lozinka2", 4);
                startHub();
                loginAs("Ana", "ANA");
                click("2Igraca_Button");
                click("PrijateljBtn");
                click("btnDodajPrijatelja");
                typeInto("DodajKorisnik", "bo");
                driver.seconds(0.6);
                return "r";
        }
        return "";
    }
    static const char* button(Form form) {
        switch (form) {
            case Form::Login:
                return "LogovanjeUloguj";
            case Form::NewAccount:
                return "KreirajNalog";
            case Form::FriendSearch:
                return "btnDodaj";
        }
        return "";
    }
    bool done(Form form) {
        switch (form) {
            case Form::Login:
                return loggedIn();
            case Form::NewAccount:
                return active("LogovanjeAvatar");
            case Form::FriendSearch:
                return row("ZahtjevPretragaPrijatelja", "Boris") != nullptr;
        }
        return false;
    }
};

TEST_P(QuickConfirmTest, TheLastLetterAndItsConfirmationInOneFrameConfirm) {
    const Case& c = GetParam();
    const std::string last = openOneLetterShort(c.form);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(active("Tast")) << "the keyboard is up";
    ASSERT_FALSE(interactable(button(c.form))) << "the form is one letter short";

    // The last letters, then at once the confirmation: one frame's input.
    driver.type(last);
    if (c.byTap) {
        const auto r = driver.rect(button(c.form));
        ASSERT_TRUE(r.has_value());
        driver.tap(r->x + r->w / 2, r->y + r->h / 2);
    } else {
        driver.key("Enter");
    }
    frames(1);
    EXPECT_TRUE(until([&] { return done(c.form); }));
}

INSTANTIATE_TEST_SUITE_P(Forms, QuickConfirmTest,
                         ::testing::Values(Case{Form::Login, true, "LoginTap"},
                                           Case{Form::Login, false, "LoginEnter"},
                                           Case{Form::NewAccount, true, "NewAccountTap"},
                                           Case{Form::NewAccount, false, "NewAccountEnter"},
                                           Case{Form::FriendSearch, true, "FriendSearchTap"},
                                           Case{Form::FriendSearch, false, "FriendSearchEnter"}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace social_test
