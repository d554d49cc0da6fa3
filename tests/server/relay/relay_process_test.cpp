// The program around the relay: flags, the listening line, signals and the counter dump.

#include <signal.h>

#include <cstdlib>

#include "server/relay/options.hpp"
#include "tests/server/relay/relay_fixture.hpp"

namespace relaytest {
namespace {

TEST(RelayOptions, DefaultsPointWhereTheGameLooks) {
    std::string error;
    bool help = false;
    const auto options = relay::parseOptions({}, error, help);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->bind, "127.0.0.1");
    EXPECT_EQ(options->port, 7411);
    EXPECT_EQ(options->versionAnnounce, 32);
    EXPECT_EQ(options->repairBlockSeconds, 60);
    EXPECT_EQ(options->presenceLimitMs, 20000);
    EXPECT_EQ(options->drainDeadlineMs, 5000);
    EXPECT_EQ(options->outputBudgetBytes, 64u << 20);
    EXPECT_EQ(options->keepaliveSeconds, 10);

    const auto set = relay::parseOptions(
        {"--port", "9000", "--bind", "127.0.0.2", "--version-announce", "40", "--presence-limit", "3",
         "--drain-deadline", "2", "--output-budget", "8", "--keepalive", "4"},
        error, help);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->port, 9000);
    EXPECT_EQ(set->bind, "127.0.0.2");
    EXPECT_EQ(set->versionAnnounce, 40);
    EXPECT_EQ(set->presenceLimitMs, 3000);
    EXPECT_EQ(set->drainDeadlineMs, 2000);
    EXPECT_EQ(set->outputBudgetBytes, 8u << 20);
    EXPECT_EQ(set->keepaliveSeconds, 4);

    for (const auto& bad : std::vector<std::vector<std::string>>{{"--port"},
                                                                 {"--port", "70000"},
                                                                 {"--port", "12x"},
                                                                 {"--version-announce", "-1"},
                                                                 {"--presence-limit", "0"},
                                                                 {"--drain-deadline", "x"},
                                                                 {"--output-budget", "0"},
                                                                 {"--keepalive", "0"},
                                                                 {"--what", "1"}}) {
        EXPECT_FALSE(relay::parseOptions(bad, error, help)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(RelayProgram, StopsCleanlyOnTermAndIntWithACounterDump) {
    for (int sig : {SIGTERM, SIGINT}) {
        RelayProcess relay;
        ASSERT_TRUE(relay.running()) << relay.output();
        {
            RelayClient c(relay.port());
            c.subscribe("Tvorka", "ana");
            c.send("BR");
            // The 1 is the single subscribed client (two clients get BR|2|32 in the next test) and
            // 32 is the default of versionAnnounce.
            EXPECT_EQ(c.receive(), "BR|1|32");
            relay.signal(sig);
            // The client is still connected when the signal arrives, so the relay has to close a
            // live connection before it exits.
            EXPECT_TRUE(c.waitClosed());
        }
        EXPECT_EQ(relay.waitForExit(), 0) << sig;
        const std::string out = relay.output();
        EXPECT_NE(out.find("kviz-relay counters: "), std::string::npos) << out;
        // Two frames came in, the subscribe and BR, and one went out, the answer. The spaces
        // around the text keep frames_in=2 from matching a value such as 20.
        EXPECT_NE(out.find(" frames_in=2 "), std::string::npos) << out;
        EXPECT_NE(out.find(" frames_out=1 "), std::string::npos) << out;
    }
}

TEST(RelayProgram, DumpsCountersOnUsr1AndKeepsServing) {
    RelayProcess relay;
    ASSERT_TRUE(relay.running());
    RelayClient a(relay.port()), b(relay.port());
    a.subscribe("Tvorka", "ana");
    b.subscribe("Tvorka", "bo");
    EXPECT_EQ(b.drain(), Messages{});
    EXPECT_EQ(a.drain(), Messages{});
    // Each counter() call signals the process again, so two dumps have been made by the time BR
    // checks that the relay still answers.
    EXPECT_EQ(relay.counter("connections"), 2);
    EXPECT_EQ(relay.counter("accepted"), 2);
    a.send("BR");
    EXPECT_EQ(a.receive(), "BR|2|32");
}

TEST(RelayProgram, RefusesBadFlagsAndABusyPort) {
    RelayProcess first;
    ASSERT_TRUE(first.running());
    const std::string bin = relayBinary();
    const std::string quiet = " >/dev/null 2>&1";
    auto run = [&](const std::string& args) {
        // std::system returns a wait status, not the exit code, so it has to be unpacked; -1
        // stands for a shell that did not exit normally.
        const int status = std::system((bin + " " + args + quiet).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("--help"), 0);
    EXPECT_EQ(run("--port nope"), 2);
    EXPECT_EQ(run("--frobnicate 1"), 2);
    // Port 0 asks the system for a free port, so only the address can make this start fail.
    // Start-up failures end with 1, bad flags with 2.
    EXPECT_EQ(run("--bind not-an-address --port 0"), 1);
    EXPECT_EQ(run("--bind 127.0.0.1 --port " + std::to_string(first.port())), 1);
}

}  // namespace
}  // namespace relaytest
