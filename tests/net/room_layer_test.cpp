// The frame and the room layer on a small match game controller, in a friend room on the real
// relay with the opponent scripted: delivery, acknowledgement and resend, the opponent leaving,
// absences of 12 and 13 s, a relay that goes away, and an invitation taken during the match.

#include <csignal>
#include <string>
#include <vector>

#include "hub/Main_menu.hpp"
#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "net/Slanje.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/settings/settings_store.hpp"
#include "services/WebGet.hpp"
#include "tests/net/match_fixture.hpp"
#include "tests/support/slow_web_server.hpp"

namespace nettest {
namespace {

using namespace std::chrono_literals;

class RoomLayerTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        logIn("me", 5);
        Main_menu::igrac_XP(250);
        opp = &opponent("meopp", "opp");
        enterMatch("meopp", "opp");
        ASSERT_TRUE(host());
        // The match is under way once both sides have seen each other's presence.
        ASSERT_TRUE(until([&] { return opp->has("Tu#me#0"); }));
        opp->client.send("Tu#opp#0");
    }
    bool active(const std::string& name) const {
        const auto s = driver.state(name);
        return s && s->active;
    }
    // Every message text the opponent got that starts with the prefix.
    std::vector<std::string> gotWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& g : opp->got) {
            if (g.rfind(prefix, 0) == 0) out.push_back(g);
        }
        return out;
    }
    Opponent* opp = nullptr;
};

TEST_F(RoomLayerTest, ALostFrameIsResentUntilTheOpponentAcknowledgesIt) {
    Multiplayer::server2->sendData("1slova#me#abc");
    ASSERT_TRUE(until([&] { return !gotWith("1slova#me#abc#V-").empty(); }));
    const std::string sent = gotWith("1slova#me#abc#V-")[0];
    // The own echo counts as presence and never reaches the game inbox.
    ASSERT_TRUE(until([&] { return host()->jaOnline; }));
    EXPECT_TRUE(Multiplayer::poruke.empty());
    // No acknowledgement: the same text again about every 2 s of game time.
    ASSERT_TRUE(until([&] { return opp->count(sent) >= 3; }, 10s));
    opp->client.send("JPr#" + sent);
    ASSERT_TRUE(until([] { return Slanje::poslatePoruke.empty(); }));
    const int copies = opp->count(sent);
    driver.seconds(5);
    until([] { return false; }, 100ms);
    EXPECT_EQ(opp->count(sent), copies);
}

TEST_F(RoomLayerTest, TheOpponentsMessagesArriveOnceAndEveryCopyIsAcknowledged) {
    // Another player who may enter the same friend room is not the opponent.
    auto& intruder = opponent("meopp", "eopp");
    for (const char* line : {"1slova#opp#xyz#V-3.5", "1slova#opp#xyz#V-3.5", "1slova#opp#xyz#V-4.25",
                             "1slova#eopp#bad#V-1", "1kratko", "1dva#opp", "2rez#opp#7|8#V-5"}) {
        (std::string(line).find("#eopp#") != std::string::npos ? intruder : *opp).client.send(line);
    }
    ASSERT_TRUE(until([] { return Multiplayer::poruke.size() >= 3; }));
    until([] { return false; }, 100ms);
    EXPECT_EQ(Multiplayer::poruke, (std::vector<std::string>{"1slova#xyz", "1slova#xyz", "2rez#7|8"}));
    ASSERT_TRUE(until([&] { return opp->count("JPr#1slova#opp#xyz#V-3.5") == 2; }));
    EXPECT_EQ(opp->count("JPr#1slova#opp#xyz#V-4.25"), 1);
    EXPECT_EQ(opp->count("JPr#2rez#opp#7|8#V-5"), 1);

    // Taken by header, oldest first, each once.
    struct Take {
        const char* header;
        bool found;
        const char* payload;
    };
    const std::vector<Take> takes = {
        {"1slova", true, "xyz"}, {"1slova", true, "xyz"}, {"1slova", false, ""},
        {"2re", false, ""},      {"2rez", true, "7|8"},   {"2rez", false, ""},
    };
    for (const auto& t : takes) {
        SCOPED_TRACE(std::string(t.header));
        EXPECT_EQ(host()->PrimiPoruku(t.header), t.found);
        EXPECT_EQ(host()->porukaTXT, t.payload);
    }
    EXPECT_EQ(Multiplayer::poruke, (std::vector<std::string>{"0#0", "0#0", "0#0"}));
}

TEST_F(RoomLayerTest, WhenTheOpponentLeavesTimeStandsStillUntilThePlayerChooses) {
    for (const char* leave : {"IZ#opp#0", "IZ#opp"}) {
        SCOPED_TRACE(std::string(leave));
        opp->client.send(leave);
        ASSERT_TRUE(until([&] { return active("Izasao"); }));
        EXPECT_EQ(engine::timeScale(), 0.f);
        EXPECT_TRUE(Main_menu::protivnikNapustio);
        EXPECT_FALSE(Multiplayer::server2->socket_ready);
        const float clock = host()->vrijeme;
        driver.seconds(3);
        EXPECT_EQ(host()->vrijeme, clock);
        if (std::string(leave) == "IZ#opp") break;
        // Back into a fresh match for the second form.
        engine::setTimeScale(1);
        Main_menu::protivnikNapustio = false;
        enterMatch("meopp", "opp");
        ASSERT_TRUE(until([&] { return opp->count("Tu#me#0") >= 2; }));
    }
    // Continue alone: the match connection writes and reads nothing, no presence ping goes out.
    ASSERT_FALSE(driver.click("IzasaoBtn"));
    EXPECT_TRUE(Main_menu::samostalnaIgra);
    EXPECT_TRUE(Multiplayer::server2->samostalnaIgra);
    EXPECT_EQ(engine::timeScale(), 1.f);
    EXPECT_FALSE(active("Izasao"));
    Multiplayer::server2->sendData("1slova#me#x");
    EXPECT_TRUE(Slanje::poruke.empty());
    host()->stopAllRoutines();
    host()->PokreniProvjeru();
    EXPECT_FALSE(host()->isRoutineRunning("ProvjeraOnline"));
}

TEST_F(RoomLayerTest, EndingTheMatchAfterTheOpponentLeftGoesToTheResultAsAWin) {
    opp->client.send("IZ#opp#0");
    ASSERT_TRUE(until([&] { return active("Izasao"); }));
    ASSERT_FALSE(driver.click("IzasaoNeBtn"));
    EXPECT_TRUE(Main_menu::Napustio);
    EXPECT_TRUE(Main_menu::uPozadini);
    EXPECT_FALSE(Multiplayer::server2);
    EXPECT_EQ(engine::timeScale(), 1.f);
    driver.frames(1);
    EXPECT_EQ(scenesLoaded.back(), "Rezultat_multi");
}

TEST_F(RoomLayerTest, ComingBackWithinTwelveSecondsResumesAndThirteenBreaksTheMatchOff) {
    struct Case {
        int away;
        bool resumes;
    };
    for (const Case c : {Case{12, true}, Case{13, false}}) {
        SCOPED_TRACE(c.away);
        Main_menu::igrac_XP(60);
        const float clock = host()->vrijeme;
        const std::size_t pingsBefore = gotWith("Tu#me#0").size();
        driver.pause();
        EXPECT_FALSE(Main_menu::server);
        EXPECT_TRUE(platform::settings().has("kz"));  // the quit-penalty mark while away
        driver.advanceRealTime(c.away);
        driver.resume();
        driver.frames(1);
        EXPECT_TRUE(Main_menu::serverPovezan);  // the lobby is back either way
        if (c.resumes) {
            EXPECT_NEAR(host()->vrijeme, clock - c.away, 0.2);
            EXPECT_TRUE(host()->vrijeme_akt);
            EXPECT_FALSE(active("Prekinuo"));
            EXPECT_FALSE(platform::settings().has("kz"));
            EXPECT_EQ(Main_menu::igrac_XP(), 60);
            ASSERT_TRUE(until([&] { return gotWith("Tu#me#0").size() > pingsBefore; }));
        } else {
            EXPECT_TRUE(active("Prekinuo"));
            EXPECT_FALSE(host()->vrijeme_akt);
            EXPECT_TRUE(platform::settings().has("kz"));
            EXPECT_EQ(Main_menu::igrac_XP(), 0);
            ASSERT_TRUE(until([&] { return opp->has("IZ#me"); }));
            ASSERT_FALSE(driver.click("PrekinuoBtn"));
            driver.frames(1);
            EXPECT_EQ(scenesLoaded.back(), "Pocetni_meni");
        }
    }
}

TEST_F(RoomLayerTest, TheAssociationsGameResumesAfterALongAbsenceOnceItIsOverAndQueuesItsLeave) {
    TestMatchHost::kaoAsocijacije = true;
    struct Case {
        bool over;
        bool resumes;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.over);
        host()->IgraJeZavrsenaIgra = c.over;
        driver.pause();
        driver.advanceRealTime(30);
        driver.resume();
        driver.frames(1);
        EXPECT_EQ(active("Prekinuo"), !c.resumes);
    }
    // The leave after the long absence went through the queue: it is written on the next pass.
    ASSERT_TRUE(until([&] { return opp->has("IZ#me"); }));
}

TEST_F(RoomLayerTest, AcceptingAnInvitationWhilePlayingAloneEndsStandAloneMode) {
    opp->client.send("IZ#opp#0");
    ASSERT_TRUE(until([&] { return active("Izasao"); }));
    ASSERT_FALSE(driver.click("IzasaoBtn"));
    ASSERT_TRUE(Main_menu::samostalnaIgra);
    auto& inviter = opponent("Tvorka", "fr");
    inviter.client.send("GmZ|fr|me|Beta|7");
    ASSERT_TRUE(until([&] { return active("PozivZaIgru"); }));
    ASSERT_FALSE(driver.click("PozivZaIgru"));
    EXPECT_FALSE(Main_menu::samostalnaIgra);
    driver.frames(2);
    ASSERT_EQ(engine::currentSceneName(), "Multiplayer");
    // The next match has its presence check again.
    EXPECT_FALSE(Multiplayer::server2->samostalnaIgra);
    EXPECT_EQ(*Multiplayer::sobaMultiplayer, "frme");
}

TEST_F(RoomLayerTest, LeavingThroughTheExitDialogCostsExperienceAndSetsThePenalty) {
    Main_menu::igrac_XP(60);
    driver.back();
    driver.frames(1);
    ASSERT_TRUE(active("Izlazak"));
    ASSERT_FALSE(driver.click("IzlazakDA"));
    EXPECT_EQ(Main_menu::igrac_XP(), 0);
    EXPECT_TRUE(platform::settings().has("kz"));
    EXPECT_FALSE(Multiplayer::server2->socket_ready);
    ASSERT_TRUE(until([&] { return opp->has("IZ#me#0"); }));
    driver.frames(1);
    EXPECT_EQ(scenesLoaded.back(), "Pocetni_meni");
}

TEST_F(RoomLayerTest, TheLeaveReportReachesASlowServerAfterTheMatchSceneIsGone) {
    test_support::SlowWebServer web(500ms);
    webBase = web.base();
    useRelay(relay->port());
    Main_menu::multiStartPoslao = true;
    driver.back();
    driver.frames(1);
    ASSERT_FALSE(driver.click("IzlazakDA"));
    driver.frames(1);
    ASSERT_EQ(scenesLoaded.back(), "Pocetni_meni");
    // The scene that started the report is gone; the report still goes out, with the XP left
    // after the leave penalty, and is held until the late answer has come.
    ASSERT_TRUE(stepUntil([&] { return web.answered() == 1 && WebPosaljiNaCekanju() == 0; }));
    EXPECT_TRUE(web.received({"addKrajMulti.php?ID=me", "&c=iz", "&xp=0150"})) << web.requests().front();
}

TEST_F(RoomLayerTest, AnOpponentWhoFallsSilentIsDeclaredGoneWhileTheOwnEchoGoesOn) {
    // The opponent pings for a while, then falls silent.
    int frames = 0;
    ASSERT_TRUE(until(
        [&] {
            if (++frames % 60 == 0 && engine::time() < 10) opp->client.send("Tu#opp#0");
            return active("Izasao");
        },
        15s));
    // Silence from about 10 s on; the check acts only once more than 20 whole seconds passed.
    EXPECT_GT(engine::time(), 30.f);
    EXPECT_LT(engine::time(), 36.f);
    EXPECT_EQ(engine::timeScale(), 0.f);
}

TEST_F(RoomLayerTest, ARelayThatGoesAwayWithTheInternetDownShowsTheConnectionMessage) {
    internet = false;
    relay->signal(SIGKILL);
    relay->waitForExit();
    ASSERT_TRUE(until([&] { return active("GreskaUKonekciji"); }, 15s));
    EXPECT_EQ(driver.text("GreskaTxt"), "Proverite Vašu internet\nkonekciju");
    EXPECT_FALSE(host()->vrijeme_akt);
    EXPECT_FALSE(Main_menu::serverPovezan);
    ASSERT_FALSE(driver.click("GreskaBtn"));
    driver.frames(1);
    EXPECT_EQ(scenesLoaded.back(), "Pocetni_meni");
}

TEST_F(RoomLayerTest, ARelayUnreachableWithTheInternetUpShowsTheServerMessageAndDropsTheLobby) {
    relay->signal(SIGKILL);
    relay->waitForExit();
    ASSERT_TRUE(until([&] { return active("GreskaUKonekciji"); }, 15s));
    EXPECT_EQ(driver.text("GreskaTxt"), "Server je trenutno\nnedostupan");
    EXPECT_FALSE(Main_menu::server);
}

TEST_F(RoomLayerTest, ARelayRestartedMidMatchCarriesTheMatchOnAfterTheQueueReconnects) {
    const unsigned short port = relay->port();
    relay.reset();
    relay =
        std::make_unique<relaytest::RelayProcess>(std::vector<std::string>{"--port", std::to_string(port)});
    ASSERT_TRUE(relay->running());
    opponents.clear();
    opp = &opponent("meopp", "opp");
    // The first write on the dead connection may still go into the kernel; the next one fails, the
    // probe answers, and the queue reconnects and subscribes again.
    Multiplayer::server2->sendData("1slova#me#one");
    Multiplayer::server2->sendData("1slova#me#two");
    ASSERT_TRUE(until([&] { return !gotWith("1slova#me#two#V-").empty(); }, 10s));
    opp->client.send("1poeni#opp#9#V-8");
    ASSERT_TRUE(until([] { return !Multiplayer::poruke.empty(); }));
    EXPECT_EQ(Multiplayer::poruke.back(), "1poeni#9");
}

TEST_F(RoomLayerTest, AnInvitationDuringTheMatchCanBeTakenAtOnceWithNoPenalty) {
    auto& inviter = opponent("Tvorka", "fr");
    Main_menu::igrac_XP(60);
    inviter.client.send("GmZ|fr|me|Beta|7");
    ASSERT_TRUE(until([&] { return active("PozivZaIgru"); }));
    EXPECT_EQ(driver.text("imeZahtjev"), "Beta");
    EXPECT_EQ(Main_menu::primioPozivZaIgru[Main_menu::PozivCeka], "1");
    EXPECT_EQ(Main_menu::primioPozivZaIgru[Main_menu::PozivID], "fr");
    EXPECT_EQ(Main_menu::primioPozivZaIgru[Main_menu::PozivAvatar], "7");
    ASSERT_FALSE(driver.click("PozivZaIgru"));
    EXPECT_EQ(Main_menu::MultiplayerVrsta, 3);
    EXPECT_EQ(Main_menu::MultiplayerVrstaID, "fr");
    EXPECT_EQ(Main_menu::igrac_XP(), 60);
    EXPECT_FALSE(platform::settings().has("kz"));
    ASSERT_TRUE(until([&] { return opp->has("IZ#me"); }));
    driver.frames(1);
    EXPECT_EQ(engine::currentSceneName(), "Multiplayer");
}

// A withdrawn invitation goes at once; a tap where it showed neither leaves the match nor tells
// the opponent so.
TEST_F(RoomLayerTest, AWithdrawnInvitationGoesAtOnceAndATapWhereItShowedKeepsTheMatch) {
    auto& inviter = opponent("Tvorka", "fr");
    inviter.client.send("GmZ|fr|me|Beta|7");
    ASSERT_TRUE(until([&] { return active("PozivZaIgru"); }));
    const engine::Rect r = engine::find("PozivZaIgru")->canvasRect();
    inviter.client.send("CnGmZ|fr|me");
    ASSERT_TRUE(until([] { return Main_menu::primioPozivZaIgru[Main_menu::PozivCeka] == "0"; }));
    EXPECT_FALSE(active("PozivZaIgru"));
    driver.tap(r.x + r.w / 2, r.y + r.h / 2);
    // The next presence ping comes over the same connection, after anything the tap sent.
    const int pings = opp->count("Tu#me#0");
    ASSERT_TRUE(until([&] { return opp->count("Tu#me#0") > pings; }));
    EXPECT_FALSE(opp->hasPrefix("IZ#me"));
    EXPECT_EQ(engine::currentSceneName(), "Igra_multi");
    EXPECT_TRUE(Multiplayer::server2->socket_ready);
}

TEST_F(RoomLayerTest, TheInvitationButtonHidesEightSecondsAfterEachInvitation) {
    auto& inviter = opponent("Tvorka", "fr");
    inviter.client.send("GmZ|fr|me|Beta|7");
    ASSERT_TRUE(until([&] { return active("PozivZaIgru"); }));
    const float first = engine::time();
    driver.seconds(5);
    inviter.client.send("GmZ|fr|me|Gama|3");
    ASSERT_TRUE(until([&] { return driver.text("imeZahtjev") == "Gama"; }));
    while (active("PozivZaIgru")) driver.frames(1);
    EXPECT_NEAR(engine::time() - first, 8.0, 1.2);
    EXPECT_EQ(Main_menu::primioPozivZaIgru[Main_menu::PozivIme], "Gama");
}

// The leave is the last frame a phone writes before it closes the match connection, often with
// its own echoes still unread. Closed that way the relay reads it every time, and the close ends
// when the relay has read and closed too, not at the close's time-out (set far beyond the test's
// own limit here).
class RelayCloseTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        NoobHub::closeTimeout = std::chrono::minutes(10);
    }
    void TearDown() override {
        NoobHub::closeTimeout = timeout_;
        MatchTest::TearDown();
    }

private:
    const std::chrono::milliseconds timeout_ = NoobHub::closeTimeout;
};

TEST_F(RelayCloseTest, TheLeaveWrittenJustBeforeACloseReachesTheRoomEveryTime) {
    Opponent& room = opponent("meopp", "opp");
    const std::string move(300, 'x');
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        auto hub = std::make_shared<NoobHub>();
        ASSERT_TRUE(hub->setupSocket());
        hub->subscribe("meopp|me");
        for (int i = 0; i < 20; ++i) ASSERT_TRUE(hub->send("1rez#me#" + move + "#V-" + std::to_string(i)));
        ASSERT_TRUE(hub->send("IZ#me#0"));
        hub->closeSocket();
        std::optional<std::string> got;
        while ((got = room.client.receive()) && *got != "IZ#me#0") {
        }
        ASSERT_EQ(got, std::optional<std::string>("IZ#me#0"));
    }
}

}  // namespace
}  // namespace nettest
