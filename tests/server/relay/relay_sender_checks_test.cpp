// A message whose claimed sender is not the connection's own ID is dropped and counted, and so
// is any kind that only the relay may send.

#include "tests/server/relay/relay_fixture.hpp"

namespace relaytest {
namespace {

using RelaySenderChecks = RelayTest;

TEST_F(RelaySenderChecks, RoomMessagesMustNameTheirOwnSender) {
    auto ana = join("anabo", "ana");
    auto bo = join("anabo", "bo");
    struct Case {
        std::string text;
        const char* verdict;  // "pass", "sender", "relay-only"
    };
    const std::vector<Case> cases = {
        {"Tu|ana", "pass"},
        {"Tu|bo", "sender"},
        {"Ime|bo|Bo|3|1", "sender"},
        {"Tu#ana#0", "pass"},
        {"Tu#bo#0", "sender"},
        {"IZ#bo#0", "sender"},
        {"IZ#bo", "sender"},
        {"1slova#ana#A|bo|C#V-3.5", "pass"},  // "#"-form: the "|" inside the payload is no field
        {"1slova#bo#A|ana|C#V-3.5", "sender"},
        {"1slova|ana#bo", "sender"},        // "|"-form: field 1 is "ana#bo"
        {"JPr#1slova#bo#A#V-3.5", "pass"},  // carries the original sender
        {"JPr|bo", "sender"},
        {"Od|", "sender"},
        {"plain", "pass"},
        {"MPo|ana|bo|room", "relay-only"},
        {"MPo", "relay-only"},
        {"Hi|ana", "relay-only"},
        {"BR|9|99", "relay-only"},
        {"PR|ana#bo#", "relay-only"},
    };
    Messages expected;
    long senderDrops = 0, relayOnly = 0;
    for (const auto& c : cases) {
        ana->send(c.text);
        const std::string v = c.verdict;
        if (v == "pass") expected.push_back(c.text);
        if (v == "sender") ++senderDrops;
        if (v == "relay-only") ++relayOnly;
    }
    EXPECT_EQ(ana->drain(), expected);
    EXPECT_EQ(bo->drain(), expected);
    EXPECT_EQ(relay_.counter("drop_sender_mismatch"), senderDrops);
    EXPECT_EQ(relay_.counter("drop_relay_only_kind"), relayOnly);
}

TEST_F(RelaySenderChecks, LobbyAndSearchMessagesMustNameTheirOwnSender) {
    auto ana = join("Tvorka", "ana");
    auto bo = join("Tvorka", "bo");
    ana->send("GmZ|bo|bo|Bo|1");  // posing as bo, inviting bo
    ana->send("DP|cy|bo");
    ana->send("OdPr|ana|bo");  // genuine
    EXPECT_EQ(ana->drain(), Messages{});
    EXPECT_EQ(bo->drain(), Messages{"OdPr|ana|bo"});

    auto searcher = join("MPRn", "ana");
    auto victim = join("MPRn", "bo");
    victim->send("MO|bo|5|1");
    EXPECT_EQ(victim->drain(), Messages{});
    searcher->send("Od|bo");      // may not withdraw another's ticket
    searcher->send("MO|bo|5|1");  // nor file one for it
    EXPECT_EQ(searcher->drain(), Messages{});
    auto cy = join("MPRn", "cy");
    cy->send("MO|cy|5|1");
    const auto got = cy->drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].rfind("MPo|bo|cy|", 0), 0u) << got[0];
    EXPECT_EQ(relay_.counter("drop_sender_mismatch"), 4);
}

TEST_F(RelaySenderChecks, UnsubscribedAndMalformedSubscribesAreRefused) {
    auto c = connect();
    c->send("Tu|x");  // before any subscribe
    struct Case {
        std::string channel, id;
    };
    // An ID holding a frame marker would end the relay's own frames early wherever the ID is
    // written back, as in the online list.
    const std::vector<Case> refused = {
        {"Tvorka", ""},         {"", "x"},
        {"Tvorka", "a#b"},      {"Tvorka", "a|b"},
        {"Tvorka", "x__J3K__"}, {"Tvorka", "x__J3K____J2P__IZ"},
        {"Tvorka", "__J2P__x"}, {"Tvorka", "x__SUB__y"},
        {"x__J3K__y", "x"},
    };
    for (const auto& s : refused) {
        c->subscribe(s.channel, s.id);
        c->send("Tu|x");
    }
    c->subscribe("cz", "c");
    EXPECT_EQ(c->drain(), Messages{});
    EXPECT_EQ(relay_.counter("drop_bad_subscribe"), static_cast<long>(refused.size()));
    EXPECT_EQ(relay_.counter("drop_not_subscribed"), static_cast<long>(refused.size()) + 1);

    // None of them reached the lobby: the online list holds only a real ID.
    auto lobby = join("Tvorka", "ana");
    lobby->send("PR");
    EXPECT_EQ(lobby->drain(), Messages{"PR|ana#"});
}

}  // namespace
}  // namespace relaytest
