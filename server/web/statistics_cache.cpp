/*
 * Serves player statistics from 64 maps, each under its own mutex, so IDs in different shards do
 * not wait for each other; a store that finds 200000 / 64 = 3125 entries in its shard empties it
 * first.
 */
#include "server/web/statistics_cache.hpp"

#include <functional>

namespace web {

StatisticsCache::Shard& StatisticsCache::shardOf(std::string_view id) {
    return shards_[std::hash<std::string_view>{}(id) % kShards];
}

std::uint64_t StatisticsCache::ticket(std::string_view id) {
    Shard& s = shardOf(id);
    std::lock_guard lock(s.mutex);
    return s.drops;
}

std::optional<Statistics> StatisticsCache::find(std::string_view id) {
    Shard& s = shardOf(id);
    std::lock_guard lock(s.mutex);
    auto it = s.entries.find(std::string(id));
    if (it == s.entries.end()) return std::nullopt;
    return it->second;
}

void StatisticsCache::store(std::string_view id, std::uint64_t ticket, const Statistics& statistics) {
    Shard& s = shardOf(id);
    std::lock_guard lock(s.mutex);
    // With ticket 4, one drop in between makes the count 5 and the read is discarded. A drop of
    // another player in the same shard does this too, at the cost of a later miss.
    if (s.drops != ticket) return;
    // A full shard starts over rather than grow without bound.
    if (s.entries.size() >= kMaxEntries / kShards) s.entries.clear();
    s.entries.insert_or_assign(std::string(id), statistics);
}

void StatisticsCache::drop(std::string_view id) {
    Shard& s = shardOf(id);
    std::lock_guard lock(s.mutex);
    s.entries.erase(std::string(id));
    ++s.drops;
}

}  // namespace web
