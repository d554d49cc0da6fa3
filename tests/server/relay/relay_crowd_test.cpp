// A crowd of lobby senders against one player, on the real relay: each sender keeps to its own
// publish limit, together they would bury the player; the player, reading as the game does, still
// gets an invitation sent after the flood with little to read before it, and keeps its connection.

#include <sys/socket.h>

#include <thread>

#include "platform/wire/frame_parser.hpp"
#include "server/relay/limits.hpp"
#include "server/relay/receiver_share.hpp"
#include "tests/server/relay/relay_fixture.hpp"

namespace relaytest {
namespace {

using RelayCrowd = RelayTest;

TEST_F(RelayCrowd, AnInvitationAfterAFloodArrivesAndThePlayerIsNotCut) {
    auto ana = join("Tvorka", "ana");
    std::vector<std::unique_ptr<RelayClient>> crowd;
    for (int i = 0; i < 50; ++i) {
        const std::string from = "127.0.0." + std::to_string(10 + i);
        crowd.push_back(std::make_unique<RelayClient>(relay_.port(), from.c_str()));
        ASSERT_TRUE(crowd.back()->connected()) << from;
        crowd.back()->subscribe("Tvorka", "c" + std::to_string(i));
    }
    auto bo = std::make_unique<RelayClient>(relay_.port(), "127.0.0.2");
    bo->subscribe("Tvorka", "bo");
    ASSERT_TRUE(waitLobbyCount(*bo, 52));

    // 3 s at 10 messages of 390 bytes a second from each, while ana reads nothing (a scene that
    // polls its lobby once a second reads little more).
    const auto floodStart = std::chrono::steady_clock::now();
    for (int step = 0; step < 30; ++step) {
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            std::string text = "GmZ|c" + std::to_string(i) + "|ana|";
            text += std::string(390 - text.size() - 2, 'n') + "|1";
            crowd[i]->send(text);
        }
        std::this_thread::sleep_for(100ms);
    }
    bo->send("GmZ|bo|ana|Bo|2");
    const auto sent = std::chrono::steady_clock::now();

    // Read as the hub does: one 2 kB piece every 50 ms.
    wire::ParserLimits limits;
    limits.subscribeFrames = false;
    wire::FrameParser parser(limits);
    std::size_t bytesBefore = 0;
    bool arrived = false;
    while (!arrived && std::chrono::steady_clock::now() - sent < 10s) {
        char piece[2048];
        const ssize_t n = ::recv(ana->fd(), piece, sizeof piece, MSG_DONTWAIT);
        if (n == 0) break;
        if (n > 0) {
            parser.feed(std::string_view(piece, static_cast<std::size_t>(n)));
            while (auto frame = parser.next()) {
                if (frame->body == "GmZ|bo|ana|Bo|2") arrived = true;
                if (!arrived) bytesBefore += frame->body.size();
            }
        }
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(arrived);
    // What came first is what the player had to read through: the player's budget for the flood's
    // length, some kilobytes, where the crowd sent 600 kB.
    const auto whole = relay::ReceiverShare::withSlack(relay::Limits{}.lobbyAddressedIn);
    const double seconds = std::chrono::duration<double>(sent - floodStart).count();
    EXPECT_LE(static_cast<double>(bytesBefore), whole.perSecond * seconds + whole.burst);
    EXPECT_GT(relay_.counter("drop_receiver_limit"), 1000);

    // Still on the lobby through the same connection.
    for (auto& c : crowd) c.reset();
    EXPECT_TRUE(waitLobbyCount(*ana, 2));
}

}  // namespace
}  // namespace relaytest
