/*
 * Answers leaderboard reads from shared snapshots that are not changed once published, so readers
 * use them without a lock. get() looks up the board's entry under mutex_, then checks and rebuilds
 * outside it, so a slow store query does not hold up other boards. The entry's building mutex lets
 * one request at a time rebuild a board; mutex_ may be taken while holding it, not the other way
 * round.
 */
#include "server/web/leaderboard_cache.hpp"

#include <algorithm>

namespace web {

namespace {

std::string cacheKey(const BoardKey& key) {
    std::string k;
    k += key.kind;
    k += key.period;
    k += key.periodKey;
    return k;
}

}  // namespace

// The version covers all boards, so a score on one also makes the others due once they reach
// maxAge_.
bool LeaderboardCache::fresh(const BoardSnapshot& snapshot) const {
    if (snapshot.version == store_.boardsVersion()) return true;
    return std::chrono::steady_clock::now() - snapshot.builtAt < maxAge_;
}

std::shared_ptr<const BoardSnapshot> LeaderboardCache::build(const BoardKey& key) {
    // The version is read first: a score written meanwhile makes the snapshot stale, never lost.
    std::uint64_t version = store_.boardsVersion();
    auto rows = store_.standings(key);
    if (!rows) return nullptr;
    auto snapshot = std::make_shared<BoardSnapshot>();
    snapshot->rows = std::move(*rows);
    snapshot->version = version;
    snapshot->builtAt = std::chrono::steady_clock::now();
    snapshot->placeOf.reserve(snapshot->rows.size());
    for (std::size_t i = 0; i < snapshot->rows.size(); ++i)
        snapshot->placeOf.emplace(snapshot->rows[i].id, i);
    // 250 rows list 100, and an empty board gives an empty text. A row reads like "#7|Ana|120|3":
    // id, name, points, avatar.
    snapshot->topCount = std::min(kTopRows, snapshot->rows.size());
    for (std::size_t i = 0; i < snapshot->topCount; ++i) {
        const Standing& s = snapshot->rows[i];
        snapshot->topText += '#';
        snapshot->topText += s.id;
        snapshot->topText += '|';
        snapshot->topText += s.name;
        snapshot->topText += '|';
        snapshot->topText += std::to_string(s.points);
        snapshot->topText += '|';
        snapshot->topText += std::to_string(s.avatar);
    }
    return snapshot;
}

void LeaderboardCache::publish(Entry& entry, std::shared_ptr<const BoardSnapshot> snapshot) {
    std::lock_guard lock(mutex_);
    entry.snapshot = std::move(snapshot);
}

// Call with mutex_ held. Up to 32 boards stay however idle. Erasing is harmless to a request still
// using an entry, as it holds its own shared_ptr.
void LeaderboardCache::evictIdle(std::chrono::steady_clock::time_point now) {
    if (entries_.size() <= 32) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (now - it->second->lastUsed > std::chrono::minutes(2))
            it = entries_.erase(it);
        else
            ++it;
    }
}

std::shared_ptr<const BoardSnapshot> LeaderboardCache::get(const BoardKey& key) {
    std::shared_ptr<Entry> entry;
    std::shared_ptr<const BoardSnapshot> snapshot;
    {
        std::lock_guard lock(mutex_);
        auto now = std::chrono::steady_clock::now();
        evictIdle(now);
        auto& slot = entries_[cacheKey(key)];
        if (!slot) slot = std::make_shared<Entry>();
        slot->lastUsed = now;
        entry = slot;
        snapshot = entry->snapshot;
    }
    if (snapshot && fresh(*snapshot)) return snapshot;
    if (snapshot) {
        std::unique_lock building(entry->building, std::try_to_lock);
        if (!building.owns_lock()) return snapshot;
        auto rebuilt = build(key);
        if (!rebuilt) return snapshot;
        publish(*entry, rebuilt);
        return rebuilt;
    }
    // With no snapshot to offer, requests wait here; the holder may have published one meanwhile,
    // so it is read again before building.
    std::lock_guard building(entry->building);
    {
        std::lock_guard lock(mutex_);
        snapshot = entry->snapshot;
    }
    if (snapshot && fresh(*snapshot)) return snapshot;
    auto rebuilt = build(key);
    if (!rebuilt) return snapshot;
    publish(*entry, rebuilt);
    return rebuilt;
}

}  // namespace web
