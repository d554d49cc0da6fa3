// The matchmaking scene against a real relay and a scripted second player: random pairing with
// the widening level range, the guest rule, friend matches from both sides, and the ways a
// pairing falls apart before the first game.

#include <string>
#include <vector>

#include "hub/Main_menu.hpp"
#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "net/Pomocnici.hpp"
#include "net/Poruka.hpp"
#include "net/Slanje.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "tests/net/match_fixture.hpp"

namespace nettest {
namespace {

using namespace std::chrono_literals;

// Drives the matchmaking scene through its three modes: 1 searches for a random opponent on the
// channel MPRn, 2 invites a friend and 3 joins a friend's room. The tests write the second
// player's lines by hand, so each step of the exchange can be delayed, spoilt or left out.
class MatchmakingTest : public MatchTest {
protected:
    // Looked up anew on each call, since loading another scene replaces the objects. Null when the
    // current scene has no matchmaking controller.
    Multiplayer* scene() const {
        engine::Object* k = engine::find("Main Camera");
        return k ? k->getBehaviour<Multiplayer>() : nullptr;
    }
    void openScene(int mode, const std::string& friendId = "") {
        // The mode and the friend are statics that the scene reads, so they are set before it
        // loads.
        Main_menu::MultiplayerVrsta = mode;
        Main_menu::MultiplayerVrstaID = friendId;
        ASSERT_TRUE(engine::loadSceneNow("Multiplayer"));
        // The start step runs, and the first queue pass writes what it queued.
        driver.frames(1);
        ASSERT_TRUE(until([] { return Slanje::poruke.empty(); }));
    }
    // Lets what is on its way arrive and be handled.
    void settle() {
        // The condition never holds, so this steps frames for the full 150 ms. It serves the
        // checks that something did not happen.
        until([] { return false; }, 150ms);
    }
    bool active(const std::string& name) const {
        const auto s = driver.state(name);
        return s && s->active;
    }
    // The substitute text keeps a missing object apart from one whose text is empty.
    std::string text(const std::string& name) const { return driver.text(name).value_or("<none>"); }
    // The pairing message the scripted player got, split on "|".
    std::vector<std::string> pairing(Opponent& o) {
        // A function that returns a value cannot use ASSERT, so a failure is recorded and the test
        // goes on. The four empty fields below keep the callers' p[3] within bounds. A message
        // splits into "MPo", the id of player 1, the id of player 2 and the room.
        EXPECT_TRUE(until([&] { return o.hasPrefix("MPo|"); }));
        for (const auto& g : o.got) {
            if (g.rfind("MPo|", 0) == 0) return poruka::Podijeli(g, '|');
        }
        return {"", "", "", ""};
    }
};

TEST_F(MatchmakingTest, TheRangeOfEachSearchAttempt) {
    Multiplayer m;
    std::vector<int> ranges;
    // Each call with false counts one more attempt. The fifth reaches 30 and later ones stay
    // there; a call with true starts over at range 1 and attempt 1.
    for (int i = 0; i < 7; ++i) ranges.push_back(m.OdrediTrazeniNivoProtivnika(false));
    EXPECT_EQ(ranges, (std::vector<int>{1, 3, 7, 11, 30, 30, 30}));
    EXPECT_EQ(m.OdrediTrazeniNivoProtivnika(true), 1);
    EXPECT_EQ(m.brojPokusaja, 1);
}

TEST_F(MatchmakingTest, RandomPairingAtEqualLevelsLeadsIntoTheFirstGame) {
    logIn("me", 3);
    auto& opp = opponent("MPRn", "opp");
    openScene(1);
    EXPECT_EQ(text("Poruka"), "Tražim\nprotivnika...");
    opp.client.send("MO|opp|3|1");
    const auto p = pairing(opp);
    ASSERT_EQ(p.size(), 4u);
    // The relay makes the older ticket player 1; which of the two tickets it read first is the
    // relay's to say (its own tests pin the order), and this phone takes the side it was given.
    const bool prvi = p[1] == "me";
    EXPECT_EQ(p[prvi ? 2 : 1], "opp");
    opp.client.subscribe(p[3], "opp");
    opp.client.send("Tu|opp");
    ASSERT_TRUE(until([&] { return opp.hasPrefix("Ime|me|Ja|3|2"); }));
    opp.client.send("Ime|opp|Ana|5|4");
    ASSERT_TRUE(until([&] { return active("Panel"); }));

    const Igrac& i = Multiplayer::igrac;
    EXPECT_EQ(i.StranaTxt, prvi ? "Server" : "Client");
    EXPECT_EQ(i.Strana, prvi);
    EXPECT_EQ(i.Suparnik_ID, "opp");
    EXPECT_EQ(i.Suparnik_Ime, "Ana");
    EXPECT_EQ(i.SuparnikLevel, "5");
    EXPECT_EQ(i.Suparnik_Slika_Nova, 4);
    // The record carries both pictures as the panels show them: the avatars of 2 and 4.
    EXPECT_EQ(i.Slika, pomocnici::Avatar(2));
    EXPECT_EQ(i.Suparnik_Slika, pomocnici::Avatar(4));
    EXPECT_EQ(*Multiplayer::sobaMultiplayer, p[3]);
    EXPECT_EQ(text("Igrac1_Text"), prvi ? "Ja" : "Ana");  // player 1 on the left
    EXPECT_EQ(text("Igrac2_Text"), prvi ? "Ana" : "Ja");
    EXPECT_FALSE(active("Poruka"));

    // A game message of an opponent already in the first game waits in the game inbox.
    opp.client.send("1slova#opp#abc#V-1.5");
    ASSERT_TRUE(until([] { return !Multiplayer::poruke.empty(); }));
    EXPECT_EQ(Multiplayer::poruke, std::vector<std::string>{"1slova#abc"});

    // The countdown shows 5 to 0, takes the cancel button away in its last second and loads the
    // first game.
    std::vector<std::string> shown;
    while (scenesLoaded.empty()) {
        driver.frames(1);
        if (!scenesLoaded.empty()) break;
        if (shown.empty() || shown.back() != text("Vrijeme")) shown.push_back(text("Vrijeme"));
        if (text("Vrijeme") == "0") {
            EXPECT_FALSE(driver.state("Button")->interactable);
        }
        ASSERT_LT(shown.size(), 10u);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(scenesLoaded, std::vector<std::string>{"Tvorka_multi"});
    ASSERT_TRUE(Multiplayer::server2);
    EXPECT_TRUE(Multiplayer::server2->socket_ready);
}

TEST_F(MatchmakingTest, APairingJustBeforeTheNextAttemptIsDueStillGetsTheOpponentsIdentity) {
    logIn("me", 3);
    auto& opp = opponent("MPRn", "opp");
    openScene(1);
    // The search has run almost its full attempt when the opponent turns up.
    driver.seconds(9.8);
    opp.client.send("MO|opp|3|1");
    const auto p = pairing(opp);
    ASSERT_EQ(p.size(), 4u);
    ASSERT_TRUE(until([&] { return scene()->nasaoProtivnika; }));
    opp.client.subscribe(p[3], "opp");
    opp.client.send("Tu|opp");
    ASSERT_TRUE(until([&] { return opp.hasPrefix("Ime|me|"); }));
    // The opponent's identity takes a moment; meanwhile the attempt's ten seconds are over.
    driver.seconds(0.5);
    ASSERT_TRUE(Multiplayer::sobaMultiplayer);
    EXPECT_EQ(*Multiplayer::sobaMultiplayer, p[3]);
    opp.client.send("Ime|opp|Ana|5|4");
    ASSERT_TRUE(until([&] { return active("Panel"); }));
    EXPECT_EQ(Multiplayer::igrac.Suparnik_Ime, "Ana");
    // Still the first attempt: the pairing did not use up another one.
    EXPECT_EQ(scene()->brojPokusaja, 1);
}

TEST_F(MatchmakingTest, AnIdentityExchangeThatNeverCompletesEndsInANewAttemptTenSecondsAfterThePairing) {
    logIn("me", 3);
    auto& opp = opponent("MPRn", "opp");
    openScene(1);
    driver.seconds(9.8);
    opp.client.send("MO|opp|3|1");
    const auto p = pairing(opp);
    ASSERT_EQ(p.size(), 4u);
    ASSERT_TRUE(until([&] { return scene()->nasaoProtivnika; }));
    // The opponent never answers.
    driver.seconds(9.5);
    ASSERT_TRUE(Multiplayer::sobaMultiplayer);
    EXPECT_EQ(*Multiplayer::sobaMultiplayer, p[3]);
    EXPECT_EQ(scene()->brojPokusaja, 1);
    // 9.5 s and 0.7 s make 10.2 s since the pairing. The room is given up, the attempt count goes
    // to 2 and the connection returns to the search channel.
    driver.seconds(0.7);
    EXPECT_EQ(*Multiplayer::sobaMultiplayer, "");
    EXPECT_FALSE(scene()->nasaoProtivnika);
    EXPECT_EQ(scene()->brojPokusaja, 2);
    EXPECT_EQ(Multiplayer::server2->kanal, "MPRn|me");
}

TEST_F(MatchmakingTest, DistantLevelsPairOnlyOnceTheRangeHasWidened) {
    logIn("me", 3);
    auto& opp = opponent("MPRn", "far");
    openScene(1);
    // The levels 3 and 12 are 9 apart: more than the third range of 7, within the fourth of 11.
    opp.client.send("MO|far|12|30");
    // Ranges 1, 3 and 7 at 0, 10 and 20 s do not reach level 12.
    driver.seconds(29.5);
    // Stepping time with the driver does not read the opponent's connection, so it is pumped here
    // before the check for silence.
    opp.pump();
    EXPECT_FALSE(opp.hasPrefix("MPo|"));
    EXPECT_EQ(scene()->brojPokusaja, 3);
    // Waiting for the pairing steps frames past 30 s, where the fourth attempt begins.
    const auto p = pairing(opp);
    ASSERT_TRUE(until([&] { return scene()->nasaoProtivnika; }));
    EXPECT_EQ(scene()->brojPokusaja, 4);
    EXPECT_EQ(p[1], "me");
    EXPECT_EQ(Multiplayer::igrac.StranaTxt, "Server");
    EXPECT_EQ(Multiplayer::igrac.Suparnik_ID, "far");
}

TEST_F(MatchmakingTest, TheGuestRuleDecidesWhoIsAccepted) {
    struct Case {
        const char* me;
        const char* other;
        bool allowGuests;
        bool accepted;
    };
    // Only the registered player who does not allow guests turns a guest away. A guest accepts
    // both kinds even with the setting off, and two registered players always match. Every case
    // has ids of its own, because the opponents of earlier cases stay connected until the test
    // ends.
    const std::vector<Case> cases = {
        {"reg1", "gstA1", false, false}, {"reg2", "gstA2", true, true},  {"gstB3", "reg3", false, true},
        {"gstB4", "gstA4", false, true}, {"reg5", "reg5x", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.me) + " vs " + c.other);
        Main_menu::igraProtivGostiju = c.allowGuests;
        // The guest flags are derived from the id, so the login agrees with what the other side
        // can tell from it.
        logIn(c.me, 3, poruka::JeGost(c.me));
        auto& opp = opponent("MPRn", c.other);
        openScene(1);
        opp.client.send(std::string("MO|") + c.other + "|3|1");
        // The relay sends the pairing in the refused case too: it is this player's scene that
        // applies the rule afterwards.
        const auto p = pairing(opp);
        ASSERT_EQ(p.size(), 4u);
        opp.client.subscribe(p[3], c.other);
        settle();
        EXPECT_EQ(scene()->nasaoProtivnika, c.accepted);
        if (c.accepted) {
            // Accepting shows in the announcement sent to the room, refusing in the room name
            // being empty again.
            EXPECT_TRUE(until([&] { return opp.has(std::string("Tu|") + c.me); }));
        } else {
            EXPECT_EQ(*Multiplayer::sobaMultiplayer, "");
        }
        // Loading the hub scene ends this search before the next case logs in. The recorded scene
        // names are cleared because this load adds one.
        ASSERT_TRUE(engine::loadSceneNow("Pocetni_meni"));
        scenesLoaded.clear();
    }
}

TEST_F(MatchmakingTest, ARoomNoticeWithoutANamedRoomJoinsNothing) {
    logIn("me", 3);
    openScene(1);
    Multiplayer::igrac.StranaTxt = "Server";  // left from an earlier match
    // The notice is put straight into the list of received messages, so no relay timing is
    // involved. With no room named, the old "Server" side must not be enough to count as paired.
    Multiplayer::server2->poruke.push_back("Hi|other");
    driver.frames(2);
    EXPECT_FALSE(scene()->nasaoProtivnika);
    EXPECT_EQ(Multiplayer::server2->kanal, "MPRn|me");
    // The notice is consumed although it had no effect, so it cannot be handled again later.
    EXPECT_TRUE(Multiplayer::server2->poruke.empty());
}

TEST_F(MatchmakingTest, APairingNamingABlockedPlayerIsRefused) {
    logIn("me", 3);
    // The list is keyed by player id, the same id the pairing names.
    Main_menu::listaBlokiranih["bad"] = {"1", "Bad"};
    auto& opp = opponent("MPRn", "bad");
    openScene(1);
    opp.client.send("MO|bad|3|1");
    // Only the wait matters here: the relay has paired the two, and the refusal that follows is
    // the scene's own.
    pairing(opp);
    settle();
    EXPECT_FALSE(scene()->nasaoProtivnika);
    EXPECT_EQ(*Multiplayer::sobaMultiplayer, "");
}

TEST_F(MatchmakingTest, AFriendInvitationAcceptedOpensTheFriendsRoomWithTheInviterAsPlayerOne) {
    logIn("me", 4);
    // The room of a friend match is the inviter's id followed by the friend's, here "me" + "fr".
    // The friend listens there before the scene opens, so the first announcement reaches it.
    auto& friendRoom = opponent("mefr", "fr");
    openScene(2, "fr");
    EXPECT_EQ(text("Poruka"), "Čekam da prijatelj\nprihvati (odbije) igru");
    EXPECT_EQ(*Multiplayer::sobaMultiplayer, "mefr");
    ASSERT_TRUE(until([&] { return friendRoom.has("Tu|me"); }));
    // The friend joins: its own announcement, and the answer to ours.
    friendRoom.client.send("Tu|fr");
    ASSERT_TRUE(until([&] { return friendRoom.hasPrefix("Ime|me|Ja|4|2"); }));
    // Identity lines with a field missing or an avatar that is no number change nothing.
    friendRoom.client.send("Ime|fr|Beta|2");
    friendRoom.client.send("Ime|fr|Beta|2|sedam");
    settle();
    EXPECT_FALSE(scene()->primioIme);
    EXPECT_EQ(Multiplayer::igrac.Suparnik_Ime, "");
    friendRoom.client.send("Ime|fr|Beta|2|7");
    ASSERT_TRUE(until([&] { return active("Panel"); }));
    EXPECT_EQ(Multiplayer::igrac.StranaTxt, "Server");
    EXPECT_EQ(text("Igrac1_Text"), "Ja");
    EXPECT_EQ(text("Igrac2_Text"), "Beta");
    // A second identity message changes nothing.
    friendRoom.client.send("Ime|fr|Other|9|1");
    settle();
    EXPECT_EQ(Multiplayer::igrac.Suparnik_Ime, "Beta");
    // The countdown runs from 5 to 0 first, so the limit is raised above the default of five
    // seconds.
    ASSERT_TRUE(until([&] { return !scenesLoaded.empty(); }, 10s));
    EXPECT_EQ(scenesLoaded, std::vector<std::string>{"Tvorka_multi"});
}

TEST_F(MatchmakingTest, TheInviteeJoinsTheInvitersRoomAndSeesTheInviterOnTheLeft) {
    logIn("me", 4);
    // The inviter is now "fr", so its id comes first in the room name. This player is the
    // "Client", and the inviter's name stands on the left.
    auto& inviterRoom = opponent("frme", "fr");
    openScene(3, "fr");
    EXPECT_EQ(*Multiplayer::sobaMultiplayer, "frme");
    EXPECT_EQ(Multiplayer::igrac.StranaTxt, "Client");
    ASSERT_TRUE(until([&] { return inviterRoom.has("Tu|me"); }));
    inviterRoom.client.send("Ime|fr|Beta|2|7");
    ASSERT_TRUE(until([&] { return active("Panel"); }));
    EXPECT_EQ(text("Igrac1_Text"), "Beta");
    EXPECT_EQ(text("Igrac2_Text"), "Ja");
}

TEST_F(MatchmakingTest, AFriendsRefusalOnTheLobbyEndsTheWaitInTheHub) {
    logIn("me", 4);
    auto& friendLobby = opponent("Tvorka", "fr");
    openScene(2, "fr");
    // The refusal comes over the lobby channel, not the room, and names the refusing friend before
    // the player who invited.
    friendLobby.client.send("OdPr|fr|me");
    ASSERT_TRUE(until([&] { return active("Odustao"); }));
    EXPECT_FALSE(driver.state("Button")->interactable);
    // The notice stays up for a moment before the hub loads, so the test steps just past two
    // seconds.
    driver.seconds(2.1);
    EXPECT_EQ(scenesLoaded, std::vector<std::string>{"Pocetni_meni"});
}

// An invitation taken just before its withdrawal was read: the withdrawal reaches the invitee
// waiting in the room, and the wait ends in the hub. Someone else's withdrawal changes nothing.
TEST_F(MatchmakingTest, AnInvitationWithdrawnAfterItWasTakenEndsTheWaitInTheHub) {
    logIn("me", 4);
    auto& inviterLobby = opponent("Tvorka", "fr");
    auto& otherLobby = opponent("Tvorka", "xx");
    openScene(3, "fr");
    otherLobby.client.send("CnGmZ|xx|me");
    settle();
    EXPECT_FALSE(active("Odustao"));
    inviterLobby.client.send("CnGmZ|fr|me");
    ASSERT_TRUE(until([&] { return active("Odustao"); }));
    driver.seconds(2.1);
    EXPECT_EQ(scenesLoaded, std::vector<std::string>{"Pocetni_meni"});
}

TEST_F(MatchmakingTest, CancellingAFriendMatchWithdrawsTheInvitationAndLeavesTheRoom) {
    logIn("me", 4);
    auto& friendLobby = opponent("Tvorka", "fr");
    auto& friendRoom = opponent("mefr", "fr");
    openScene(2, "fr");
    ASSERT_TRUE(until([&] { return friendRoom.has("Tu|me"); }));
    // A click returns an error text or nothing, so false means that it worked.
    ASSERT_FALSE(driver.click("Button"));
    EXPECT_FALSE(Multiplayer::server2);
    // The room connection is already dropped here, yet the lobby must still get the withdrawal and
    // the room the notice of leaving. Both arrive after the click has returned.
    ASSERT_TRUE(until([&] { return friendLobby.has("CnGmZ|me|fr") && friendRoom.has("IZ#me#0"); }));
    EXPECT_TRUE(friendRoom.has("PrOd|me"));
    // The change of scene takes effect in a following frame, not inside the click.
    driver.frames(1);
    EXPECT_EQ(scenesLoaded, std::vector<std::string>{"Pocetni_meni"});
}

TEST_F(MatchmakingTest, GoingToTheBackgroundInAFriendMatchWritesTheWithdrawalFirstThenReturnsToTheHub) {
    logIn("me", 4);
    auto& friendLobby = opponent("Tvorka", "fr");
    auto& friendRoom = opponent("frme", "fr");
    openScene(3, "fr");
    ASSERT_TRUE(until([&] { return friendRoom.has("Tu|me"); }));
    driver.pause();
    // Pausing drops both connections at once, so the farewell messages must be written before
    // that.
    EXPECT_FALSE(Multiplayer::server2);
    EXPECT_FALSE(Main_menu::server);
    EXPECT_FALSE(Main_menu::serverPovezan);
    // `until` would step frames, which a paused game does not get, so only the opponents are read.
    // Each pump waits up to 2 ms for a message, which gives at least about 0.8 s for the 200
    // rounds when nothing comes.
    for (int i = 0; i < 200 && !(friendLobby.has("CnGmZ|me|fr") && friendRoom.has("IZ#me#0")); ++i) {
        friendLobby.pump();
        friendRoom.pump();
    }
    EXPECT_TRUE(friendLobby.has("CnGmZ|me|fr"));
    EXPECT_TRUE(friendRoom.has("PrOd|me"));
    EXPECT_TRUE(friendRoom.has("IZ#me#0"));
    driver.resume();
    // After resuming, the lobby connection is made again and the hub is loaded.
    driver.frames(2);
    EXPECT_TRUE(Main_menu::serverPovezan);
    EXPECT_EQ(scenesLoaded, std::vector<std::string>{"Pocetni_meni"});
}

TEST_F(MatchmakingTest, AnOpponentWhoGivesUpDuringTheCountdownSendsTheSearchBackToRangeOne) {
    logIn("me", 3);
    auto& opp = opponent("MPRn", "opp");
    openScene(1);
    opp.client.send("MO|opp|3|1");
    const auto p = pairing(opp);
    opp.client.subscribe(p[3], "opp");
    ASSERT_TRUE(until([&] { return opp.has("Tu|me"); }));
    opp.client.send("Ime|opp|Ana|3|4");
    ASSERT_TRUE(until([&] { return active("Panel"); }));
    // The opponent gives up after the identities were exchanged, while the countdown is running.
    // That must stop it before the first game loads.
    opp.client.send("Od|opp");
    ASSERT_TRUE(until([&] { return active("Odustao"); }));
    EXPECT_FALSE(scene()->vrijeme_akt);
    // Once the notice is over, the search text returns and the room and the received identity are
    // cleared.
    driver.seconds(2.1);
    EXPECT_FALSE(active("Odustao"));
    EXPECT_TRUE(active("Poruka"));
    EXPECT_FALSE(scene()->primioIme);
    EXPECT_EQ(*Multiplayer::sobaMultiplayer, "");
    driver.seconds(0.5);
    // The count is back at 1, so the next search begins with the narrowest range. Unlike in a
    // friend match, no hub scene is loaded.
    EXPECT_EQ(scene()->brojPokusaja, 1);
    EXPECT_TRUE(scenesLoaded.empty());
}

}  // namespace
}  // namespace nettest
