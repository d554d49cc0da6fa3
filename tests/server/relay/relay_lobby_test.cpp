// The lobby channel: online count and list answered to the asker only, keep-alive and reconnect
// notices taken, addressed kinds delivered to the addressee's connection only.

#include <algorithm>
#include <set>
#include <sstream>

#include "platform/wire/frames.hpp"
#include "tests/server/relay/relay_fixture.hpp"

namespace relaytest {
namespace {

using RelayLobby = RelayTest;

// Starts the relay with 33 as the version to announce. RelayLobby passes no arguments and gets 32
// in the same field of the BR answer, so 33 there shows that the option reached the reply.
class RelayLobbyVersion : public RelayTest {
protected:
    RelayLobbyVersion() : RelayTest({"--version-announce", "33"}) {}
};

// Splits an online list into its IDs, each ended by '#': "PR|ana#bo#" gives {ana, bo} and a bare
// "PR|" gives an empty set. The result is a set, so callers depend neither on the order of the IDs
// nor on seeing a repeated one.
std::set<std::string> onlineIds(const std::string& reply) {
    std::set<std::string> ids;
    EXPECT_EQ(reply.rfind("PR|", 0), 0u) << reply;
    EXPECT_TRUE(reply.size() == 3 || reply.back() == '#') << reply;
    std::stringstream in(reply.substr(3));
    std::string id;
    while (std::getline(in, id, '#')) ids.insert(id);
    return ids;
}

TEST_F(RelayLobby, CountsDistinctIdsAndAnswersOnlyTheAsker) {
    auto ana = join("Tvorka", "ana");
    auto bo = join("Tvorka", "bo");
    auto bo2 = connect();  // a reconnect while the first connection is open: it waits
    bo2->subscribe("Tvorka", "bo");
    auto searching = join("MPRn", "cy");  // not on the lobby

    ana->send("BR");
    EXPECT_EQ(ana->receive(), "BR|2|32");
    ana->send("PR");
    const auto list = ana->receive();
    ASSERT_TRUE(list);
    EXPECT_EQ(onlineIds(*list), (std::set<std::string>{"ana", "bo"}));
    EXPECT_EQ(bo->drain(), Messages{});
    EXPECT_FALSE(bo2->receive(200ms));

    bo.reset();
    ASSERT_TRUE(waitLobbyCount(*bo2, 2));  // bo is still there through its second connection
    bo2.reset();
    ASSERT_TRUE(waitLobbyCount(*ana, 1));
    auto dee = join("Tvorka", "dee");  // ana asked within the second: it would not be answered
    dee->send("PR");
    EXPECT_EQ(dee->receive(), "PR|ana#dee#");
    dee.reset();

    ana->subscribe("MPRn", "ana");
    EXPECT_EQ(ana->drain(), Messages{});
    auto lone = join("Tvorka", "lone");
    ASSERT_TRUE(waitLobbyCount(*lone, 1));
    lone->send("PR");
    EXPECT_EQ(lone->receive(), "PR|lone#");
}

TEST_F(RelayLobby, OnlineListFloodGetsOneAnswerAndHoldsUpNoOne) {
    std::vector<std::unique_ptr<RelayClient>> crowd;
    // 61 or 62 characters each, just inside the 64-byte bound on IDs, so the list is long to build
    // and send.
    for (int i = 0; i < 100; ++i) crowd.push_back(join("Tvorka", std::string(60, 'a') + std::to_string(i)));
    auto ana = join("anabo", "ana");
    auto bo = join("anabo", "bo");
    auto flooder = join("Tvorka", "flood");
    std::string burst;
    for (int i = 0; i < 4000; ++i) burst += wire::encodeMessage("PR");
    ASSERT_TRUE(flooder->sendRaw(burst));
    ana->send("1a#ana#during the flood");
    EXPECT_EQ(bo->receive(), "1a#ana#during the flood");
    const auto got = flooder->drain();
    ASSERT_EQ(got.size(), 1u);
    // The crowd of 100 and the flooder itself; ana and bo sit in a room and are not listed.
    EXPECT_EQ(onlineIds(got[0]).size(), 101u);
    // 4000 requests less the one answered, which holds as long as the relay takes the burst within
    // a second.
    EXPECT_EQ(relay_.counter("drop_online_list_limit"), 3999);
}

TEST_F(RelayLobbyVersion, AnnouncesTheConfiguredVersion) {
    auto ana = join("Tvorka", "ana");
    ana->send("BR");
    EXPECT_EQ(ana->receive(), "BR|1|33");
}

TEST_F(RelayLobby, KeepAliveAndReconnectNoticeAreTaken) {
    auto ana = join("Tvorka", "ana");
    auto bo = join("Tvorka", "bo");
    ana->send("OV");
    ana->send("V");
    EXPECT_EQ(ana->drain(), Messages{});
    EXPECT_EQ(bo->drain(), Messages{});
}

TEST_F(RelayLobby, AddressedKindsReachOnlyTheAddressee) {
    auto ana = join("Tvorka", "ana");
    auto bo = join("Tvorka", "bo");
    auto cy = join("Tvorka", "cy");
    const Messages addressed = {"GmZ|ana|bo|Ana|3", "CnGmZ|ana|bo", "OdPr|ana|bo", "DP|ana|bo"};
    for (const auto& m : addressed) ana->send(m);
    ana->send("GmZ|ana|nobody|Ana|3");  // addressee not online: goes nowhere
    EXPECT_EQ(ana->drain(), Messages{});
    EXPECT_EQ(bo->drain(), addressed);
    EXPECT_EQ(cy->drain(), Messages{});
}

TEST_F(RelayLobby, OtherLobbyMessagesGoToEveryone) {
    auto ana = join("Tvorka", "ana");
    auto bo = join("Tvorka", "bo");
    ana->send("Zdravo|ana|svima");
    // Begins with BR but is not exactly "BR", so it is passed on as ordinary text instead of being
    // answered.
    ana->send("BR#ana#not a request");
    const Messages all = {"Zdravo|ana|svima", "BR#ana#not a request"};
    EXPECT_EQ(ana->drain(), all);
    EXPECT_EQ(bo->drain(), all);
}

}  // namespace
}  // namespace relaytest
