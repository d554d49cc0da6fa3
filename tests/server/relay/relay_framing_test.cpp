// How the relay cuts the byte stream: split frames, several frames per write, garbage between
// frames, and frames beyond the size bound.

#include <random>

#include "platform/wire/frames.hpp"
#include "tests/server/relay/relay_fixture.hpp"

namespace relaytest {
namespace {

using RelayFraming = RelayTest;

TEST_F(RelayFraming, FramesSentByteByByteWithGarbageInBetween) {
    auto ana = connect();
    const std::string stream = "hello" + wire::encodeSubscribe("anabo", "ana") + "__J3K__ junk _J2P_" +
                               wire::encodeMessage("Tu|ana") + "__ENDSUB__" +
                               wire::encodeMessage("1slova#ana#A|B");
    for (char c : stream) ASSERT_TRUE(ana->sendRaw(std::string_view(&c, 1)));
    EXPECT_EQ(ana->receive(), "Tu|ana");
    EXPECT_EQ(ana->receive(), "1slova#ana#A|B");
}

TEST_F(RelayFraming, ManyFramesInOneWriteComeOutInOrder) {
    auto ana = join("anabo", "ana");
    auto bo = join("anabo", "bo");
    std::string burst;
    for (int i = 0; i < 500; ++i)
        burst += (i % 7 == 0 ? "~~" : "") + wire::encodeMessage("1m#ana#" + std::to_string(i));
    ASSERT_TRUE(ana->sendRaw(burst));
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(ana->receive(), "1m#ana#" + std::to_string(i));
        ASSERT_EQ(bo->receive(), "1m#ana#" + std::to_string(i));
    }
}

TEST_F(RelayFraming, BurstLongerThanOneWakeupsReadsIsReadToTheEnd) {
    // About 1 MiB that the relay takes without answering, then one question: the relay must go
    // on reading although nothing new arrives and nothing is written back meanwhile.
    auto ana = join("Tvorka", "ana");
    std::string burst;
    while (burst.size() < 1024 * 1024) burst += wire::encodeMessage("OV");
    burst += wire::encodeMessage("BR");
    ASSERT_TRUE(ana->sendRaw(burst));
    EXPECT_EQ(ana->receive(), "BR|1|32");
}

TEST_F(RelayFraming, OversizedFrameClosesOnlyThatConnection) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"complete frame over 64 KiB", wire::encodeMessage("1x#ana#" + std::string(70 * 1024, 'x'))},
        {"start marker and no end", "__J2P__" + std::string(80 * 1024, 'y')},
        {"subscribe over 64 KiB", "__SUB__" + std::string(70 * 1024, 'z')},
    };
    auto bo = join("anabo", "bo");
    long expectedDrops = 0;
    for (const auto& c : cases) {
        auto ana = join("anabo", "ana");
        ana->sendRaw(c.bytes);
        EXPECT_TRUE(ana->waitClosed()) << c.name;
        ++expectedDrops;
        EXPECT_EQ(bo->drain(), Messages{}) << c.name;  // nothing of it reached the room
    }
    EXPECT_EQ(relay_.counter("drop_frame_too_large"), expectedDrops);

    // A frame of exactly 64 KiB is still taken.
    auto ana = join("anabo", "ana");
    const std::size_t overhead = wire::kMessageStart.size() + wire::kMessageEnd.size();
    const std::string largest = "1x#ana#" + std::string(64 * 1024 - overhead - 7, 'q');
    ASSERT_EQ(wire::encodeMessage(largest).size(), 64u * 1024);
    ana->send(largest);
    EXPECT_EQ(bo->receive(), largest);
}

TEST_F(RelayFraming, RandomBytesNeverReachAnyoneOrStopTheRelay) {
    auto bo = join("anabo", "bo");
    std::mt19937 rng(7);
    const char alphabet[] = "_JK23PSUBEND|#ab";
    for (int round = 0; round < 8; ++round) {
        auto noisy = connect();
        std::string noise;
        for (int i = 0; i < 100000; ++i) noise += alphabet[rng() % (sizeof alphabet - 1)];
        // Close whatever frame the noise left open, then ask the lobby something: either the
        // answer comes or the relay dropped the connection for an oversized frame.
        noisy->sendRaw(noise + "__J3K____ENDSUB__" +
                       wire::encodeSubscribe("Tvorka", "n" + std::to_string(round)) +
                       wire::encodeMessage("BR"));
        std::optional<std::string> m;
        while ((m = noisy->receive()) && m->rfind("BR|", 0) != 0) {
        }
        EXPECT_TRUE(m || noisy->waitClosed(0ms)) << round;
    }
    auto ana = join("anabo", "ana");
    ana->send("Tu|ana");
    EXPECT_EQ(bo->receive(), "Tu|ana");
}

}  // namespace
}  // namespace relaytest
