#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/web/store.hpp"

namespace web {

// Players' statistics as last read, so a statistics read costs a lookup instead of a database
// read. A write that changes a player's counters drops the player's entry once it is committed,
// before it is answered. A read that began before such a drop never stores what it read (each
// shard counts its drops), so no entry is ever older than an acknowledged write.
class StatisticsCache {
public:
    static constexpr std::size_t kMaxEntries = 200000;  // about 20 MB

    // The shard's drop count, to be taken before reading the database.
    std::uint64_t ticket(std::string_view id);
    std::optional<Statistics> find(std::string_view id);
    // Keeps what was read, unless the shard dropped something since `ticket`.
    void store(std::string_view id, std::uint64_t ticket, const Statistics& statistics);
    void drop(std::string_view id);

private:
    static constexpr std::size_t kShards = 64;
    struct Shard {
        std::mutex mutex;
        std::uint64_t drops = 0;
        std::unordered_map<std::string, Statistics> entries;
    };
    Shard& shardOf(std::string_view id);

    std::array<Shard, kShards> shards_;
};

}  // namespace web
