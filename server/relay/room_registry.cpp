#include "server/relay/room_registry.hpp"

namespace relay {

RoomRegistry::RoomRegistry(std::string namePrefix, Clock::duration keepEmpty)
    : prefix_(std::move(namePrefix)), keepEmpty_(keepEmpty) {}

std::string RoomRegistry::open(std::string_view first, std::string_view second, Clock::time_point now) {
    std::string name = prefix_ + std::to_string(nextNumber_++);
    rooms_[name] = Room{std::string(first), std::string(second), false, false, now};
    return name;
}

bool RoomRegistry::admit(std::string_view room, std::string_view id, Clock::time_point now) {
    auto it = rooms_.find(std::string(room));
    if (it == rooms_.end()) {
        if (room.find('#') != std::string_view::npos) return false;
        return friendRoomAdmits(room, id);
    }
    Room& r = it->second;
    if (id == r.first) {
        r.firstJoined = true;
    } else if (id == r.second) {
        r.secondJoined = true;
    } else {
        return false;
    }
    r.lastUsed = now;
    return true;
}

bool RoomRegistry::bothJoined(std::string_view room) const {
    auto it = rooms_.find(std::string(room));
    return it != rooms_.end() && it->second.firstJoined && it->second.secondJoined;
}

bool friendRoomAdmits(std::string_view room, std::string_view id) {
    // The other player's ID is never empty, so the name is longer than either ID.
    if (id.empty() || id.size() >= room.size()) return false;
    return room.substr(0, id.size()) == id || room.substr(room.size() - id.size()) == id;
}

}  // namespace relay
