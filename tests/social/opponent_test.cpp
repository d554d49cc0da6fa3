// The opponent options of a match, opened from the letters game's player panel: a friend request
// from the game, the block with its confirmation, the once-per-match rules, and the block lifted
// again in the statistics scene's block list, against a real kviz-web and kviz-relay.

#include <optional>

#include "tests/server/relay/relay_client.hpp"
#include "tests/social/social_fixture.hpp"

namespace social_test {
namespace {

using namespace std::chrono_literals;

class OpponentTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        if (HasFatalFailure()) return;
        useLettersMatch();
        makeAccount("Boris", "lozinka1", 5);
        startHub();
        loginAs("Ana", "ANA");
    }
    void startMatch() {
        startMatchAgainstBoris();
        EXPECT_TRUE(interactable("Igrac2_Btn"));
    }
    void openOptions() {
        click("Igrac2_Btn");
        ASSERT_TRUE(active("ProtivnikOpcije"));
    }
    std::string blockedOnBackend() { return web("blokiranjeSkiniListu.php", {{"ID", "Ana"}}, "H", {"Ana"}); }
};

TEST_F(OpponentTest, ATapAnywhereOnTheOpponentsPanelOpensTheOptions) {
    startMatch();
    for (const char* part :
         {"Igrac2_Slika", "Igrac2_Ime", "LevelZnacka2", "txtLevel2", "Igrac2_Poeni", "Igrac2_Btn"}) {
        SCOPED_TRACE(part);
        const auto r = driver.rect(part);
        ASSERT_TRUE(r);
        driver.tap(r->x + r->w / 2, r->y + r->h / 2);
        frames(1);
        ASSERT_TRUE(active("ProtivnikOpcije"));
        click("btnOpcijeZatvori");
        EXPECT_FALSE(active("ProtivnikOpcije"));
    }
    // The own panel takes no tap.
    const auto own = driver.rect("Igrac1_Slika");
    ASSERT_TRUE(own);
    driver.tap(own->x + own->w / 2, own->y + own->h / 2);
    frames(1);
    EXPECT_FALSE(active("ProtivnikOpcije"));
}

TEST_F(OpponentTest, RequestFromTheGameThenBlockAndLiftTheBlockInTheStatistics) {
    relaytest::RelayClient boris(relay->port());
    ASSERT_TRUE(boris.connected());
    boris.subscribe("Tvorka", "Boris");
    startMatch();
    {
        SCOPED_TRACE("a friend request from the game, one per match");
        openOptions();
        EXPECT_TRUE(interactable("btnZahtjev"));
        EXPECT_TRUE(interactable("btnBlokiraj"));
        click("btnZahtjev");
        ASSERT_TRUE(until([this] { return !active("ProtivnikOpcije"); }));
        std::optional<std::string> dp;
        ASSERT_TRUE(until([&] { return (dp = boris.receive(5ms)).has_value(); }));
        EXPECT_EQ(*dp, "DP|Ana|Boris");
        EXPECT_EQ(web("skiniZahtjev.php", {{"ID", "Boris"}}, "h", {"Boris"}), "Ana|2|Ana#");
        openOptions();
        EXPECT_FALSE(interactable("btnZahtjev")) << "one request per match";
        EXPECT_TRUE(interactable("btnBlokiraj"));
    }
    {
        SCOPED_TRACE("blocking: No leaves everything as it was");
        click("btnBlokiraj");
        EXPECT_FALSE(active("ProtivnikOpcije"));
        ASSERT_TRUE(active("BlokirajDijalog(Clone)"));
        click("DugmeNe");
        EXPECT_FALSE(active("BlokirajDijalog(Clone)"));
        EXPECT_TRUE(Main_menu::listaBlokiranih.empty());
    }
    {
        SCOPED_TRACE("blocking: Yes blocks the opponent here and on kviz-web");
        openOptions();
        click("btnBlokiraj");
        click("DugmeDa");
        ASSERT_TRUE(until([] { return Main_menu::listaBlokiranih.count("Boris") == 1; }));
        EXPECT_EQ(Main_menu::listaBlokiranih["Boris"], (std::array<std::string, 2>{"5", "Boris"}));
        EXPECT_EQ(blockedOnBackend(), "Boris|5|Boris#");
        ASSERT_TRUE(until([this] { return !active("BlokirajDijalog(Clone)"); }));
        openOptions();
        EXPECT_FALSE(interactable("btnZahtjev"));
        EXPECT_FALSE(interactable("btnBlokiraj"));
        click("btnOpcijeZatvori");
    }
    {
        SCOPED_TRACE("the block list in the statistics scene lifts it");
        engine::loadScene("Statistika");
        ASSERT_TRUE(until([] { return engine::currentSceneName() == "Statistika"; }));
        frames(2);
        ASSERT_TRUE(interactable("btnListaBlokiranih"));
        click("btnListaBlokiranih");
        ASSERT_TRUE(active("ListaBlokiranih"));
        ASSERT_EQ(rows("Blokirani"), 1);
        engine::Object* r = row("Blokirani", "Boris");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->findChild("Slika")->image().sprite, "avatar_5");
        clickIn(r, "btnDelete");
        ASSERT_TRUE(until([this] { return !active("ListaBlokiranih"); }));
        EXPECT_TRUE(Main_menu::listaBlokiranih.empty());
        EXPECT_EQ(blockedOnBackend(), "NEMA");
        // Opened again with the list empty, the panel closes at once; the button stays as it was.
        EXPECT_TRUE(interactable("btnListaBlokiranih"));
        click("btnListaBlokiranih");
        EXPECT_FALSE(active("ListaBlokiranih"));
    }
}

TEST_F(OpponentTest, ABlockOrUnblockTheBackendDidNotConfirmIsNotShownAsDone) {
    startMatch();
    openOptions();
    click("btnBlokiraj");
    unreachableBackend();
    click("DugmeDa");
    ASSERT_TRUE(until([this] { return shown("PorukaDijalogMec(Clone)"); }));
    EXPECT_EQ(text("PorukaMecTekst"), "Greška u komunikaciji sa bazom!");
    EXPECT_TRUE(Main_menu::listaBlokiranih.empty());
    EXPECT_FALSE(Main_menu::blokiranjeKoristeno);
    click("PorukaMecOK");
    EXPECT_FALSE(active("PorukaDijalogMec(Clone)"));
    openOptions();
    EXPECT_TRUE(interactable("btnBlokiraj")) << "the block can be tried again";
    EXPECT_TRUE(interactable("btnZahtjev"));
    click("btnOpcijeZatvori");

    // An unblock that fails keeps its row.
    Main_menu::listaBlokiranih["Boris"] = {"5", "Boris"};
    engine::loadScene("Statistika");
    ASSERT_TRUE(until([] { return engine::currentSceneName() == "Statistika"; }));
    ASSERT_TRUE(until([this] { return active("PorukaDijalog"); }));  // the statistics download failed too
    click("PorukaOK");
    click("btnListaBlokiranih");
    clickIn(row("Blokirani", "Boris"), "btnDelete");
    ASSERT_TRUE(until([this] { return active("PorukaDijalog"); }));
    EXPECT_EQ(text("PorukaTekst"), "Greška u komunikaciji sa bazom!");
    EXPECT_EQ(Main_menu::listaBlokiranih.count("Boris"), 1u);
    EXPECT_EQ(rows("Blokirani"), 1);
}

TEST_F(OpponentTest, GuestsFriendsAndTheNextMatch) {
    startMatch();
    Main_menu::suparnikJeGost = true;
    click("Igrac2_Btn");
    EXPECT_FALSE(active("ProtivnikOpcije")) << "no options about a guest";
    Main_menu::suparnikJeGost = false;

    // A friend already: no request, but a block.
    Main_menu::prijateljiLista = {"Boris#Boris#5"};
    openOptions();
    EXPECT_FALSE(interactable("btnZahtjev"));
    EXPECT_TRUE(interactable("btnBlokiraj"));
    click("btnOpcijeZatvori");

    // Used in one match, the request is usable again in the next one.
    Main_menu::prijateljiLista.clear();
    Main_menu::zahtjevKoriscen = true;
    startMatch();
    openOptions();
    EXPECT_TRUE(interactable("btnZahtjev"));
}

TEST_F(OpponentTest, ARequestNoticeReachesTheGameAndPutsItselfAway) {
    ASSERT_EQ(request("Boris", "Ana"), "OK");
    relaytest::RelayClient boris(relay->port());
    ASSERT_TRUE(boris.connected());
    boris.subscribe("Tvorka", "Boris");
    startMatch();
    EXPECT_FALSE(active("PozivZaPrijateljstvo"));
    boris.send("DP|Boris|Ana");
    ASSERT_TRUE(until([this] { return active("PozivZaPrijateljstvo"); }));
    ASSERT_TRUE(until([] { return Main_menu::zahtjevi.count("Boris") == 1; }));
    driver.seconds(5.1);
    EXPECT_FALSE(active("PozivZaPrijateljstvo"));
}

}  // namespace
}  // namespace social_test
