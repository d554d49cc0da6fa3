// One live connection per ID on the lobby and the search channel: a second connection naming a
// live player's ID neither hears nor speaks for it, and a player whose old connection is found
// dead is back under its ID without subscribing again. The kernel keeps every connection's
// liveness checked.

#include <netinet/in.h>
#include <sys/socket.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "tests/server/relay/relay_fixture.hpp"

namespace relaytest {
namespace {

using RelayIdentity = RelayTest;

class RelayShortKeepalive : public RelayTest {
protected:
    RelayShortKeepalive() : RelayTest({"--keepalive", "1"}) {}
};

unsigned short localPort(const RelayClient& c) {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    ::getsockname(c.fd(), reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

// The kernel closes a connection with an error when its keepalive probes go unanswered; the
// relay sees a reset the same way.
void reset(std::unique_ptr<RelayClient>& c) {
    const linger abort{1, 0};
    ::setsockopt(c->fd(), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    c.reset();
}

// Sends `text` from `sender` until `receiver` gets it (the receiver is being let in meanwhile).
bool arrivesWithin(RelayClient& sender, RelayClient& receiver, const std::string& text,
                   std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        sender.send(text);
        if (auto got = receiver.receive(100ms); got && *got == text) return true;
    }
    return false;
}

TEST_F(RelayIdentity, IntruderWithALivePlayersIdGetsNothingOfItsAndSpeaksForNoOne) {
    auto ana = join("Tvorka", "ana");
    auto bo = join("Tvorka", "bo");
    auto intruder = connect();
    intruder->subscribe("Tvorka", "ana");
    bo->send("GmZ|bo|ana|Bo|2");
    intruder->send("GmZ|ana|bo|Ana|3");  // a forged invitation in ana's name
    intruder->send("BR");
    EXPECT_EQ(ana->drain(), Messages{"GmZ|bo|ana|Bo|2"});
    EXPECT_EQ(bo->drain(), Messages{});
    EXPECT_FALSE(intruder->receive(300ms));
    EXPECT_TRUE(waitLobbyCount(*bo, 2));
    EXPECT_EQ(relay_.counter("drop_id_taken"), 1);

    // The search channel: the intruder's ticket is not taken and the pairing goes to ana.
    auto anaSearch = join("MPRn", "ana");
    anaSearch->send("MO|ana|3|1");
    auto searchIntruder = connect();
    searchIntruder->subscribe("MPRn", "ana");
    searchIntruder->send("MO|ana|3|1");
    auto cy = join("MPRn", "cy");
    cy->send("MO|cy|3|1");
    const auto pairing = anaSearch->receive();
    ASSERT_TRUE(pairing);
    EXPECT_EQ(pairing->rfind("MPo|ana|cy|", 0), 0u) << *pairing;
    EXPECT_FALSE(searchIntruder->receive(300ms));
    EXPECT_EQ(relay_.counter("drop_id_taken"), 2);
}

TEST_F(RelayIdentity, ReconnectTakesTheIdOnceTheOldConnectionEnds) {
    struct Case {
        std::string channel;
        bool resetByKernel;  // a reset stands for the keepalive finding the path dead
    };
    for (const Case& c : {Case{"Tvorka", true}, Case{"Tvorka", false}, Case{"MPRn", true}}) {
        SCOPED_TRACE(c.channel + (c.resetByKernel ? " reset" : " closed"));
        const bool lobby = c.channel == "Tvorka";
        auto old = join(c.channel, "ana");
        auto bo = join(c.channel, "bo");
        auto fresh = connect();
        fresh->subscribe(c.channel, "ana");  // the game subscribes once per connection
        EXPECT_FALSE(fresh->receive(200ms));
        if (lobby) {
            bo->send("GmZ|bo|ana|Bo|2");
            EXPECT_EQ(old->receive(), "GmZ|bo|ana|Bo|2");
        }

        if (c.resetByKernel) {
            reset(old);
        } else {
            old.reset();
        }
        if (lobby) {
            EXPECT_TRUE(arrivesWithin(*bo, *fresh, "DP|bo|ana", 3s));
            EXPECT_TRUE(waitLobbyCount(*fresh, 2));
        } else {
            fresh->send("MO|ana|3|1");
            bo->send("MO|bo|3|1");
            const auto pairing = fresh->receive();
            ASSERT_TRUE(pairing);
            EXPECT_EQ(pairing->rfind("MPo|ana|bo|", 0), 0u) << *pairing;
        }
    }
}

// Reads the kernel's timer for the relay's end of a connection: "02" is the keepalive timer, and
// its due time is in hundredths of a second.
std::optional<std::pair<std::string, long>> relaySideTimer(unsigned short relayPort,
                                                           unsigned short clientPort) {
    std::ifstream tcp("/proc/net/tcp");
    std::string line;
    std::getline(tcp, line);
    char local[32], remote[32];
    std::snprintf(local, sizeof local, ":%04X", relayPort);
    std::snprintf(remote, sizeof remote, ":%04X", clientPort);
    while (std::getline(tcp, line)) {
        std::istringstream in(line);
        std::string slot, localAddress, remoteAddress, state, queues, timer;
        in >> slot >> localAddress >> remoteAddress >> state >> queues >> timer;
        if (!localAddress.ends_with(local) || !remoteAddress.ends_with(remote)) continue;
        const auto colon = timer.find(':');
        if (colon == std::string::npos) return std::nullopt;
        return std::pair{timer.substr(0, colon), std::stol(timer.substr(colon + 1), nullptr, 16)};
    }
    return std::nullopt;
}

TEST_F(RelayShortKeepalive, EveryConnectionIsProbedSoonAfterItFallsSilent) {
    auto lobby = join("Tvorka", "ana");
    auto idle = connect();  // not even subscribed
    for (RelayClient* c : {lobby.get(), idle.get()}) {
        const auto timer = relaySideTimer(relay_.port(), localPort(*c));
        ASSERT_TRUE(timer) << "no relay-side socket in /proc/net/tcp";
        EXPECT_EQ(timer->first, "02");
        EXPECT_LE(timer->second, 100);
    }
    // Answered probes keep a silent connection open.
    std::this_thread::sleep_for(2500ms);
    lobby->send("BR");
    EXPECT_EQ(lobby->receive(), "BR|1|32");
}

}  // namespace
}  // namespace relaytest
