#pragma once
// Who may join which room. Rooms the relay made for a pairing admit only the two paired IDs; any
// other room is a friend room, named by the inviter's ID followed by the invitee's, and admits an
// ID the name begins or ends with. Made room names hold a "#", which no Player ID may hold, so
// they can never collide with a friend room, and an unknown name with a "#" is refused.

#include <chrono>
#include <string>
#include <string_view>
#include <unordered_map>

namespace relay {

class RoomRegistry {
public:
    using Clock = std::chrono::steady_clock;

    // keepEmpty: how long a made room that nobody is in stays joinable (reconnects).
    RoomRegistry(std::string namePrefix, Clock::duration keepEmpty);

    // A fresh room for two paired IDs.
    std::string open(std::string_view first, std::string_view second, Clock::time_point now);

    // Whether `id` may subscribe to `room`; a paired ID that joins is remembered.
    bool admit(std::string_view room, std::string_view id, Clock::time_point now);

    // Both paired IDs have joined the made room at some point.
    bool bothJoined(std::string_view room) const;

    // Forgets made rooms that have been unused for longer than keepEmpty.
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
        bool firstJoined = false, secondJoined = false;
        Clock::time_point lastUsed;
    };

    std::string prefix_;
    Clock::duration keepEmpty_;
    std::uint64_t nextNumber_ = 1;
    std::unordered_map<std::string, Room> rooms_;
};

// True when a friend room of this name admits the ID.
bool friendRoomAdmits(std::string_view room, std::string_view id);

}  // namespace relay
