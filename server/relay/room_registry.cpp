/*
 * Keeps the table of known rooms and decides who may join each. open() adds a room with both IDs
 * fixed in advance, while admit() adds a friend room on its first join and works out the other ID
 * from the name. Both stamp lastUsed, which expire() compares with keepEmpty_ to drop idle rooms.
 */
#include "server/relay/room_registry.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace relay {

std::string randomHex(std::size_t bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    std::array<unsigned char, 64> buffer{};
    // getrandom may return fewer bytes than asked for or be interrupted by a signal, so the loop
    // goes on until all are there.
    while (bytes > 0) {
        const std::size_t want = std::min(bytes, buffer.size());
        const ssize_t got = getrandom(buffer.data(), want, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            // Without the kernel's random source room names would be guessable again.
            std::perror("kviz-relay: getrandom");
            std::abort();
        }
        for (ssize_t i = 0; i < got; ++i) {
            out += kHex[buffer[static_cast<std::size_t>(i)] >> 4];
            out += kHex[buffer[static_cast<std::size_t>(i)] & 15];
        }
        bytes -= static_cast<std::size_t>(got);
    }
    return out;
}

RoomRegistry::RoomRegistry(Clock::duration keepEmpty) : keepEmpty_(keepEmpty) {}

std::string RoomRegistry::open(std::string_view first, std::string_view second, Clock::time_point now) {
    std::string name;
    // A name is "#" and 32 hex digits; a repeat is drawn again, since rooms_[name] would otherwise
    // overwrite a live room.
    do {
        name.clear();
        name.push_back('#');
        name.append(randomHex(16));
    } while (rooms_.count(name) > 0);
    Room& room = rooms_[name];
    room.first = first;
    room.second = second;
    room.lastUsed = now;
    return name;
}

bool RoomRegistry::admit(std::string_view name, std::string_view id, Clock::time_point now) {
    auto it = rooms_.find(std::string(name));
    if (it == rooms_.end()) {
        if (name.find('#') != std::string_view::npos || !friendRoomAdmits(name, id)) return false;
        Room room;
        room.first = id;
        room.firstJoined = true;
        room.lastUsed = now;
        const bool begins = name.substr(0, id.size()) == id;
        const bool ends = name.substr(name.size() - id.size()) == id;
        // In "annbob", the first ID "bob" leaves "ann". In "abcab", the first ID "ab" leaves both
        // "cab" and "abc", and the second is kept as the other reading.
        if (begins) room.second = name.substr(id.size());
        if (ends) (begins ? room.secondOtherReading : room.second) = name.substr(0, name.size() - id.size());
        // Equal readings, as for "a" in "aa", leave nothing to decide later.
        if (room.secondOtherReading == room.second) room.secondOtherReading.clear();
        rooms_.emplace(std::string(name), std::move(room));
        return true;
    }
    Room& r = it->second;
    if (id == r.first) {
        r.firstJoined = true;
    } else if (id == r.second) {
        r.secondJoined = true;
        r.secondOtherReading.clear();
    } else if (!r.secondJoined && !r.secondOtherReading.empty() && id == r.secondOtherReading) {
        r.second = std::move(r.secondOtherReading);
        r.secondOtherReading.clear();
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

// The length check must come first: with a longer ID, room.size() - id.size() would wrap around
// and substr would throw.
bool friendRoomAdmits(std::string_view room, std::string_view id) {
    // The other player's ID is never empty, so the name is longer than either ID.
    if (id.empty() || id.size() >= room.size()) return false;
    return room.substr(0, id.size()) == id || room.substr(room.size() - id.size()) == id;
}

}  // namespace relay
