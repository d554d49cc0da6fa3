#pragma once
// Random-opponent search on the matchmaking channel. Each searching ID holds one ticket (level
// and level range); a new "MO" replaces the ticket's values and keeps its place in the queue, so
// a long search is not pushed back by its own widening. Two tickets pair when each level lies
// within the other's range, oldest first. Two IDs paired in the last block period whose pairing
// did not bring both into the room are not paired again then: clients silently refuse blocked
// and guest opponents, and would otherwise be offered each other over and over.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/relay/peer.hpp"
#include "server/relay/room_registry.hpp"

namespace relay {

struct Pairing {
    Peer* first;  // the older ticket: player 1
    Peer* second;
    std::string firstId, secondId;
    std::string room;
};

class Matchmaker {
public:
    using Clock = std::chrono::steady_clock;

    Matchmaker(RoomRegistry& rooms, Clock::duration repairBlock);

    // A search ticket from `peer` for its own ID; a pairing when one was made.
    std::optional<Pairing> offer(Peer& peer, long level, long range, Clock::time_point now);

    // "Od" or "IZ": the ID stops searching.
    void withdraw(std::string_view id);

    // The connection left the matchmaking channel or closed.
    void leave(const Peer& peer);

    void expire(Clock::time_point now);

    std::size_t tickets() const { return tickets_.size(); }

private:
    struct Ticket {
        std::string id;
        long level;
        long range;
        Peer* peer;
    };

    static bool suits(const Ticket& a, const Ticket& b);
    bool blocked(const std::string& a, const std::string& b, Clock::time_point now) const;
    static std::string pairKey(std::string_view a, std::string_view b);

    RoomRegistry& rooms_;
    Clock::duration repairBlock_;
    std::vector<Ticket> tickets_;  // oldest first

    struct RecentPairing {
        Clock::time_point at;
        std::string room;
    };
    std::unordered_map<std::string, RecentPairing> recent_;
};

}  // namespace relay
