// The social screens as a player sees them, drawn offscreen into the build folder for a person to
// look at: the friend search with the keyboard, the results with the confirmation, the incoming
// requests, the leaderboard, the statistics with the block list, and the opponent options of a
// match with the block confirmation.

#include "tests/social/social_fixture.hpp"
#include "tests/support/screenshot_checks.hpp"

namespace social_test {
namespace {

using test_support::expectThumbSized;
using test_support::saveScreenshot;

class SocialScreenshotTest : public SocialTest {
protected:
    // Plays one finished single-player game for an account straight on the backend, so that the
    // leaderboard has a result to show. The account must exist first.
    void series(const std::string& id, int points) {
        web("addPocetak.php", {{"ID", id}, {"i", id}, {"c", "s"}}, "h", {id, "s"});
        // The points go out with a leading zero, so 180 is sent as 0180. The call that opens the
        // game has to come before this one.
        web("addKrajSingle.php", {{"ID", id}, {"i", id}, {"p", "0" + std::to_string(points)}, {"s", "d"}},
            "h", {id, "d"});
    }
    void toScene(const std::string& scene) {
        // The new scene's objects can be looked up only once the load has run, hence the two
        // frames.
        engine::loadScene(scene);
        frames(2);
    }
};

TEST_F(SocialScreenshotTest, HubPanels) {
    for (const char* n : {"Marija", "Marko", "Mara"}) makeAccount(n, "lozinka1", 3);
    makeAccount("Boris", "lozinka1", 5);
    makeAccount("Ceca", "lozinka1", 6);
    makeAccount("Ana", "lozinka1", 2);
    request("Boris", "Ana");
    request("Ceca", "Ana");
    startHub();
    loginThroughForm("ANA", "LOZINKA1", false);
    ASSERT_TRUE(until([this] { return loggedIn() && Main_menu::zahtjevi.size() == 2; }));
    frames(2);
    saveScreenshot("Pocetni_meni_PozivZaPrijateljstvo.png");
    click("2Igraca_Button");
    click("PrijateljBtn");
    ASSERT_TRUE(
        until([this] { return !engine::findAll("friend(Clone)").empty() || active("nemasPrijatelja"); }));
    saveScreenshot("Pocetni_meni_Prijatelji.png");
    expectThumbSized({"btnDodajPrijatelja", "btnZahtjevi", "btnPrijatelji"});

    click("btnDodajPrijatelja");
    click("DodajKorisnik");
    typeTast("MAR");
    driver.seconds(0.6);
    saveScreenshot("DodajPrijatelja.png");
    expectThumbSized({"DodajKorisnik", "btnDodaj", "DodajIzadji"});
    click("btnDodaj");
    ASSERT_TRUE(until([this] { return active("ListaPretragePrijatelja"); }));
    saveScreenshot("ListaPretragePrijatelja.png");
    expectThumbSized({"btnPosalji", "PretragaIzadji"});
    click("btnPosalji");
    saveScreenshot("PotvrdaZahtjeva.png");
    expectThumbSized({"btnDa", "btnNe"});
    click("btnNe");
    click("PretragaIzadji");
    click("DodajIzadji");

    click("btnZahtjevi");
    ASSERT_TRUE(active("ListaZahtjeva"));
    saveScreenshot("ListaZahtjeva.png");
    expectThumbSized({"btnPrihvati", "btnOdbij", "ZahtjeviIzadji"});
}

TEST_F(SocialScreenshotTest, LeaderboardAndStatistics) {
    const char* imena[] = {"Jovana", "Petar", "Milica", "Stefan", "Ivana", "Nikola", "Tamara"};
    for (int i = 0; i < 7; ++i) {
        makeAccount(imena[i], "lozinka1", i + 1);
        // The scores fall by 15 from 180 to 90, so the order of the names is also the order on the
        // leaderboard.
        series(imena[i], 180 - 15 * i);
    }
    startHub();
    loginAs("Ana", "ANA");
    // Her account is created by loginAs, so her game can only follow it. Her 120 points equal
    // Ivana's, and with eight players the table needs more than its five rows.
    series("Ana", 120);
    // Set only in the game's memory, which is enough to draw the block list; the backend knows
    // nothing of these two.
    Main_menu::listaBlokiranih = {{"Boris", {"5", "Boris"}}, {"Ceca", {"6", "Ceca"}}};
    toScene("Tabela");
    // Jovana has the highest score, so her name in the first row shows that the results have
    // arrived.
    ASSERT_TRUE(until([this] { return text("txtIme1") == "Jovana"; }));
    click("btnJa");
    saveScreenshot("Tabela.png");
    expectThumbSized({"btnIzadji", "btn1Igrac", "btn2Igraca", "btnDan", "btnSedmica", "btnMjesec",
                      "btnSveVrijeme", "btnLijevo", "btnJa", "btnDesno"});
    test_support::expectAllApart({"Red1", "Red2", "Red3", "Red4", "Red5", "btnJa", "MojRezultat"});

    toScene("Statistika");
    ASSERT_TRUE(until([this] { return !active("SkidamPodatke"); }));
    saveScreenshot("Statistika.png");
    expectThumbSized({"btnIzadji", "btnListaBlokiranih"});
    // Opens the panel with the player's ID, which is closed again before the block list is opened.
    click("btnSlika");
    saveScreenshot("Statistika_ID.png");
    click("btnIdOK");
    click("btnListaBlokiranih");
    saveScreenshot("ListaBlokiranih.png");
    expectThumbSized({"btnDelete", "BlokiraniIzadji"});
}

TEST_F(SocialScreenshotTest, OpponentOptions) {
    // Registers the match scene, so it has to run before startMatchAgainstBoris loads it.
    useLettersMatch();
    startHub();
    loginAs("Ana", "ANA");
    startMatchAgainstBoris();
    click("Igrac2_Btn");
    saveScreenshot("ProtivnikOpcije.png");
    expectThumbSized({"btnZahtjev", "btnBlokiraj", "btnOpcijeZatvori"});
    // The confirmation is photographed and left unanswered, so nobody is blocked.
    click("btnBlokiraj");
    saveScreenshot("BlokirajDijalog.png");
    expectThumbSized({"DugmeDa", "DugmeNe"});
}

}  // namespace
}  // namespace social_test
