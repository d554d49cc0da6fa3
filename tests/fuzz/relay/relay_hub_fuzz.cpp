// Several made-up connections send arbitrary byte streams through the frame parser into the
// relay's routing. Nothing may crash, and everything delivered must be one well-formed frame.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wire/frame_parser.hpp"
#include "platform/wire/frames.hpp"
#include "server/relay/hub.hpp"

namespace {

// Stands in for a connection: it keeps its own parser, so half a frame from one peer never mixes
// with another's bytes.
class FakePeer : public relay::Peer {
public:
    void deliver(std::string_view frame) override {
        if (frame.substr(0, wire::kMessageStart.size()) != wire::kMessageStart) std::abort();
        const auto body = frame.substr(wire::kMessageStart.size());
        // The first end marker must also close the frame, so two frames delivered in one call
        // abort.
        if (body.find(wire::kMessageEnd) != body.size() - wire::kMessageEnd.size()) std::abort();
        ++delivered;
    }
    wire::FrameParser parser;
    std::size_t delivered = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    relay::Counters counters;
    relay::HubConfig config;
    // Short against the 700 ms ticks: two ticks (1.4 s) pass the first time and three (2.1 s) pass
    // the second.
    config.repairBlock = std::chrono::seconds(1);
    config.roomKeep = std::chrono::seconds(2);
    relay::Hub hub(config, counters);
    std::vector<std::unique_ptr<FakePeer>> peers;
    for (int i = 0; i < 4; ++i) peers.push_back(std::make_unique<FakePeer>());

    // Time moves only with the input's tick steps, so the same bytes replay the same run.
    auto now = relay::Hub::Clock::time_point{};
    std::size_t at = 0;
    // Each step: one control byte (which peer, how many bytes, maybe a tick or a reconnect).
    while (at < size) {
        const std::uint8_t control = data[at++];
        FakePeer& peer = *peers[control & 3];
        // The same object goes on as a new connection, so its parser must drop the unfinished
        // frame of the old one.
        if ((control & 0xF0) == 0xF0) {
            hub.disconnect(peer);
            peer.parser.reset();
            continue;
        }
        if ((control & 0xF0) == 0xE0) {
            now += std::chrono::milliseconds(700);
            hub.tick(now);
            continue;
        }
        // Control 0x2D (45) picks peer 45 & 3 = 1 and length 1 + (45 >> 2) = 12. The length is cut
        // to what remains, which is 0 when the control byte came last.
        const std::size_t length = std::min<std::size_t>(1 + (control >> 2), size - at);
        if (!peer.parser.feed(std::string_view(reinterpret_cast<const char*>(data + at), length))) {
            hub.disconnect(peer);
            peer.parser.reset();
        }
        at += length;
        while (auto frame = peer.parser.next()) {
            if (frame->kind == wire::FrameKind::Subscribe) {
                hub.subscribe(peer, frame->body, now);
            } else {
                hub.message(peer, frame->body, now);
            }
        }
    }
    // The peers are declared after the hub and destroyed before it, so the hub has to let go of
    // them first.
    for (auto& p : peers) hub.disconnect(*p);
    return 0;
}
