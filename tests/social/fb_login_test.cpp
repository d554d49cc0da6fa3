// The social-network login on the SDK stand-in, with the backend login against a real kviz-web
// and the lobby on a real kviz-relay.

#include "hub/Main_menu.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/settings/settings_store.hpp"
#include "platform/social_sdk/social_sdk.hpp"
#include "services/SlanjePrimanjeSlika.hpp"
#include "social/LogovanjeFB.hpp"
#include "tests/hub/identity/identity_fixture.hpp"
#include "util/Sifrovanje.hpp"

namespace identity_test {
namespace {

constexpr const char* kId = "100004598123456";

class FbTest : public IdentityTest {
protected:
    // All four buttons must work; a single one left disabled would block one way into the game.
    bool menuUsable() const {
        return interactable("LogIn_Button") && interactable("1Igrac_Button") &&
               interactable("LogInFB_Button") && interactable("LogInGost_Button");
    }
};

TEST_F(FbTest, NamesAreCutThenSanitisedAndTheLoginComesBackAtTheNextStart) {
    struct Case {
        const char* first;
        const char* name;
    };
    // Names are cut to 12 characters and spaces become underscores: "Ana Marija K" turns into
    // "Ana_Marija_K". "#" and "|", which also separate the pieces of a leaderboard reply, are
    // dropped. Letters outside ASCII stay and count as one character.
    const Case cases[] = {
        {"Ana Marija Kovačević", "Ana_Marija_K"},
        {"Pe#ro|Perić", "PeroPerić"},
        {"Đorđe", "Đorđe"},
    };
    startHub();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        platform::socialSdk().setIdentity({kId, c.first});
        click("LogInFB_Button");
        EXPECT_FALSE(interactable("LogIn_Button"));
        EXPECT_FALSE(interactable("1Igrac_Button"));
        ASSERT_TRUE(until([this] { return loggedIn(); }));
        EXPECT_EQ(Main_menu::igrac_ID, kId);
        EXPECT_EQ(Main_menu::igrac_ime, c.name);
        EXPECT_EQ(text("Ime_igraca"), c.name);
        EXPECT_EQ(Main_menu::logovanjeTip, "FB");
        EXPECT_TRUE(Main_menu::dataSlike.count(kId));
        EXPECT_FALSE(interactable("SlikaButton"));
        EXPECT_EQ(platform::settings().getInt("automatskoLogovanjeNovo", 0), 2);
        EXPECT_TRUE(inLobby(kId));
        // Logging out also ends the SDK session, so the next case signs in afresh under its own
        // name.
        click("LogOut_Button");
        EXPECT_FALSE(platform::socialSdk().isLoggedIn());
        // The default of -1 differs from the expected 0, so a missing setting cannot pass.
        EXPECT_EQ(platform::settings().getInt("automatskoLogovanjeNovo", -1), 0);
    }

    platform::socialSdk().setIdentity({kId, "Mira"});
    click("LogInFB_Button");
    ASSERT_TRUE(until([this] { return loggedIn(); }));
    // There was no log-out before this, so the saved choice must bring the player back without a
    // click.
    restartHub();
    ASSERT_TRUE(until([this] { return loggedIn(); }));
    EXPECT_EQ(Main_menu::igrac_ime, "Mira");
    EXPECT_TRUE(inLobby(kId));
}

TEST_F(FbTest, FailedOrCancelledLoginShowsTheMessageAndGivesTheMenuBack) {
    for (auto outcome : {platform::SocialOutcome::Fail, platform::SocialOutcome::Cancel}) {
        SCOPED_TRACE(outcome == platform::SocialOutcome::Fail ? "fail" : "cancel");
        // The second round uses the same hub, which shows that a login can be tried again after a
        // failure.
        if (!hub()) startHub();
        platform::socialSdk().setIdentity({kId, "Ana"});
        platform::socialSdk().script().login = outcome;
        click("LogInFB_Button");
        ASSERT_TRUE(until([this] { return active("PorukaDijalog"); }));
        EXPECT_EQ(text("PorukaTekst"), "Greška pri povezivanju na Facebook!");
        EXPECT_FALSE(Main_menu::ulogovan);
        EXPECT_TRUE(menuUsable());
        EXPECT_EQ(Main_menu::igrac_ID, "");
        // Closes the box, so that the next round cannot mistake it for its own message.
        click("PorukaOK");
    }
}

TEST_F(FbTest, SdkThatCannotStartEndsQuietlyWithTheMenuUsable) {
    platform::socialSdk().script().initSucceeds = false;
    startHub();
    click("LogInFB_Button");
    EXPECT_FALSE(interactable("LogIn_Button"));
    // No message marks the end of this login, so the test can just let a fixed number of frames
    // pass.
    frames(10);
    EXPECT_FALSE(Main_menu::ulogovan);
    EXPECT_FALSE(active("PorukaDijalog"));
    EXPECT_TRUE(menuUsable()) << "a login that ends without a message still gives the buttons back";
}

TEST_F(FbTest, AnIdThatIsNotANumberIsRefused) {
    startHub();
    // A network user logged in from an earlier start, whose graph reply names an ID that is not
    // a number.
    auto& sdk = platform::socialSdk();
    sdk.init(nullptr);
    sdk.poll();
    sdk.logInWithReadPermissions({""}, nullptr);
    sdk.poll();
    ASSERT_TRUE(sdk.isLoggedIn());
    // Changed after the sign-in, so the session already exists when the hub's login reads the bad
    // ID.
    sdk.setIdentity({"12/../me", "Ana"});
    click("LogInFB_Button");
    frames(20);
    EXPECT_FALSE(Main_menu::ulogovan);
    EXPECT_EQ(Main_menu::igrac_ID, "");
    EXPECT_FALSE(active("PorukaDijalog")) << text("PorukaTekst");
    EXPECT_TRUE(menuUsable());

    // Plain digits 0 to 9 are required: an empty text, a letter, a sign, a space and digits of
    // another script are all refused.
    for (const char* id : {"", "12a", "-5", "1 2", "١٢"}) EXPECT_FALSE(LogovanjeFB::IspravanID(id)) << id;
    EXPECT_TRUE(LogovanjeFB::IspravanID(kId));
}

TEST_F(FbTest, RefusedLobbyLogsOutAndIsNotSavedAsAutomatic) {
    relay.reset();
    startHub();
    platform::socialSdk().setIdentity({kId, "Ana"});
    // Starts from 0, so that a 2 afterwards could only come from this login.
    platform::settings().setInt("automatskoLogovanjeNovo", 0);
    click("LogInFB_Button");
    // The identity arrives from the network, then goes with the log-out after the refused lobby.
    bool seen = false;
    // The ID is empty before the login too, so waiting for an empty one alone would succeed at
    // once; seen makes sure it was set in between.
    ASSERT_TRUE(until([&] {
        if (!Main_menu::igrac_ID.empty()) seen = true;
        return seen && Main_menu::igrac_ID.empty();
    }));
    EXPECT_TRUE(menuUsable());
    EXPECT_FALSE(Main_menu::ulogovan);
    EXPECT_NE(platform::settings().getInt("automatskoLogovanjeNovo", 0), 2);
}

TEST_F(FbTest, BackendRefusalIsReportedAsACommunicationError) {
    // A network ID that is an own account's user name: the backend answers "NEMA".
    makeAccount(kId, "tajna1");
    startHub();
    platform::socialSdk().setIdentity({kId, "Ana"});
    click("LogInFB_Button");
    ASSERT_TRUE(until([this] { return active("PorukaDijalog"); }));
    EXPECT_EQ(text("PorukaTekst"), "Greška u komunikaciji sa bazom!");
    EXPECT_FALSE(Main_menu::ulogovanBaza);
    // Gives the lobby a few frames, in which the refused player must not become logged in.
    frames(5);
    EXPECT_FALSE(loggedIn());
    EXPECT_TRUE(menuUsable());
}

TEST_F(FbTest, OnlyNumericIdsReachAGraphPath) {
    startHub();
    auto* slike = engine::find("SkidanjeFBSlike")->getBehaviour<SlanjePrimanjeSlika>();
    ASSERT_NE(slike, nullptr);
    struct Case {
        const char* id;
        bool asksNetwork;
    };
    // Length is not enough: "1234567890123x" has 14 characters but is refused for its last one.
    const Case cases[] = {{kId, true},
                          {"gst_Abcdefghijkl0.033333", false},
                          {"../me/friends", false},
                          {"1234567890123x", false},
                          {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Requests left from the case before are finished first, so that pending() counts this
        // case alone.
        auto& sdk = platform::socialSdk();
        while (sdk.pending() > 0) sdk.poll();
        // The answer of a network request comes in a later frame, after this case.
        auto answered = std::make_shared<bool>(false);
        // The flag is shared with the callback because a network answer may arrive after this
        // round has ended, when a plain local would be gone.
        slike->SkiniSliku(
            [answered](const Slika&, const std::vector<std::string>&, engine::Object*) { *answered = true; },
            {c.id}, nullptr);
        EXPECT_EQ(sdk.pending(), c.asksNetwork ? 1u : 0u);
        EXPECT_EQ(*answered, !c.asksNetwork) << "any other ID gets the empty picture at once";
    }
}

}  // namespace
}  // namespace identity_test
