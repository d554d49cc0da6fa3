// The request convention and the web client's five operations: the exact addresses (with a
// scripted client) and the same requests against a real kviz-web on loopback.

#include <gtest/gtest.h>
#include <unistd.h>

#include "hub/Main_menu.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/http/http_client.hpp"
#include "services/Baza.hpp"
#include "services/Konfiguracija.hpp"
#include "tests/hub/menu/hub_fixture.hpp"
#include "tests/hub/menu/web_process.hpp"
#include "util/Util.hpp"

namespace hub_test {
namespace {

// Expected hashes use the game's own digest, which the helper tests check against known values.
std::string md5(const std::string& s) {
    return Util().Md5Sum(s);
}

// Runs the web routines on a started hub against the scripted client, which records each address
// and answers by a rule. The ID "ana" and the name "Ana" differ in case, so an address or hash
// that mixes them up fails the comparison.
class RequestTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        startHub();
        Main_menu::igrac_ID = "ana";
        Main_menu::igrac_ime = "Ana";
    }

    // Runs a web routine on the hub until it ends.
    void run(engine::Routine r) {
        // A zero id means there is nothing left to wait for. Otherwise the routine gets at most
        // ten frames, so one that hangs fails the test and does not block it. A failed assertion
        // here leaves only this helper; the calling test goes on.
        const engine::RoutineId id = hub()->startRoutine(std::move(r));
        for (int i = 0; i < 10 && id && hub()->isRoutineRunning(id); ++i) driver.frames(1);
        ASSERT_TRUE(!id || !hub()->isRoutineRunning(id));
    }
    std::string lastUrl() const { return http->urls.empty() ? "" : http->urls.back(); }
    void reply(const std::string& text, const std::string& error = "") {
        // Copies both texts into the rule, because it is called later, when the arguments are
        // gone. The same answer is given to every address until the next reply call.
        http->rule = [text, error](const std::string&) { return FakeHttp::Answer{text, error}; };
    }
};

// The closing slash belongs to the base: script names are appended to it directly.
const std::string B = "http://127.0.0.1:9/";

// The points always get a "0" in front, even when negative: "57" becomes "057" and "-4" becomes
// "0-4". The flag s is "d" only when the series counts and the points are above zero. The hash is
// taken over ID, flag and key, in that order.
TEST_F(RequestTest, SeriesEndReportCarriesTheZeroPrefixAndTheCountFlag) {
    struct Case {
        const char* points;
        bool counts;
        const char* p;
        const char* s;
    } cases[] = {{"57", true, "057", "d"},
                 {"0", true, "00", "n"},
                 {"57", false, "057", "n"},
                 {"-4", true, "0-4", "n"}};
    for (const Case& c : cases) {
        run(Baza().PosaljiDataSingleKraj(c.points, c.counts));
        EXPECT_EQ(lastUrl(), B + "addKrajSingle.php?ID=ana&i=Ana&p=" + c.p + "&s=" + c.s +
                                 "&h=" + md5(std::string("ana") + c.s + "test-key"))
            << c.points;
    }
}

// Here s follows the points alone: "40" gives "d", "0" and "-5" give "n". XP gets the same leading
// zero as the points, 1234 becoming "01234", but the level is sent as it is.
TEST_F(RequestTest, MatchEndReportHashesIdOutcomeAndFlagOnly) {
    Main_menu::igrac_XP(1234);
    Main_menu::igrac_Level(7);
    struct Case {
        const char* points;
        const char* command;
        const char* p;
        const char* s;
    } cases[] = {{"40", "iz", "040", "d"},
                 {"0", "nr", "00", "n"},
                 {"-5", "iz", "0-5", "n"},
                 {"120", "pb", "0120", "d"}};
    for (const Case& c : cases) {
        run(Baza().PosaljiDataMulti(c.points, false, c.command));
        EXPECT_EQ(lastUrl(), B + "addKrajMulti.php?ID=ana&i=Ana&p=" + c.p + "&c=" + c.command +
                                 "&xp=01234&lvl=7&s=" + c.s +
                                 "&h=" + md5(std::string("ana") + c.command + c.s + "test-key"))
            << c.points;
    }
    // XP and level are read when the routine starts and take no part in the hash.
    const std::string before = lastUrl();
    // The loop must end with the case "120", "pb", because the hash of its address is compared
    // with the one sent here. Points and command are the same while XP, level and the bool
    // argument change, so equal hashes show that none of these enters it.
    Main_menu::igrac_XP(0);
    Main_menu::igrac_Level(20);
    run(Baza().PosaljiDataMulti("120", true, "pb"));
    EXPECT_NE(lastUrl().find("&xp=00&lvl=20&"), std::string::npos) << lastUrl();
    EXPECT_EQ(lastUrl().substr(lastUrl().find("&h=")), before.substr(before.find("&h=")));
}

// Only the exact text "OK" sets the flags; "OK " with a trailing space does not. "Greska" or a
// transport error clears them. An empty reply or "NEMA" keeps the earlier value, so the empty
// reply is tried from both states.
TEST_F(RequestTest, StartReportSetsBothFlagsOnOkClearsThemOnFailureAndIgnoresOtherReplies) {
    struct Case {
        const char* text;
        const char* error;
        bool before;
        bool after;
    } cases[] = {{"OK", "", false, true},  {"Greska", "", true, false}, {"", "timed out", true, false},
                 {"", "", true, true},     {"", "", false, false},      {"NEMA", "", true, true},
                 {"OK ", "", false, false}};
    for (const Case& c : cases) {
        Main_menu::singleStartPoslao = Main_menu::multiStartPoslao = c.before;
        reply(c.text, c.error);
        run(Baza().PosaljiDataPocetak("m"));
        EXPECT_EQ(lastUrl(), B + "addPocetak.php?ID=ana&i=Ana&c=m&h=" + md5("anamtest-key"));
        EXPECT_EQ(Main_menu::singleStartPoslao, c.after) << "'" << c.text << "' " << c.error;
        EXPECT_EQ(Main_menu::multiStartPoslao, c.after) << "'" << c.text << "' " << c.error;
    }
}

// Records end with "#" and hold ID, number and name separated by "|". Of the seven sent, pera and
// mika are kept. The second pera loses to the first, zla is blocked, "kratak" and "samo|jedno"
// have too few fields, and "|x|y" has an empty ID. The old entry "stari" goes, since the map is
// rebuilt from the reply.
TEST_F(RequestTest, FriendRequestsSkipBlockedUsersRepeatsAndRecordsThatDoNotParse) {
    Main_menu::listaBlokiranih["zla"] = {"1", "Zla"};
    Main_menu::zahtjevi["stari"] = {"2", "Stari"};
    reply("pera|3|Pera#mika|4|Mika#pera|9|Drugi#zla|1|Zla#kratak#|x|y#samo|jedno#");
    run(Baza().SkiniZahtjeve(true));
    EXPECT_EQ(lastUrl(), B + "skiniZahtjev.php?ID=ana&h=" + md5("anatest-key"));
    const std::map<std::string, std::array<std::string, 2>> expected{{"mika", {"4", "Mika"}},
                                                                     {"pera", {"3", "Pera"}}};
    EXPECT_EQ(Main_menu::zahtjevi, expected);
    EXPECT_TRUE(active("PozivZaPrijateljstvo"));

    for (const char* empty : {"NEMA", "Greska", ""}) {
        // Put back before each reply, so that an empty map can only be the work of the routine. An
        // error reply empties the list just as "NEMA" does.
        Main_menu::zahtjevi["stari"] = {"2", "Stari"};
        reply(empty);
        run(Baza().SkiniZahtjeve(false));
        EXPECT_TRUE(Main_menu::zahtjevi.empty()) << empty;
    }
}

TEST_F(RequestTest, TheRequestNoticeHidesFiveSecondsAfterEachShowingAndAClickOpensTheRequestList) {
    reply("pera|3|Pera#");
    run(Baza().SkiniZahtjeve(true));
    ASSERT_TRUE(active("PozivZaPrijateljstvo"));
    // Checks both sides of the five-second limit: still shown at 4.8 s, hidden at 5.2 s. The
    // margins keep the test independent of the exact frame on which it hides.
    driver.seconds(4.8);
    EXPECT_TRUE(active("PozivZaPrijateljstvo"));
    driver.seconds(0.4);
    EXPECT_FALSE(active("PozivZaPrijateljstvo"));
    // Without a request list in the scene a click changes nothing.
    engine::find("PozivZaPrijateljstvo")->setActive(true);
    ASSERT_FALSE(driver.click("PozivZaPrijateljstvo"));
    EXPECT_TRUE(active("PozivZaPrijateljstvo"));
    // Created inactive, so only the click can have opened it. The notice closes only when there is
    // a list to open.
    engine::Object* lista = engine::createObject("ListaZahtjeva");
    lista->setActive(false);
    ASSERT_FALSE(driver.click("PozivZaPrijateljstvo"));
    EXPECT_TRUE(lista->activeSelf());
    EXPECT_FALSE(active("PozivZaPrijateljstvo"));
}

// The argument decides whether the notice may appear; the requests are stored even with false. A
// guest sees no notice even with true.
TEST_F(RequestTest, FriendRequestNoticeOnlyForTheHubAndNeverForAGuest) {
    reply("pera|3|Pera#");
    run(Baza().SkiniZahtjeve(false));
    EXPECT_EQ(Main_menu::zahtjevi.size(), 1u);
    EXPECT_FALSE(active("PozivZaPrijateljstvo"));
    Main_menu::ulogovanKaoGost = true;
    run(Baza().SkiniZahtjeve(true));
    EXPECT_FALSE(active("PozivZaPrijateljstvo"));
}

// The caller is told exactly once whatever happens, with the empty text standing for every
// failure. A reply is handed on whole, "OK" included, only if five numbers follow: "OK|1|2" is too
// short and "OK|1|2|3|4|" ends in an empty field.
TEST_F(RequestTest, StatisticsReachTheCallerOnceAndOnlyWhenTheyParse) {
    struct Case {
        const char* text;
        const char* error;
        const char* handed;
    } cases[] = {{"OK|3|1|10|4|2", "", "OK|3|1|10|4|2"},
                 {"O", "", ""},
                 {"", "", ""},
                 {"", "connection refused", ""},
                 {"Greska", "", ""},
                 {"NEMA", "", ""},
                 {"OKAY", "", ""},
                 {"OK", "", ""},
                 {"OK|1|2", "", ""},
                 {"OK|a|b|c|d|e", "", ""},
                 {"OK|1|2|3|4|", "", ""}};
    for (const Case& c : cases) {
        reply(c.text, c.error);
        int calls = 0;
        // A starting text that no reply contains, so being handed the empty text can be told from
        // not being called.
        std::string got = "<not called>";
        run(Baza().PrimiDataStatistika([&](const std::string& s) {
            ++calls;
            got = s;
        }));
        EXPECT_EQ(lastUrl(), B + "getStatistika.php?ID=ana&h=" + md5("anatest-key"));
        EXPECT_EQ(calls, 1) << c.text;
        EXPECT_EQ(got, c.handed) << c.text;
    }
}

// Unencoded, the "&s=d" in the name would read as a second s parameter and "#" would cut off the
// rest of the address. The hash is built from the ID and not the name, so the encoding does not
// touch it.
TEST_F(RequestTest, ValuesAreEncodedSoANameCannotAddParameters) {
    Main_menu::igrac_ime = "A&s=d#x y";
    run(Baza().PosaljiDataSingleKraj("0", true));
    EXPECT_EQ(lastUrl(),
              B + "addKrajSingle.php?ID=ana&i=A%26s%3Dd%23x%20y&p=00&s=n&h=" + md5("anantest-key"));
}

TEST_F(RequestTest, TheConfigurationIsHeldEncipheredAndDecipheredAtEachUse) {
    for (const char* key :
         {"bazaAdresaNOVA", "bazaKey", "serverAdr", "serverPrt", "bazaRijec", "bazaPrepoznataRijec"}) {
        ASSERT_TRUE(store().has(key)) << key;
    }
    // The store and the static member hold the same enciphered text, so a reader of either one
    // must decipher it before use.
    EXPECT_EQ(store().getString("bazaKey"), Main_menu::bazaKey);
    EXPECT_EQ(Main_menu::bazaKey.find("test-key"), std::string::npos);
    EXPECT_EQ(Main_menu::bazaAdresaNOVA.find("127.0.0.1"), std::string::npos);
    EXPECT_EQ(Main_menu::DecryptString(Main_menu::bazaKey), "test-key");
    EXPECT_EQ(Main_menu::DecryptString(Main_menu::serverPrt), "9");
    // A new value is used by the very next request.
    Konfiguracija::Vrijednosti v;
    v.webBase = "http://127.0.0.1:10/x/";
    v.hashKey = "drugi";
    Konfiguracija::Primijeni(v);
    run(Baza().PosaljiDataPocetak("s"));
    EXPECT_EQ(lastUrl(), "http://127.0.0.1:10/x/addPocetak.php?ID=ana&i=Ana&c=s&h=" + md5("anasdrugi"));
}

// ---- Against a real kviz-web ---------------------------------------------------------------------

class LiveWebTest : public RequestTest {
protected:
    // The base SetUp comes first because it leaves the scripted client in place, which is then
    // replaced by the real one. If the server cannot run, the test is skipped, but TearDown is
    // still called and must cope with a half-finished setup.
    void SetUp() override {
        RequestTest::SetUp();
        if (!web.running()) GTEST_SKIP() << web.failure();
        platform::setHttp(nullptr);  // the real client
        Konfiguracija::Vrijednosti v;
        v.webBase = web.base();
        v.hashKey = WebProcess::key();
        v.relayHost = "127.0.0.1";
        v.relayPort = 9;
        Konfiguracija::Primijeni(v);
    }

    // The web process is a member of the fixture and is destroyed after TearDown, so the
    // connections are closed while the server is still there.
    void TearDown() override {
        // Closing the client's kept-alive connections lets the server stop at once.
        platform::setHttp(nullptr);
        RequestTest::TearDown();
    }

    // A direct signed GET, the way another player's game would make it.
    std::string get(const std::string& path) {
        // Blocks for up to five seconds without running frames. A transport error comes back as
        // text with a prefix, so a comparison with "OK" fails and shows the cause.
        auto r = platform::http().getSync(web.base() + path, std::chrono::seconds(5));
        return r.error.empty() ? r.body : "error: " + r.error;
    }
    std::string key() const { return WebProcess::key(); }
    // Signs the request as the server expects it: the password digest includes the key, and H
    // covers ID, password digest and key. The name equals the ID, which later checks on names rely
    // on.
    void account(const std::string& id) {
        const std::string sif = md5("lozinka" + key());
        ASSERT_EQ(get("addNewUser.php?ID=" + id + "&Sif=" + sif + "&dID=uredjaj-" + id + "&ime=" + id +
                      "&H=" + md5(id + sif + key())),
                  "OK");
    }
    // Runs a routine over real sockets until it ends, with a bounded deadline.
    void runLive(engine::Routine r) {
        const engine::RoutineId id = hub()->startRoutine(std::move(r));
        // Real replies need real time, so every frame is followed by a 2 ms pause. 2000 rounds
        // give the server at least four seconds before the test fails.
        for (int i = 0; i < 2000 && id && hub()->isRoutineRunning(id); ++i) {
            driver.frames(1);
            usleep(2000);
        }
        ASSERT_TRUE(!id || !hub()->isRoutineRunning(id)) << "no reply from kviz-web";
    }
    std::string statistics() {
        std::string got = "<not called>";
        runLive(Baza().PrimiDataStatistika([&](const std::string& s) { got = s; }));
        return got;
    }

    WebProcess web;
};

// The steps build on each other: the flags must already be true from the accepted report for the
// unknown account to show that they are left alone, and for the refused one to show that they are
// cleared.
TEST_F(LiveWebTest, StartReportIsAcceptedForAnAccountOnly) {
    account("ana");
    runLive(Baza().PosaljiDataPocetak("s"));
    EXPECT_TRUE(Main_menu::singleStartPoslao);
    EXPECT_TRUE(Main_menu::multiStartPoslao);

    // No such account: "NEMA" leaves the flags.
    Main_menu::igrac_ID = Main_menu::igrac_ime = "niko";
    runLive(Baza().PosaljiDataPocetak("s"));
    EXPECT_TRUE(Main_menu::singleStartPoslao);

    // A request the server cannot verify is refused and clears them.
    Main_menu::igrac_ID = Main_menu::igrac_ime = "ana";
    Konfiguracija::Vrijednosti v;
    v.webBase = web.base();
    v.hashKey = "not-the-key";
    Konfiguracija::Primijeni(v);
    runLive(Baza().PosaljiDataPocetak("m"));
    EXPECT_FALSE(Main_menu::singleStartPoslao);
    EXPECT_FALSE(Main_menu::multiStartPoslao);
}

TEST_F(LiveWebTest, SeriesAndMatchReportsShowInTheStatistics) {
    account("ana");
    Main_menu::igrac_ime = "Ana & Co.";  // travels encoded, arrives whole
    // A new account starts with five zeros, so the numbers further down come only from the reports
    // sent here.
    EXPECT_EQ(statistics(), "OK|0|0|0|0|0");
    runLive(Baza().PosaljiDataPocetak("s"));
    ASSERT_TRUE(Main_menu::singleStartPoslao);
    runLive(Baza().PosaljiDataSingleKraj("57", true));
    Main_menu::igrac_XP(1234);
    Main_menu::igrac_Level(3);
    runLive(Baza().PosaljiDataPocetak("m"));
    runLive(Baza().PosaljiDataMulti("40", true, "pb"));
    runLive(Baza().PosaljiDataPocetak("m"));
    runLive(Baza().PosaljiDataMulti("-5", false, "iz"));
    const std::string s = statistics();
    ASSERT_EQ(s.rfind("OK|", 0), 0u) << s;
    EXPECT_EQ(s.substr(0, 5), "OK|1|") << s;
    // After one series and two matches the first number is 1 and the third is 2.
    EXPECT_EQ(s, "OK|1|0|2|1|0");

    // A player without an account gets no statistics: the caller sees the empty text.
    Main_menu::igrac_ID = "niko";
    EXPECT_EQ(statistics(), "");
}

TEST_F(LiveWebTest, FriendRequestsArriveAndBlockedSendersStayOut) {
    for (const char* id : {"ana", "pera", "mika"}) account(id);
    // Sent the way the other players would send it: ID is the sender, p the receiver, and the hash
    // joins both in that order with the key.
    ASSERT_EQ(get("dodajZahtjev.php?ID=pera&p=ana&h=" + md5("peraana" + key())), "OK");
    ASSERT_EQ(get("dodajZahtjev.php?ID=mika&p=ana&h=" + md5("mikaana" + key())), "OK");
    runLive(Baza().SkiniZahtjeve(true));
    ASSERT_EQ(Main_menu::zahtjevi.size(), 2u);
    EXPECT_EQ(Main_menu::zahtjevi.count("pera"), 1u);
    EXPECT_EQ(Main_menu::zahtjevi["pera"][1], "pera");
    EXPECT_TRUE(active("PozivZaPrijateljstvo"));

    // Blocking works on the player's side when the reply is read. The request from pera arrives a
    // second time, so fetching the list does not use it up on the server.
    Main_menu::listaBlokiranih["mika"] = {"0", "mika"};
    runLive(Baza().SkiniZahtjeve(false));
    EXPECT_EQ(Main_menu::zahtjevi.size(), 1u);
    EXPECT_EQ(Main_menu::zahtjevi.count("mika"), 0u);

    // Someone with no requests: the map ends empty.
    Main_menu::igrac_ID = "pera";
    // The map still holds pera's request from the fetch above, so finding it empty shows that this
    // fetch cleared it.
    runLive(Baza().SkiniZahtjeve(false));
    EXPECT_TRUE(Main_menu::zahtjevi.empty());
}

}  // namespace
}  // namespace hub_test
