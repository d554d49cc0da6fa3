#pragma once
// What the relay has done since it started; dumped on SIGUSR1 and at exit.

#include <array>
#include <cstdint>
#include <string>

namespace relay {

enum class Drop {
    NotSubscribed,   // a message before any accepted subscribe
    SenderMismatch,  // the claimed sender is not the connection's subscribed ID
    RelayOnlyKind,   // a client sent a kind only the relay may send
    BadSubscribe,    // empty channel or ID, or an ID holding a field separator
    RoomRefused,     // the ID may not join that room
    BadRequest,      // a relay request the relay cannot read (a search ticket without numbers...)
    FrameTooLarge,   // connection closed
    InputOverflow,   // connection closed
    SlowConsumer,    // connection closed
    Count
};

const char* dropName(Drop drop);

struct Counters {
    std::uint64_t connectionsOpen = 0;
    std::uint64_t connectionsAccepted = 0;
    std::uint64_t framesIn = 0;
    std::uint64_t framesOut = 0;
    std::uint64_t pairings = 0;
    std::array<std::uint64_t, static_cast<std::size_t>(Drop::Count)> drops{};

    void drop(Drop d) { ++drops[static_cast<std::size_t>(d)]; }
    std::uint64_t dropped(Drop d) const { return drops[static_cast<std::size_t>(d)]; }

    // One line: "connections=2 accepted=5 frames_in=... drop_sender_mismatch=1 ..."
    std::string summary() const;
};

}  // namespace relay
