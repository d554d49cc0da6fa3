#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/web/store.hpp"

namespace web {

// One board as read at one moment, with each player's place ready for lookup.
struct BoardSnapshot {
    std::vector<Standing> rows;
    std::unordered_map<std::string, std::size_t> placeOf;  // Player ID -> index in rows
    std::string topText;                                   // the first rows as the reply lists them
    std::size_t topCount = 0;
    std::uint64_t version = 0;
    std::chrono::steady_clock::time_point builtAt;
};

// Keeps each board in memory, so a leaderboard read costs a lookup instead of counting every
// player above the reader. A board is read again once a score changed it and the snapshot is
// older than `maxAge`; while one request reads it again the others get the previous snapshot.
class LeaderboardCache {
public:
    static constexpr std::size_t kTopRows = 100;

    LeaderboardCache(Store& store, std::chrono::milliseconds maxAge) : store_(store), maxAge_(maxAge) {}

    // nullptr when the store failed and no earlier snapshot exists.
    std::shared_ptr<const BoardSnapshot> get(const BoardKey& key);

private:
    struct Entry {
        std::mutex building;
        std::shared_ptr<const BoardSnapshot> snapshot;  // guarded by LeaderboardCache::mutex_
        std::chrono::steady_clock::time_point lastUsed;
    };

    std::shared_ptr<const BoardSnapshot> build(const BoardKey& key);
    bool fresh(const BoardSnapshot& snapshot) const;
    void publish(Entry& entry, std::shared_ptr<const BoardSnapshot> snapshot);
    void evictIdle(std::chrono::steady_clock::time_point now);

    Store& store_;
    std::chrono::milliseconds maxAge_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<Entry>> entries_;
};

}  // namespace web
