// Friend search, requests up to the daily limit, and the incoming requests with accept, decline
// and the request notice, as two or more players meet them on a real kviz-web and kviz-relay.

#include "hub/Main_menu.hpp"
#include "platform/ads/ads.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Baza.hpp"
#include "services/PlatformaHuba.hpp"
#include "services/PozivZaPrijateljstvo.hpp"
#include "social/ListaPretragePrijatelja.hpp"
#include "tests/hub/screens/fakes.hpp"
#include "tests/server/relay/relay_client.hpp"
#include "tests/social/social_fixture.hpp"
#include "tests/support/reach_checks.hpp"

namespace social_test {
namespace {

using namespace std::chrono_literals;

class FriendsTest : public SocialTest {
protected:
    void openFriends() {
        click("2Igraca_Button");
        click("PrijateljBtn");
        ASSERT_TRUE(active("Prijatelji"));
    }
    // A search from the friends panel, or from the search form when it is still open.
    void search(const std::string& keys) {
        if (!active("DodajPrijatelja")) click("btnDodajPrijatelja");
        ASSERT_TRUE(active("DodajPrijatelja"));
        click("DodajKorisnik");
        for (int i = 0; i < 13; ++i) click("TastBrisanje");
        typeTast(keys);
        driver.seconds(0.6);
        click("btnDodaj");
    }
    std::string message() { return text("PorukaDrustvoTekst"); }
};

TEST_F(FriendsTest, SearchButtonFollowsTheFieldAndTheKeyboardStopsAtTwelve) {
    startHub();
    loginAs("Ana", "ANA");
    openFriends();
    click("btnDodajPrijatelja");
    EXPECT_FALSE(interactable("btnDodaj"));
    click("DodajKorisnik");
    typeTast("MA");
    driver.seconds(0.6);
    EXPECT_FALSE(interactable("btnDodaj"));
    EXPECT_EQ(textColor("btnDodajTxt"), kGrey);
    typeTast("R");
    driver.seconds(0.6);
    EXPECT_TRUE(interactable("btnDodaj"));
    EXPECT_EQ(textColor("btnDodajTxt"), kYellow);
    typeTast("KOVICPETROVIC");
    EXPECT_EQ(text("DodajKorisnikTxt"), "Markovicpetr");
    EXPECT_EQ(Main_menu::txtTrazimPrijatelja, "Markovicpetr");
    // Enter on the computer's keyboard searches, as TRAŽI does.
    driver.key("Enter");
    ASSERT_TRUE(until([&] { return active("PorukaDrustvo"); }));
    EXPECT_EQ(message(), "Nema korisnika sa tim imenom!");
}

TEST_F(FriendsTest, ThePanelsButtonsTakeTapsOnTheirWholeFaceAndTheBannerLeavesThePanelClear) {
    startHub();
    loginAs("Ana", "ANA");
    openFriends();
    ASSERT_TRUE(platforma_huba::BanerPrikazan()) << "the hub shows its banner with the panel";
    for (const char* name : {"btnPrijatelji", "btnDodajPrijatelja", "btnZahtjevi"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(test_support::missedFace(engine::find(name)), "");
    }
    const engine::Rect panel = engine::find("Prijatelji_Okvir")->canvasRect();
    const engine::Rect banner =
        platform::adRect(platform::bannerSizeForScreen(1080), platform::AdPosition::Bottom);
    EXPECT_LE(panel.y + panel.h, banner.y) << "the banner covers the panel's foot";
    // ZATVORI closes the panel wherever it is tapped.
    const engine::Rect close = engine::find("btnPrijatelji")->canvasRect();
    driver.tap(close.x + close.w / 2, close.y + close.h * 0.2f);
    frames(1);
    EXPECT_FALSE(active("Prijatelji"));
    EXPECT_FALSE(active("DodajPrijatelja"));
}

TEST_F(FriendsTest, SearchAndRequestsUpToTheDailyLimitAnnouncedOnTheLobby) {
    for (int i = 1; i <= 6; ++i) makeAccount("Mara" + std::to_string(i), "lozinka1", i);
    makeAccount("Mirko", "lozinka1", 3);
    relaytest::RelayClient mara1(relay->port());
    ASSERT_TRUE(mara1.connected());
    mara1.subscribe("Tvorka", "Mara1");
    startHub();
    loginAs("Ana", "ANA");
    openFriends();
    {
        SCOPED_TRACE("a search that finds nobody");
        search("ZZZ");
        ASSERT_TRUE(until([&] { return active("PorukaDrustvo"); }));
        EXPECT_EQ(message(), "Nema korisnika sa tim imenom!");
        click("PorukaDrustvoOK");
    }
    {
        SCOPED_TRACE("a search that finds six, the panel staying open");
        search("MAR");
        ASSERT_TRUE(until([&] { return active("ListaPretragePrijatelja"); }));
        ASSERT_EQ(rows("ZahtjevPretragaPrijatelja"), 6);
        EXPECT_TRUE(active("DodajPrijatelja")) << "the search panel stays open";
    }
    {
        SCOPED_TRACE("five requests, the first one announced on the lobby");
        // A confirmation opened for one row and closed does not send for it.
        clickIn(row("ZahtjevPretragaPrijatelja", "Mara6"), "btnPosalji");
        ASSERT_TRUE(active("PotvrdaZahtjeva"));
        EXPECT_EQ(text("Ime"), "Mara6");
        click("btnNe");
        for (int i = 1; i <= 5; ++i) {
            const std::string name = "Mara" + std::to_string(i);
            clickIn(row("ZahtjevPretragaPrijatelja", name), "btnPosalji");
            click("btnDa");
            ASSERT_TRUE(until([&] { return row("ZahtjevPretragaPrijatelja", name) == nullptr; })) << name;
        }
        auto dp = mara1.receive(3s);
        ASSERT_TRUE(dp.has_value());
        EXPECT_EQ(*dp, "DP|Ana|Mara1");
        EXPECT_EQ(web("skiniZahtjev.php", {{"ID", "Mara1"}}, "h", {"Mara1"}), "Ana|2|Ana#");
    }
    {
        SCOPED_TRACE("the sixth request of the day is refused");
        // The sixth request of the day is refused; its row and the panel stay.
        clickIn(row("ZahtjevPretragaPrijatelja", "Mara6"), "btnPosalji");
        click("btnDa");
        ASSERT_TRUE(until([&] { return active("PorukaDrustvo"); }));
        EXPECT_EQ(message(), "U toku dana možete poslati max 5 zahteva!");
        EXPECT_EQ(rows("ZahtjevPretragaPrijatelja"), 1);
        EXPECT_TRUE(active("ListaPretragePrijatelja"));
        click("PorukaDrustvoOK");
        // The results cover the search form: closed, they leave no rows behind.
        click("PretragaIzadji");
        EXPECT_FALSE(active("ListaPretragePrijatelja"));
        EXPECT_EQ(rows("ZahtjevPretragaPrijatelja"), 0);
    }
    {
        SCOPED_TRACE("a search for the one already asked");
        // The one found already has a request: an empty reply, its own message and no result list.
        search("MARA1");
        ASSERT_TRUE(until([&] { return active("PorukaDrustvo"); }));
        EXPECT_EQ(message(),
                  "Nema korisnika sa tim imenom kojima već niste poslali zahtev ili koji već nisu u "
                  "Vašim prijateljima!");
        click("PorukaDrustvoOK");
        EXPECT_FALSE(active("ListaPretragePrijatelja"));
        EXPECT_TRUE(active("DodajPrijatelja"));
    }
}

TEST_F(FriendsTest, OkForTheLastRowClosesTheResults) {
    // The only account that matches VES, so a single request empties the result list.
    makeAccount("Vesna", "lozinka1", 4);
    startHub();
    loginAs("Ana", "ANA");
    openFriends();
    search("VES");
    ASSERT_TRUE(until([&] { return active("ListaPretragePrijatelja"); }));
    ASSERT_EQ(rows("ZahtjevPretragaPrijatelja"), 1);
    click("btnPosalji");
    click("btnDa");
    ASSERT_TRUE(until([&] { return !active("ListaPretragePrijatelja"); }));
    // The results close without a message when the request succeeds; PorukaDrustvo would mean that
    // it was refused or failed.
    EXPECT_FALSE(active("PorukaDrustvo"));
}

TEST_F(FriendsTest, NoticeAtLoginThenAcceptAndDecline) {
    // The account and both requests exist before the login, so the download at login finds them.
    // loginAs would not do here, because it creates the account itself just before logging in.
    makeAccount("Ana", "lozinka1", 2);
    makeAccount("Boris", "lozinka1", 5);
    makeAccount("Ceca", "lozinka1", 6);
    ASSERT_EQ(request("Boris", "Ana"), "OK");
    ASSERT_EQ(request("Ceca", "Ana"), "OK");
    startHub();
    loginThroughForm("ANA", "LOZINKA1", false);
    ASSERT_TRUE(until([this] { return active("PozivZaPrijateljstvo"); }));
    ASSERT_EQ(Main_menu::zahtjevi.size(), 2u);

    // The notice opens the requests.
    click("PozivZaPrijateljstvo");
    ASSERT_TRUE(active("ListaZahtjeva"));
    EXPECT_FALSE(active("PozivZaPrijateljstvo"));
    ASSERT_EQ(rows("Zahtjev"), 2);
    engine::Object* boris = row("Zahtjev", "Boris");
    ASSERT_NE(boris, nullptr);
    // The 5 given to makeAccount comes back with the request and picks the sprite.
    EXPECT_EQ(boris->findChild("Slika")->image().sprite, "avatar_5");

    clickIn(boris, "btnPrihvati");
    ASSERT_TRUE(until([&] { return rows("Zahtjev") == 1; }));
    EXPECT_EQ(Main_menu::vrijemeIzmedjuPrijatelja, -1);
    // A friend record ends in | and separates its fields with #, the reverse of a request record,
    // and has the avatar last instead of in the middle.
    EXPECT_EQ(web("listaPrijatelja.php", {{"ID", "Ana"}}, "h", {"Ana"}), "Boris#Boris#5|");

    clickIn(row("Zahtjev", "Ceca"), "btnOdbij");
    // Ceca's was the last row, and answering it closes the panel without a click on its exit
    // button.
    ASSERT_TRUE(until([&] { return !active("ListaZahtjeva"); }));
    EXPECT_FALSE(active("PozivZaPrijateljstvo")) << "nothing left to announce";
    EXPECT_EQ(web("skiniZahtjev.php", {{"ID", "Ana"}}, "h", {"Ana"}), "NEMA");
    // Asked from Ceca's side, to show that the decline made no friendship.
    EXPECT_EQ(web("listaPrijatelja.php", {{"ID", "Ceca"}}, "h", {"Ceca"}), "NEMA");

    // With nothing to show the panel closes at once.
    click("2Igraca_Button");
    click("PrijateljBtn");
    click("btnZahtjevi");
    EXPECT_FALSE(active("ListaZahtjeva"));
}

// A request accepted from the friends panel: the panel, still open under the requests, shows the
// new friend as soon as the requests close, asked afresh from the backend.
TEST_F(FriendsTest, AFriendAcceptedFromTheFriendsPanelShowsInIt) {
    makeAccount("Ana", "lozinka1", 2);
    makeAccount("Boris", "lozinka1", 5);
    ASSERT_EQ(request("Boris", "Ana"), "OK");
    startHub();
    loginThroughForm("ANA", "LOZINKA1", false);
    ASSERT_TRUE(until([this] { return Main_menu::zahtjevi.size() == 1; }));
    openFriends();
    ASSERT_TRUE(until([this] { return shown("nemasPrijatelja"); }));
    EXPECT_EQ(rows("friend"), 0);

    click("btnZahtjevi");
    clickIn(row("Zahtjev", "Boris"), "btnPrihvati");
    ASSERT_TRUE(until([&] { return !active("ListaZahtjeva"); }));
    ASSERT_EQ(web("listaPrijatelja.php", {{"ID", "Ana"}}, "h", {"Ana"}), "Boris#Boris#5|");
    ASSERT_TRUE(active("Prijatelji"));
    EXPECT_TRUE(until([this] { return row("friend", "Boris") != nullptr; }));
    EXPECT_EQ(rows("friend"), 1);
    EXPECT_FALSE(shown("nemasPrijatelja"));
}

// A request accepted from the notice: the next opening of the friends list shows the friend, also
// when it comes so soon after the last opening that the relay leaves the online list unanswered.
TEST_F(FriendsTest, TheNextOpeningOfTheFriendsListShowsTheFriendJustAccepted) {
    makeAccount("Ana", "lozinka1", 2);
    makeAccount("Boris", "lozinka1", 5);
    startHub();
    loginThroughForm("ANA", "LOZINKA1", false);
    ASSERT_TRUE(until([this] { return loggedIn(); }));
    openFriends();
    ASSERT_TRUE(until([this] { return shown("nemasPrijatelja"); }));
    click("btnPrijatelji");
    ASSERT_FALSE(active("Prijatelji"));

    ASSERT_EQ(request("Boris", "Ana"), "OK");
    relaytest::RelayClient boris(relay->port());
    ASSERT_TRUE(boris.connected());
    boris.subscribe("Tvorka", "Boris");
    boris.send("DP|Boris|Ana");
    ASSERT_TRUE(
        until([this] { return active("PozivZaPrijateljstvo") && Main_menu::zahtjevi.count("Boris"); }));
    click("PozivZaPrijateljstvo");
    clickIn(row("Zahtjev", "Boris"), "btnPrihvati");
    ASSERT_TRUE(until([&] { return !active("ListaZahtjeva"); }));

    openFriends();
    EXPECT_TRUE(until([this] { return row("friend", "Boris") != nullptr; }));
    EXPECT_EQ(rows("friend"), 1);
    EXPECT_FALSE(shown("nemasPrijatelja"));
}

TEST_F(FriendsTest, AnAnswerTheBackendDidNotTakeKeepsTheRequest) {
    makeAccount("Ana", "lozinka1", 2);
    makeAccount("Boris", "lozinka1", 5);
    ASSERT_EQ(request("Boris", "Ana"), "OK");
    startHub();
    loginThroughForm("ANA", "LOZINKA1", false);
    // The request must have been downloaded before the backend is cut off below, or there would be
    // no row to answer.
    ASSERT_TRUE(until([this] { return Main_menu::zahtjevi.size() == 1; }));
    click("2Igraca_Button");
    click("PrijateljBtn");
    click("btnZahtjevi");
    ASSERT_EQ(rows("Zahtjev"), 1);
    unreachableBackend();
    clickIn(row("Zahtjev", "Boris"), "btnPrihvati");
    ASSERT_TRUE(until([&] { return active("PorukaDrustvo"); }));
    EXPECT_EQ(text("PorukaDrustvoTekst"), "Greška u komunikaciji sa bazom!");
    // The row, the stored request and the usable button all have to survive the failure, so that
    // the player can answer again.
    EXPECT_EQ(rows("Zahtjev"), 1);
    EXPECT_EQ(Main_menu::zahtjevi.count("Boris"), 1u);
    EXPECT_TRUE(row("Zahtjev", "Boris")->findChild("btnPrihvati")->button().interactable);
    click("PorukaDrustvoOK");

    // Closed with the request still there: the notice comes, and goes by itself after 5 s.
    click("ZahtjeviIzadji");
    EXPECT_TRUE(active("PozivZaPrijateljstvo"));
    // Stops half a second before the notice's time is up. The 0.6 s that follow end a tenth of a
    // second after it.
    driver.seconds(PozivZaPrijateljstvo::kVidljivSekundi - 0.5);
    EXPECT_TRUE(active("PozivZaPrijateljstvo"));
    driver.seconds(0.6);
    EXPECT_FALSE(active("PozivZaPrijateljstvo"));
}

TEST_F(FriendsTest, ARequestSentInTheHubReachesTheOtherHubAsANotice) {
    makeAccount("Boris", "lozinka1", 5);
    startHub();
    loginAs("Ana", "ANA");
    // Boris's game announces its request on the lobby as the search panel does.
    ASSERT_EQ(request("Boris", "Ana"), "OK");
    relaytest::RelayClient boris(relay->port());
    ASSERT_TRUE(boris.connected());
    boris.subscribe("Tvorka", "Boris");
    // A notice from a blocked sender is not shown.
    Main_menu::listaBlokiranih["Boris"] = {"5", "Boris"};
    boris.send("DP|Boris|Ana");
    // Nothing signals that a notice was held back, so the test gives it a fixed two seconds to
    // appear.
    driver.seconds(2);
    EXPECT_FALSE(active("PozivZaPrijateljstvo"));
    Main_menu::listaBlokiranih.clear();
    // The same message once more, now without the block, shows that the block alone kept the first
    // one from appearing.
    boris.send("DP|Boris|Ana");
    ASSERT_TRUE(
        until([this] { return active("PozivZaPrijateljstvo") && Main_menu::zahtjevi.count("Boris"); }));
}

// The search results and the request list with replies outside their formats: a record without its
// fields is left out, an avatar number outside the set or not a number shows the empty picture, and
// a very long result list is cut.
TEST_F(FriendsTest, SearchAndRequestListsOutsideTheirFormats) {
    // The login still runs against the real backend; the prepared replies take over only after it.
    startHub();
    loginAs("Ana", "ANA");
    // Gives the empty picture a name of its own, so the checks below can tell it from an avatar.
    Main_menu::slikaIgracaPrazna = Slika{"slika_prazna", nullptr};
    auto fake = std::make_unique<ZapisHttp>();
    // The platform takes ownership below; this pointer is kept to change the replies later and is
    // valid only while that object stays installed.
    ZapisHttp* http = fake.get();
    platform::setHttp(std::move(fake));
    std::string many;
    for (int i = 0; i < 500; ++i) many += "P" + std::to_string(i) + "|Igrac" + std::to_string(i) + "|1#";
    // Cut at each #, the search reply gives Bojan with avatar 999, a record without an ID, one
    // with two fields, Cedo with x for an avatar, and Dijana without a closing #. Only Bojan and
    // Cedo become rows.
    http->odgovori = {{"dodajPrijatelja.php", "Bo|Bojan|999#|Prazan|1#Samo|dva#Ce|Cedo|x#Di|Dijana|3"},
                      {"skiniZahtjev.php", "Zo|abc|Zoran#Ka|2#|1|Niko#Zo|4|Drugi#Ve|-1|Vera#"}};
    openFriends();
    search("MAR");
    ASSERT_TRUE(until([&] { return active("ListaPretragePrijatelja"); }));
    EXPECT_EQ(rows("ZahtjevPretragaPrijatelja"), 2) << "the last piece is never a record";
    EXPECT_EQ(row("ZahtjevPretragaPrijatelja", "Bojan")->findChild("Slika")->image().sprite, "slika_prazna");
    EXPECT_EQ(row("ZahtjevPretragaPrijatelja", "Cedo")->findChild("Slika")->image().sprite, "slika_prazna");
    click("PretragaIzadji");
    // Placed ahead of the earlier reply for the same script, which stays in the list behind it.
    http->odgovori.insert(http->odgovori.begin(), {"dodajPrijatelja.php", many});
    search("IGR");
    ASSERT_TRUE(until([&] { return active("ListaPretragePrijatelja"); }));
    EXPECT_EQ(rows("ZahtjevPretragaPrijatelja"), static_cast<int>(ListaPretragePrijatelja::kNajviseRedova));
    click("PretragaIzadji");
    click("DodajIzadji");

    // Started by hand, because the download at login was answered by the real backend before the
    // replies were replaced.
    hub()->startRoutine(Baza::SkiniZahtjeve(false));
    ASSERT_TRUE(until([&] { return !Main_menu::zahtjevi.empty(); }));
    click("btnZahtjevi");
    // Zoran and Vera remain. Ka has no name, Niko has no ID, and Drugi repeats the ID Zo, which
    // Zoran already holds.
    EXPECT_EQ(rows("Zahtjev"), 2) << "the first record of an ID wins; records without fields are left out";
    EXPECT_EQ(row("Zahtjev", "Zoran")->findChild("Slika")->image().sprite, "slika_prazna");
    EXPECT_EQ(row("Zahtjev", "Vera")->findChild("Slika")->image().sprite, "slika_prazna");
}

}  // namespace
}  // namespace social_test
