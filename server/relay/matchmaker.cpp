/*
 * Keeps a queue of search tickets and, on each offer, looks for the oldest other ticket that suits
 * it. A match opens a room, removes both tickets and is remembered in recent_, which blocked()
 * consults on later offers until expire() clears it.
 */
#include "server/relay/matchmaker.hpp"

#include <algorithm>
#include <cstdlib>

namespace relay {

Matchmaker::Matchmaker(RoomRegistry& rooms, Clock::duration repairBlock)
    : rooms_(rooms), repairBlock_(repairBlock) {}

bool Matchmaker::suits(const Ticket& a, const Ticket& b) {
    const long gap = std::labs(a.level - b.level);
    // Levels 40 and 47 with ranges 10 and 5 do not pair: the gap of 7 fits the first range but not
    // the second.
    return gap <= a.range && gap <= b.range;
}

std::string Matchmaker::pairKey(std::string_view a, std::string_view b) {
    // Sorting gives a pair one key in either order: "bob" and "ann" become "ann|bob".
    if (b < a) std::swap(a, b);
    std::string key(a);
    key += '|';  // IDs never hold "|"
    key += b;
    return key;
}

bool Matchmaker::blocked(const std::string& a, const std::string& b, Clock::time_point now) const {
    auto it = recent_.find(pairKey(a, b));
    if (it == recent_.end()) return false;
    return now - it->second.at < repairBlock_ && !rooms_.bothJoined(it->second.room);
}

std::optional<Pairing> Matchmaker::offer(Peer& peer, long level, long range, Clock::time_point now) {
    auto mine =
        std::find_if(tickets_.begin(), tickets_.end(), [&](const Ticket& t) { return t.id == peer.id; });
    if (mine == tickets_.end()) {
        tickets_.push_back(Ticket{peer.id, level, range, &peer});
        // Taken after push_back, which may move the tickets and invalidate iterators.
        mine = tickets_.end() - 1;
    } else {
        mine->level = level;
        mine->range = range;
        mine->peer = &peer;
    }

    for (auto other = tickets_.begin(); other != tickets_.end(); ++other) {
        if (other == mine || !suits(*mine, *other) || blocked(mine->id, other->id, now)) continue;
        const bool mineOlder = mine < other;
        // These refer into tickets_, so the pairing and the record copy what they need before the
        // erases.
        const Ticket& a = mineOlder ? *mine : *other;
        const Ticket& b = mineOlder ? *other : *mine;
        Pairing p{a.peer, b.peer, a.id, b.id, rooms_.open(a.id, b.id, now)};
        recent_[pairKey(a.id, b.id)] = RecentPairing{now, p.room};
        // Erase the later one first so the earlier iterator stays valid.
        auto first = std::min(mine, other), last = std::max(mine, other);
        tickets_.erase(last);
        tickets_.erase(first);
        return p;
    }
    return std::nullopt;
}

void Matchmaker::withdraw(std::string_view id) {
    std::erase_if(tickets_, [&](const Ticket& t) { return t.id == id; });
}

void Matchmaker::leave(const Peer& peer) {
    // Matches by connection, not ID, so a ticket since taken over by a newer connection stays.
    std::erase_if(tickets_, [&](const Ticket& t) { return t.peer == &peer; });
}

void Matchmaker::expire(Clock::time_point now) {
    std::erase_if(recent_, [&](const auto& entry) { return now - entry.second.at >= repairBlock_; });
}

}  // namespace relay
