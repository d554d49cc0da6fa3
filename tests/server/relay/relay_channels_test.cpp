// Fan-out on a channel: every member, the sender included, in order and byte for byte; no
// history; one channel per connection; a disconnect leaves no trace.

#include "tests/server/relay/relay_fixture.hpp"

namespace relaytest {
namespace {

using RelayChannels = RelayTest;

TEST_F(RelayChannels, EveryMemberGetsEveryMessageInOrderSenderIncluded) {
    auto ana = join("anabo", "ana");
    auto bo = join("anabo", "bo");
    // Different separators, multi-byte letters and plain text show that the relay passes bodies on
    // without interpreting or changing them.
    const Messages sent = {
        "Tu#ana#0",
        "1slova#ana#Č|Ž|ć|đ|š#V-12.5",
        "Ime|ana|Ána Žić|3|7",
        "JPr#1slova#bo#x#V-1",
        "no separators at all",
        "IZ#ana#0",
    };
    // All six are sent before any is read, so the relay has to keep their order while they queue
    // up.
    for (const auto& m : sent) ana->send(m);
    for (auto* c : {ana.get(), bo.get()}) {
        for (const auto& m : sent) EXPECT_EQ(c->receive(), m) << c->id();
    }
    // Messages from both sides interleave per sender order.
    bo->send("Tu#bo#0");
    EXPECT_EQ(ana->receive(), "Tu#bo#0");
    EXPECT_EQ(bo->receive(), "Tu#bo#0");
}

TEST_F(RelayChannels, NoHistoryForLateSubscribers) {
    auto ana = join("anabo", "ana");
    ana->send("1a#ana#before");
    EXPECT_EQ(ana->receive(), "1a#ana#before");
    // join() returns only after a round trip, so bo is certainly a member before the second
    // message goes out.
    auto bo = join("anabo", "bo");
    EXPECT_EQ(bo->drain(), Messages{});
    ana->send("1a#ana#after");
    EXPECT_EQ(bo->receive(), "1a#ana#after");
}

TEST_F(RelayChannels, LaterSubscribeReplacesTheChannel) {
    auto ana = join("anabo", "ana");
    auto bo = join("anabo", "bo");
    auto cy = join("anacy", "cy");

    ana->subscribe("anacy", "ana");
    // subscribe() does not wait for the relay. This drain makes a round trip on the new channel,
    // so the switch has happened before bo sends.
    EXPECT_EQ(ana->drain(), Messages{});
    bo->send("Tu#bo#0");
    // bo getting its own message back proves the relay has handled it, so ana's empty drain below
    // means it was not sent there, not that it was late.
    EXPECT_EQ(bo->drain(), Messages{"Tu#bo#0"});
    EXPECT_EQ(ana->drain(), Messages{}) << "the old channel must not reach a switched connection";

    ana->send("Tu#ana#0");
    EXPECT_EQ(ana->drain(), Messages{"Tu#ana#0"});
    EXPECT_EQ(cy->drain(), Messages{"Tu#ana#0"});
    EXPECT_EQ(bo->drain(), Messages{});
}

TEST_F(RelayChannels, ChannelsAreIsolated) {
    auto ana = join("anabo", "ana");
    auto bo = join("anabo", "bo");
    auto ivo = join("ivoja", "ivo");
    auto ja = join("ivoja", "ja");
    // The same IDs are used on several channels through separate connections, so delivery is shown
    // to follow the channel and not the ID.
    auto lobby = join("Tvorka", "ana");
    auto search = join("MPRn", "bo");

    ana->send("1s#ana#room one");
    ivo->send("1s#ivo#room two");
    EXPECT_EQ(ana->drain(), Messages{"1s#ana#room one"});
    EXPECT_EQ(ivo->drain(), Messages{"1s#ivo#room two"});
    // bo's stream now also holds the sync token from ana's drain, which drain() leaves out of its
    // result.
    EXPECT_EQ(bo->drain(), Messages{"1s#ana#room one"});
    EXPECT_EQ(ja->drain(), Messages{"1s#ivo#room two"});
    EXPECT_EQ(lobby->drain(), Messages{});
    EXPECT_EQ(search->drain(), Messages{});
}

TEST_F(RelayChannels, DisconnectSendsNothingInTheLeaversName) {
    auto ana = join("anabo", "ana");
    auto bo = join("anabo", "bo");
    auto lobbyAna = join("Tvorka", "ana");
    auto lobbyBo = join("Tvorka", "bo");
    ana.reset();
    lobbyAna.reset();
    // Until the relay has seen the close, the lobby still counts ana; wait for that, then look.
    ASSERT_TRUE(waitLobbyCount(*lobbyBo, 1));
    EXPECT_EQ(bo->drain(), Messages{});
    EXPECT_EQ(lobbyBo->drain(), Messages{});
    // The channel still works for the member who stayed.
    bo->send("Tu#bo#0");
    EXPECT_EQ(bo->receive(), "Tu#bo#0");
}

}  // namespace
}  // namespace relaytest
