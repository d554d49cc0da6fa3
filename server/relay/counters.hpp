#pragma once
// What the relay has done since it started; dumped on SIGUSR1 and at exit.

#include <array>
#include <cstdint>
#include <string>

namespace relay {

enum class Drop {
    NotSubscribed,    // a message before any accepted subscribe
    SenderMismatch,   // the claimed sender is not the connection's subscribed ID
    RelayOnlyKind,    // a client sent a kind only the relay may send
    BadSubscribe,     // empty channel or ID, or an ID holding a field separator
    TooLong,          // a subscribe whose channel or ID is longer than the limit
    RoomRefused,      // the ID may not join that room
    IdTaken,          // the ID is live in that room on another connection
    BadRequest,       // a relay request the relay cannot read (a search ticket without numbers...)
    OnlineListLimit,  // an online-list request within a second of the last, or with output unread
    PublishLimit,     // more than the connection may publish on the lobby or matchmaking channel
    SubscribeLimit,   // subscribes faster than the limit
    ReceiverLimit,    // a lobby receiver's budget, or its sender's share of it, was spent
    Replaced,         // connection closed: a reconnect took its ID in a room after it went silent
    FrameTooLarge,    // connection closed
    InputOverflow,    // connection closed
    SlowConsumer,     // connection closed: unsent output over the per-connection limit
    DrainTimeout,     // connection closed: unsent output did not drain in time
    OutputBudget,     // connection closed: the process's output budget was spent, this one held most
    Count
};

const char* dropName(Drop drop);

struct Counters {
    std::uint64_t connectionsOpen = 0;
    std::uint64_t connectionsAccepted = 0;
    std::uint64_t framesIn = 0;
    std::uint64_t framesOut = 0;
    std::uint64_t pairings = 0;
    std::uint64_t unsentBytes = 0;  // output of all connections not yet taken by the kernel
    std::uint64_t unsentPeak = 0;
    std::uint64_t draining = 0;  // connections whose output waits for the socket to take it
    std::array<std::uint64_t, static_cast<std::size_t>(Drop::Count)> drops{};

    void drop(Drop d) { ++drops[static_cast<std::size_t>(d)]; }
    std::uint64_t dropped(Drop d) const { return drops[static_cast<std::size_t>(d)]; }

    // One line: "connections=2 accepted=5 frames_in=... drop_sender_mismatch=1 ..."
    std::string summary() const;
};

}  // namespace relay
