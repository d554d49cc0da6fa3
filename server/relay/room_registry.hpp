#pragma once
// Who may join which room. Rooms the relay made for a pairing admit only the two paired IDs; their
// names are "#" and 128 random bits, so nobody can guess the next pair's room. Any other room is a
// friend room, named by the inviter's ID followed by the invitee's: the first ID to join must be
// one the name begins or ends with, and after it only the rest of the name may join. Made room
// names hold a "#", which no Player ID may hold, so they never collide with a friend room, and an
// unknown name with a "#" is refused.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace relay {

class RoomRegistry {
public:
    using Clock = std::chrono::steady_clock;

    // keepEmpty: how long a room that nobody is in stays remembered (reconnects).
    explicit RoomRegistry(Clock::duration keepEmpty);

    // A fresh room for two paired IDs.
    std::string open(std::string_view first, std::string_view second, Clock::time_point now);

    // Whether `id` may subscribe to `room`; an ID that joins is remembered.
    bool admit(std::string_view room, std::string_view id, Clock::time_point now);

    // Both paired IDs have joined the made room at some point.
    bool bothJoined(std::string_view room) const;

    // Forgets rooms that have been unused for longer than keepEmpty.
    template <class InUse>
    void expire(Clock::time_point now, InUse&& inUse) {
        for (auto it = rooms_.begin(); it != rooms_.end();) {
            if (inUse(std::string_view(it->first))) {
                it->second.lastUsed = now;
                ++it;
            } else if (now - it->second.lastUsed > keepEmpty_) {
                it = rooms_.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::size_t size() const { return rooms_.size(); }

private:
    struct Room {
        std::string first, second;
        // A friend room whose name both begins and ends with its first ID leaves two readings of
        // the other ID until it joins.
        std::string secondOtherReading;
        bool firstJoined = false, secondJoined = false;
        Clock::time_point lastUsed;
    };

    Clock::duration keepEmpty_;
    std::unordered_map<std::string, Room> rooms_;
};

// True when a friend room of this name may take the ID as its first member.
bool friendRoomAdmits(std::string_view room, std::string_view id);

// `bytes` random bytes from the kernel, as lower-case hex.
std::string randomHex(std::size_t bytes);

}  // namespace relay
