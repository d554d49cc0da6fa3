// A reader that stops reading is closed once its unsent output passes the bound; the sender and
// the rest of the relay carry on.

#include "tests/server/relay/relay_fixture.hpp"

namespace relaytest {
namespace {

using RelayLimits = RelayTest;

TEST_F(RelayLimits, SlowConsumerIsClosedAndTheSenderCarriesOn) {
    auto ana = join("anabo", "ana");
    auto sleepy = join("anabo", "bo");  // never reads from here on
    auto lobby = join("Tvorka", "watch");
    const std::string big = "1fill#ana#" + std::string(60 * 1024, 'f');
    // 4 MiB of backlog plus whatever the kernel buffers hold on both ends.
    bool closed = false;
    for (int i = 0; i < 2000 && !closed; ++i) {
        ana->send(big);
        ASSERT_TRUE(ana->receive() == big) << i;  // the sender reads its echo and is never slow
        if (i % 50 == 49) closed = relay_.counter("drop_slow_consumer") > 0;
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(sleepy->waitClosed(10s));
    ana->send("Tu#ana#0");
    EXPECT_EQ(ana->receive(), "Tu#ana#0");
    lobby->send("BR");
    EXPECT_EQ(lobby->receive(), "BR|1|32");
}

}  // namespace
}  // namespace relaytest
