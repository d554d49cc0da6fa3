// What a reader that does not keep up may cost: it is closed once its unsent output passes the
// per-connection bound, or has not drained within the deadline, or when the relay's whole output
// budget is spent and it holds the most. The sender and the rest of the relay carry on.

#include <sys/socket.h>

#include <thread>

#include "tests/server/relay/relay_fixture.hpp"

namespace relaytest {
namespace {

using RelayLimits = RelayTest;

const std::string kBig = "1fill#ana#" + std::string(60 * 1024, 'f');

TEST_F(RelayLimits, SlowConsumerIsClosedAndTheSenderCarriesOn) {
    auto ana = join("anabo", "ana");
    auto sleepy = join("anabo", "bo");  // never reads from here on
    auto lobby = join("Tvorka", "watch");
    // 4 MiB of backlog plus whatever the kernel buffers hold on both ends.
    bool closed = false;
    for (int i = 0; i < 2000 && !closed; ++i) {
        ana->send(kBig);
        ASSERT_TRUE(ana->receive() == kBig) << i;  // the sender reads its echo and is never slow
        if (i % 50 == 49) closed = relay_.counter("drop_slow_consumer") > 0;
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(sleepy->waitClosed(10s));
    ana->send("Tu#ana#0");
    EXPECT_EQ(ana->receive(), "Tu#ana#0");
    lobby->send("BR");
    EXPECT_EQ(lobby->receive(), "BR|1|32");
}

class RelayDrainDeadline : public RelayTest {
protected:
    RelayDrainDeadline() : RelayTest({"--drain-deadline", "1"}) {}
};

TEST_F(RelayDrainDeadline, ReaderThatOnlyTricklesIsClosed) {
    auto ana = join("anabo", "ana");
    auto trickle = join("anabo", "bo");
    const int small = 4096;
    setsockopt(trickle->fd(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    auto takeATrickle = [&] {
        char buf[512];
        (void)::recv(trickle->fd(), buf, sizeof buf, MSG_DONTWAIT);
    };
    // Fill the kernel buffers until the relay holds output of its own for the trickle reader...
    bool backlog = false;
    for (int i = 0; i < 2000 && !backlog; ++i) {
        ana->send(kBig);
        ASSERT_TRUE(ana->receive() == kBig) << i;
        takeATrickle();
        if (i % 10 == 9) backlog = relay_.counter("draining") > 0;
    }
    ASSERT_TRUE(backlog);
    // ...then keep it reading a trickle of a slow stream, far below the per-connection bound.
    bool closed = false;
    for (int i = 0; i < 60 && !closed; ++i) {
        ana->send(kBig);
        ASSERT_TRUE(ana->receive() == kBig) << i;
        takeATrickle();
        std::this_thread::sleep_for(50ms);
        if (i % 5 == 4) closed = relay_.counter("drop_drain_timeout") > 0;
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(trickle->waitClosed(5s));
    EXPECT_EQ(relay_.counter("drop_slow_consumer"), 0);
    ana->send("Tu#ana#0");
    EXPECT_EQ(ana->receive(), "Tu#ana#0");
}

class RelayOutputBudget : public RelayTest {
protected:
    RelayOutputBudget() : RelayTest({"--output-budget", "1"}) {}
};

TEST_F(RelayOutputBudget, ReadersThatStopAreClosedFirstAndReadersThatReadGetEverything) {
    auto ana = join("anabo", "ana");
    auto sleepy = join("anabo", "bo");
    auto cy = join("cydi", "cy");
    auto sleepy2 = join("cydi", "di");
    auto ev = join("evfa", "ev");
    auto fa = join("evfa", "fa");  // reads everything
    int sent = 0;
    for (int i = 0; i < 2000 && relay_.counter("drop_output_budget") < 2; i += 20) {
        for (int j = 0; j < 20; ++j) {
            ana->send(kBig);
            ASSERT_TRUE(ana->receive() == kBig);
            cy->send("1fill#cy#" + kBig.substr(10));
            ASSERT_TRUE(cy->receive());
            ev->send("1m#ev#" + std::to_string(sent));
            ASSERT_EQ(ev->receive(), "1m#ev#" + std::to_string(sent));
            ASSERT_EQ(fa->receive(), "1m#ev#" + std::to_string(sent));
            ++sent;
        }
    }
    EXPECT_EQ(relay_.counter("drop_output_budget"), 2);
    EXPECT_EQ(relay_.counter("drop_slow_consumer"), 0);  // the budget (1 MiB) came first
    EXPECT_TRUE(sleepy->waitClosed(5s));
    EXPECT_TRUE(sleepy2->waitClosed(5s));
    EXPECT_EQ(fa->drain(), Messages{});
    EXPECT_LE(relay_.counter("unsent_peak"), 1024 * 1024 + 2 * 64 * 1024);
}

}  // namespace
}  // namespace relaytest
