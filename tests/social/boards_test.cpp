// The leaderboard scene "Tabela" and the statistics scene "Statistika": boards, periods, paging,
// the own row and the 60-second cache after real series on a real kviz-web, the statistics after
// real series and matches, and what each does with replies that do not keep to their format.

#include <memory>

#include "platform/engine/clock.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/headless_backend.hpp"
#include "platform/engine/state_reset.hpp"
#include "platform/http/curl_http_client.hpp"
#include "platform/social_sdk/social_sdk.hpp"
#include "tests/hub/screens/fakes.hpp"
#include "tests/social/social_fixture.hpp"
#include "tests/support/engine_reset.hpp"

namespace social_test {
namespace {

// Checks the two scenes in two ways. BoardsTest builds real results by calling the backend's
// endpoints, then reads the named objects on screen while a forwarding web client counts the
// requests by endpoint. HostileRepliesTest loads a scene without the hub or a server and feeds it
// scripted replies. Both depend on static state in Main_menu, which keeps replies and their times
// across scene loads. That is why the cache checks count requests, and why the scripted cases mark
// the kept data as old before they load a scene again.
class BoardsTest : public SocialTest {
protected:
    // A fatal failure in the base SetUp returns from that function alone, so it has to be tested
    // for here before going on.
    void SetUp() override {
        SocialTest::SetUp();
        if (HasFatalFailure()) return;
        auto wrapper = std::make_unique<ProsljedjujuciHttp>(std::make_unique<platform::CurlHttpClient>());
        // The pointer is taken before the move, since the platform owns the client afterwards.
        http = wrapper.get();
        platform::setHttp(std::move(wrapper));
    }
    // A series is a start followed by an end. The points go out with a leading zero, 137 as
    // "0137", and still show as 137 on the board. They must not be negative, as -5 would become
    // "0-5". The hash covers the ID and the last parameter, not the points.
    void series(const std::string& id, int points) {
        ASSERT_EQ(web("addPocetak.php", {{"ID", id}, {"i", id}, {"c", "s"}}, "h", {id, "s"}), "OK");
        ASSERT_EQ(
            web("addKrajSingle.php", {{"ID", id}, {"i", id}, {"p", "0" + std::to_string(points)}, {"s", "d"}},
                "h", {id, "d"}),
            "OK");
    }
    // Points, XP and level are fixed, as the tests look at the outcome: "pb" is counted as won,
    // "nr" as drawn and "iz" as lost.
    void match(const std::string& id, const std::string& outcome) {
        ASSERT_EQ(web("addPocetak.php", {{"ID", id}, {"i", id}, {"c", "m"}}, "h", {id, "m"}), "OK");
        ASSERT_EQ(web("addKrajMulti.php",
                      {{"ID", id},
                       {"i", id},
                       {"p", "050"},
                       {"c", outcome},
                       {"xp", "0100"},
                       {"lvl", "1"},
                       {"s", "d"}},
                      "h", {id, outcome, "d"}),
                  "OK");
    }
    // The scene name changes first; the extra frame lets the new scene run before a test reads its
    // objects.
    void openScene(const char* button, const char* scene) {
        click(button);
        ASSERT_TRUE(until([&] { return engine::currentSceneName() == scene; }));
        frames(1);
    }
    // Slots count from 1 on each page, not from the top of the board: slot("txtIme", 2) reads
    // "txtIme2", which is row 7 on the page that starts at row 6.
    std::string slot(const char* column, int k) { return text(std::string(column) + std::to_string(k)); }
    // Borrowed: valid as long as the platform keeps this client.
    ProsljedjujuciHttp* http = nullptr;
};

TEST_F(BoardsTest, BoardsPeriodsPagingTheOwnRowAndTheCache) {
    // Twelve players above and below the own row 7; thirteen rows in all.
    for (int i = 1; i <= 12; ++i) {
        const std::string id = "Igrac" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        makeAccount(id, "lozinka1", i);
        series(id, 200 - 10 * i + (i >= 7 ? -5 : 0));
    }
    startHub();
    loginAs("Ana", "ANA");
    series("Ana", 137);
    {
        SCOPED_TRACE("the first board: downloaded, its top rows and the own result");
        openScene("Tabela_Button", "Tabela");
        EXPECT_TRUE(active("SkidamPodatke")) << "the first board is always downloaded";
        ASSERT_TRUE(until([&] { return slot("txtIme", 1) == "Igrac01"; }));
        EXPECT_FALSE(active("SkidamPodatke"));
        EXPECT_FALSE(interactable("btn1Igrac"));
        EXPECT_TRUE(interactable("btn2Igraca"));
        EXPECT_EQ(slot("txtRBroj", 1), "1.");
        EXPECT_EQ(slot("txtPoeni", 1), "190");
        EXPECT_EQ(text("MojRezultat"), "Vaš rezultat: 7. mjesto, poeni: 137");
        EXPECT_TRUE(active("Slika1"));
        EXPECT_EQ(engine::find("Slika1")->image().sprite, "avatar_1");
        EXPECT_TRUE(interactable("btnDesno"));
        EXPECT_FALSE(interactable("btnLijevo"));
        EXPECT_TRUE(active("btnJa"));
        EXPECT_FALSE(active("txtNajbolji"));
    }
    {
        SCOPED_TRACE("paging: to the own row, on and back");
        click("btnJa");
        EXPECT_EQ(slot("txtRBroj", 1), "6.");
        EXPECT_EQ(slot("txtIme", 2), "Ana");
        EXPECT_EQ(textColor("txtIme2"), kYellow);
        EXPECT_EQ(textColor("txtPoeni2"), kYellow);
        EXPECT_EQ(textColor("txtIme1"), kWhite);
        EXPECT_TRUE(interactable("btnLijevo"));
        EXPECT_TRUE(interactable("btnDesno"));
        click("btnDesno");
        EXPECT_EQ(slot("txtRBroj", 1), "11.");
        EXPECT_EQ(slot("txtIme", 3), "Igrac12");
        EXPECT_EQ(slot("txtIme", 4), "");
        EXPECT_FALSE(active("Slika4"));
        EXPECT_FALSE(interactable("btnDesno"));
        click("btnLijevo");
        EXPECT_EQ(slot("txtRBroj", 1), "6.");
    }
    {
        SCOPED_TRACE("the match board has nobody yet: no own row, and the notice for a logged-in player");
        click("btn2Igraca");
        ASSERT_TRUE(until([&] { return !active("SkidamPodatke") && slot("txtIme", 1).empty(); }));
        EXPECT_FALSE(active("btnJa"));
        EXPECT_TRUE(active("txtNajbolji"));
        EXPECT_EQ(Main_menu::kojaTabela, "MP");
    }
    const int prije = http->count("getPoeni.php");
    {
        SCOPED_TRACE("the cache: the series board at once, each period a board of its own");
        // Back to the series board within 60 s: from the cache, at once.
        EXPECT_EQ(prije, 2);
        click("btn1Igrac");
        EXPECT_EQ(slot("txtIme", 1), "Igrac01");
        EXPECT_EQ(http->count("getPoeni.php"), prije);
        // Each period is a board of its own.
        EXPECT_FALSE(interactable("btnDan")) << "the chosen period";
        click("btnSedmica");
        EXPECT_FALSE(interactable("btnSedmica"));
        EXPECT_TRUE(interactable("btnDan"));
        EXPECT_EQ(http->count("getPoeni.php"), prije + 1);
        EXPECT_NE(http->last("getPoeni.php")->url().find("&T=s&P=s&"), std::string::npos);
        ASSERT_TRUE(until([&] { return slot("txtIme", 1) == "Igrac01"; }));
    }
    {
        SCOPED_TRACE(
            "leaving and coming back soon costs nothing either; after 60 s the board is asked for again");
        click("btnIzadji");
        ASSERT_TRUE(until([&] { return engine::currentSceneName() == "Pocetni_meni"; }));
        frames(1);
        openScene("Tabela_Button", "Tabela");
        EXPECT_EQ(slot("txtIme", 1), "Igrac01");
        EXPECT_EQ(http->count("getPoeni.php"), prije + 1);
        engine::advanceRealTime(61);
        click("btnSedmica");
        EXPECT_EQ(http->count("getPoeni.php"), prije + 2);
    }
}

TEST_F(BoardsTest, NetworkPicturesForLongIdsAndNoneForARowNoLongerShown) {
    // A social-network player (14 characters) at the top, one of exactly 13 characters below.
    makeAccount("10000000000001", "lozinka1", 1);
    series("10000000000001", 300);
    // With exactly 13 characters this ID still counts as an own account and shows its stored
    // avatar.
    makeAccount("Trinaest13abc", "lozinka1", 4);
    series("Trinaest13abc", 250);
    // Five more players make seven rows and so a second page. Igrac04, with 96 points, is sixth
    // and takes slot 1 there, the same slot the network player has on the first page.
    for (int i = 1; i <= 5; ++i) {
        makeAccount("Igrac0" + std::to_string(i), "lozinka1", 2);
        series("Igrac0" + std::to_string(i), 100 - i);
    }
    startHub();
    loginAs("Ana", "ANA");
    // The network answers picture requests once the player is signed in to it.
    engine::addFramePump("social", [] { platform::socialSdk().poll(); });
    // The login waits for the init callback, and both are answered through the frame pump added
    // above.
    platform::socialSdk().init(
        [] { platform::socialSdk().logInWithReadPermissions({""}, [](const auto&) {}); });
    ASSERT_TRUE(until([] { return platform::socialSdk().isLoggedIn(); }));
    openScene("Tabela_Button", "Tabela");
    ASSERT_TRUE(until([&] { return slot("txtIme", 1) == "10000000000001"; }));
    EXPECT_EQ(engine::find("Slika2")->image().sprite, "avatar_4");
    EXPECT_EQ(engine::find("Slika2")->image().picture, nullptr);
    // The page changes before the network picture arrives: it is not shown on the new page.
    click("btnDesno");
    frames(3);
    EXPECT_EQ(engine::find("Slika1")->image().picture, nullptr);
    EXPECT_EQ(engine::find("Slika1")->image().sprite, "avatar_2");
    // Back on the first page the picture may appear, as its row is shown again.
    click("btnLijevo");
    ASSERT_TRUE(until([&] { return engine::find("Slika1")->image().picture != nullptr; }));
}

TEST_F(BoardsTest, StatisticsAfterRealSeriesAndMatchesAndOnlyOneRequest) {
    startHub();
    loginAs("Ana", "ANA");
    series("Ana", 80);
    // A start without an end: it counts as played and as interrupted, which gives 2 played and 1
    // interrupted below.
    ASSERT_EQ(web("addPocetak.php", {{"ID", "Ana"}, {"i", "Ana"}, {"c", "s"}}, "h", {"Ana", "s"}), "OK");
    match("Ana", "pb");
    match("Ana", "pb");
    match("Ana", "nr");
    match("Ana", "iz");
    openScene("StatistikaButton", "Statistika");
    ASSERT_TRUE(until([&] { return text("txtMultiUkupno") == "4"; }));
    EXPECT_EQ(text("txtSingleUkupno"), "2");
    EXPECT_EQ(text("txtSinglePrekinutih"), "1");
    EXPECT_EQ(text("txtMultiPobjeda"), "2");
    EXPECT_EQ(text("txtMultiNerjesenih"), "1");
    EXPECT_EQ(text("txtMultiIzgubljenih"), "1");
    EXPECT_EQ(text("Ime_igraca"), "Ana");
    EXPECT_EQ(text("txtLevel"), "1");
    EXPECT_EQ(text("txtIgracXP"), "0/1000");
    EXPECT_FALSE(active("SkidamPodatke"));
    EXPECT_FALSE(interactable("btnListaBlokiranih")) << "nobody is blocked";
    // The identifier window shows no more than the start of the device identifier.
    click("btnSlika");
    ASSERT_TRUE(active("ID_Prozor"));
    EXPECT_LT(text("ID_Txt").size(), 12u);
    click("btnIdOK");
    EXPECT_FALSE(active("ID_Prozor"));

    click("btnIzadji");
    ASSERT_TRUE(until([&] { return engine::currentSceneName() == "Pocetni_meni"; }));
    frames(1);
    openScene("StatistikaButton", "Statistika");
    // Read without waiting for a reply, so the numbers must come from what was kept.
    EXPECT_EQ(text("txtMultiUkupno"), "4");
    EXPECT_EQ(http->count("getStatistika.php"), 1) << "kept until a series or match makes it stale";
    // A new series makes it stale.
    match("Ana", "pb");
    // The match went straight to the backend, past the hub, so the test itself marks the kept
    // statistics as old. Without this the scene would go on showing 4.
    Main_menu::resetovanaStatistika = false;
    engine::loadScene("Statistika");
    ASSERT_TRUE(until([&] { return text("txtMultiUkupno") == "5"; }));
    EXPECT_EQ(http->count("getStatistika.php"), 2);
}

// Replies that do not keep to their formats, on the scenes alone with a scripted web client.
class HostileRepliesTest : public ::testing::Test {
protected:
    // No login runs here, so the player is set by hand and the two scenes are registered directly.
    void SetUp() override {
        test_support::freshPortraitEngine(backend_);
        auto fake = std::make_unique<ZapisHttp>();
        http = fake.get();
        platform::setHttp(std::move(fake));
        Tabela::Registruj();
        Statistika::Registruj();
        Main_menu::igrac_ID = "Ana";
        Main_menu::ulogovan = true;
    }
    // The engine is reset while the backend is still attached, and the backend is detached before
    // the fixture destroys it. The last line releases the scripted client, so http must not be
    // used after it.
    void TearDown() override {
        engine::resetEngine();
        engine::setBackend(nullptr);
        engine::resetProgramState();
        platform::setHttp(nullptr);
    }
    // Resetting the board times forces a new request. Otherwise the second case would find the
    // first one's reply in the cache, less than 60 seconds old. The frames after loading let the
    // scripted reply arrive.
    void board(const std::string& reply) {
        http->odgovori = {{"getPoeni.php", reply}};
        Main_menu::vrijemeTabela = Main_menu::PocetnaVremenaTabela();
        ASSERT_TRUE(engine::loadSceneNow("Tabela"));
        driver.frames(3);
    }
    std::string text(const std::string& n) const { return driver.text(n).value_or("<none>"); }
    bool active(const std::string& n) const {
        auto s = driver.state(n);
        return s && s->active;
    }
    engine::Driver driver;
    ZapisHttp* http = nullptr;

private:
    engine::HeadlessBackend backend_;
};

TEST_F(HostileRepliesTest, LeaderboardRepliesOutsideTheFormatShowWhatTheyCan) {
    struct Case {
        const char* what;
        std::string reply;
        const char* ime1;
        bool next;
        const char* mine = "r";
    } cases[] = {
        {"no count piece", "Vaš rezultat", "", false, "Vaš rezultat"},
        {"count not a number", "r#pet#A|Ana|1|1#", "", false},
        {"fewer rows than the count", "r#9#Bo|Bo|5|1#Ce|Ce|4|2", "Bo", false},
        {"a row with too few fields", "r#2#Bo|Bo#Ce|Ce|4|2#", "", false},
        {"a huge count", "r#99999999999#Bo|Bo|5|1#", "", false},
        {"a negative count", "r#-3#Bo|Bo|5|1#", "", false},
        {"an error page", "<html><body><h1>502 Bad Gateway</h1></body></html>", "", false, ""},
        {"an error page before rows", "<p>Fatal error: x.php:12</p>#1#Bo|Bo|5|1#", "Bo", false, ""},
        {"an own line too long to be one", std::string(120, 'a') + "#0#", "", false, ""},
        {"the backend's line", "Vaš rezultat: 7. mjesto, poeni: 137#1#Bo|Bo|5|1#", "Bo", false,
         "Vaš rezultat: 7. mjesto, poeni: 137"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        board(c.reply);
        EXPECT_EQ(text("txtIme1"), c.ime1);
        EXPECT_EQ(driver.state("btnDesno")->interactable, c.next);
        EXPECT_EQ(text("MojRezultat"), c.mine);
    }
    // An avatar number outside the set shows the default picture; 200 rows keep to 109.
    std::string many = "r#200";
    for (int i = 1; i <= 200; ++i)
        many += "#P" + std::to_string(i) + "|P" + std::to_string(i) + "|1|" + (i == 1 ? "999" : "x");
    board(many);
    EXPECT_EQ(text("txtIme1"), "P1");
    EXPECT_EQ(engine::find("Slika1")->image().sprite, "slika_prazna");
    auto* t = engine::find("Main Camera")->getBehaviour<Tabela>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tabelaDuzina, Tabela::kRedova);
    for (int p = 0; p < 21; ++p) {
        if (driver.state("btnDesno")->interactable) {
            ASSERT_EQ(driver.click("btnDesno"), std::nullopt);
        }
    }
    EXPECT_EQ(text("txtRBroj4"), "109.");
    EXPECT_EQ(text("txtRBroj5"), "");
}

TEST_F(HostileRepliesTest, ALateReplyForAnEarlierChoiceDoesNotReplaceTheBoard) {
    // Holds replies back, so that the request for the day is still open when the player picks
    // another period.
    http->drzi = true;
    ASSERT_TRUE(engine::loadSceneNow("Tabela"));
    driver.frames(2);
    EXPECT_TRUE(active("SkidamPodatke"));
    http->odgovori = {{"&T=s&P=d&", "r#1#Dan|Dnevni|5|1#"}, {"&T=s&P=u&", "r#1#Sve|Ukupni|9|1#"}};
    ASSERT_EQ(driver.click("btnSveVrijeme"), std::nullopt);
    // Both replies arrive in one poll, the day's (asked first) first.
    http->drzi = false;
    driver.frames(3);
    // The later choice stays on screen, whichever reply comes in last.
    EXPECT_EQ(text("txtIme1"), "Ukupni");
    EXPECT_FALSE(active("SkidamPodatke"));
    EXPECT_EQ(Main_menu::dataTabela["sd"], "r#1#Dan|Dnevni|5|1#") << "the early reply still fills the cache";
}

TEST_F(HostileRepliesTest, StatisticsRepliesThatAreNotCountsShowTheMessage) {
    struct Case {
        const char* what;
        std::string reply;
        const char* played;
        const char* lost;
    } cases[] = {
        {"a failure", "Greska", "", ""},
        {"one character", "O", "", ""},
        {"not numbers", "OK|a|b|c|d|e", "", ""},
        {"too few fields", "OK|1|2", "", ""},
        {"more won and drawn than played", "OK|12|3|20|15|9", "", ""},
        {"won and drawn near the top of the range", "OK|3|0|0|2147483647|2147483647", "", ""},
        {"negative counts", "OK|-5|-1|7|1|1", "", ""},
        {"one negative draw count", "OK|1|0|2|3|-1", "", ""},
        {"counts out of range", "OK|1|0|99999999999|0|0", "", ""},
        {"every match won or drawn", "OK|0|0|5|3|2", "5", "0"},
        {"the example", "OK|12|3|20|9|4", "20", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Main_menu::resetovanaStatistika = false;
        http->odgovori = {{"getStatistika.php", c.reply}};
        ASSERT_TRUE(engine::loadSceneNow("Statistika"));
        driver.frames(3);
        EXPECT_EQ(text("txtMultiUkupno"), c.played);
        EXPECT_EQ(text("txtMultiIzgubljenih"), c.lost);
        EXPECT_FALSE(active("SkidamPodatke"));
        EXPECT_EQ(active("PorukaDijalog"), std::string(c.played).empty());
        if (active("PorukaDijalog")) {
            EXPECT_EQ(text("PorukaTekst"), "Greška u komunikaciji sa bazom!!!");
        }
    }
}

}  // namespace
}  // namespace social_test
