#include <string_view>

#include "server/web/sqlite_store.hpp"

namespace web {

namespace {

const char* outcomeCode(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won:
            return "pb";
        case Outcome::Drawn:
            return "nr";
        case Outcome::Lost:
            return "iz";
    }
    return "iz";
}

}  // namespace

bool SqliteStore::addToBoards(Db& db, std::int64_t user, char kind, std::int64_t points,
                              const BoardKeys& keys, std::int64_t now) {
    // The four boards in one statement: on the writer, every statement run is time all others wait.
    auto& st = db.prepared(
        "INSERT INTO boards(kind, period, period_key, user_id, points, reached_at) VALUES "
        "(?1, 'd', ?2, ?5, ?6, ?7), (?1, 's', ?3, ?5, ?6, ?7), (?1, 'm', ?4, ?5, ?6, ?7), "
        "(?1, 'u', '', ?5, ?6, ?7) "
        "ON CONFLICT(kind, period, period_key, user_id) DO UPDATE SET points = points + excluded.points, "
        "reached_at = excluded.reached_at");
    return st.bind(1, std::string_view(&kind, 1))
        .bind(2, keys.day)
        .bind(3, keys.week)
        .bind(4, keys.month)
        .bind(5, user)
        .bind(6, points)
        .bind(7, now)
        .run();
}

bool SqliteStore::reported(const std::string& id, bool kept, bool counted) {
    // Caches look again only once the score is committed, so none keeps a board or a count
    // without it; and before it is answered.
    statisticsCache_.drop(id);
    if (kept && counted) ++boardsVersion_;
    return kept;
}

bool SqliteStore::reportStart(const std::string& id, char kind, std::int64_t now) {
    bool kept = commitWith([&](Db& db) {
        std::int64_t user = rowId(db, id);
        if (user == 0) return false;
        auto& count =
            db.prepared(kind == 's' ? "UPDATE users SET series_started = series_started + 1 WHERE id = ?1"
                                    : "UPDATE users SET matches_started = matches_started + 1 WHERE id = ?1");
        count.bind(1, user);
        auto& event =
            db.prepared("INSERT INTO game_events(user_id, kind, event, at) VALUES (?1, ?2, 'start', ?3)");
        if (!count.run()) return false;
        event.bind(1, user).bind(2, std::string_view(&kind, 1)).bind(3, now);
        return event.run();
    });
    return reported(id, kept, false);
}

bool SqliteStore::reportSeriesEnd(const std::string& id, std::int64_t points, bool counted,
                                  const BoardKeys& keys, std::int64_t now) {
    bool kept = commitWith([&](Db& db) {
        // An end whose start never arrived still counts as a played series.
        auto& count = db.prepared(
            "UPDATE users SET series_started = max(series_started, series_ended + 1), "
            "series_ended = series_ended + 1 WHERE player_id = ?1 RETURNING id");
        if (!count.bind(1, id).step()) return false;  // no such player
        std::int64_t user = count.integer(0);
        if (!count.run()) return false;
        auto& event = db.prepared(
            "INSERT INTO game_events(user_id, kind, event, points, counted, at) "
            "VALUES (?1, 's', 'end', ?2, ?3, ?4)");
        event.bind(1, user).bind(2, points).bind(3, std::int64_t{counted}).bind(4, now);
        if (!event.run()) return false;
        if (counted && !addToBoards(db, user, 's', points, keys, now)) return false;
        return true;
    });
    return reported(id, kept, counted);
}

bool SqliteStore::reportMatchEnd(const std::string& id, std::int64_t points, Outcome outcome, bool counted,
                                 std::int64_t xp, std::int64_t level, const BoardKeys& keys,
                                 std::int64_t now) {
    bool kept = commitWith([&](Db& db) {
        auto& count = db.prepared(
            "UPDATE users SET matches_started = max(matches_started, matches_ended + 1), "
            "matches_ended = matches_ended + 1, matches_won = matches_won + ?2, "
            "matches_drawn = matches_drawn + ?3, xp = ?4, level = ?5 WHERE player_id = ?1 RETURNING id");
        count.bind(1, id)
            .bind(2, std::int64_t{outcome == Outcome::Won})
            .bind(3, std::int64_t{outcome == Outcome::Drawn})
            .bind(4, xp)
            .bind(5, level);
        if (!count.step()) return false;  // no such player
        std::int64_t user = count.integer(0);
        if (!count.run()) return false;
        auto& event = db.prepared(
            "INSERT INTO game_events(user_id, kind, event, points, counted, outcome, at) "
            "VALUES (?1, 'm', 'end', ?2, ?3, ?4, ?5)");
        event.bind(1, user)
            .bind(2, points)
            .bind(3, std::int64_t{counted})
            .bind(4, outcomeCode(outcome))
            .bind(5, now);
        if (!event.run()) return false;
        if (counted && !addToBoards(db, user, 'm', points, keys, now)) return false;
        return true;
    });
    return reported(id, kept, counted);
}

std::optional<Statistics> SqliteStore::statistics(const std::string& id) {
    if (auto cached = statisticsCache_.find(id)) return cached;
    std::uint64_t ticket = statisticsCache_.ticket(id);
    auto db = reader();
    if (!db) return std::nullopt;
    auto& st = db->prepared(
        "SELECT series_started, series_started - series_ended, matches_started, matches_won, matches_drawn "
        "FROM users WHERE player_id = ?1");
    st.bind(1, id);
    if (!st.step()) return std::nullopt;
    Statistics found{st.integer(0), st.integer(1), st.integer(2), st.integer(3), st.integer(4)};
    statisticsCache_.store(id, ticket, found);
    return found;
}

std::optional<std::vector<Standing>> SqliteStore::standings(const BoardKey& key) {
    auto db = reader();
    if (!db) return std::nullopt;
    auto& st = db->prepared(
        "SELECT u.player_id, u.name, u.avatar, b.points FROM boards b JOIN users u ON u.id = b.user_id "
        "WHERE b.kind = ?1 AND b.period = ?2 AND b.period_key = ?3 "
        "ORDER BY b.points DESC, b.reached_at, b.user_id");
    st.bind(1, std::string_view(&key.kind, 1))
        .bind(2, std::string_view(&key.period, 1))
        .bind(3, key.periodKey);
    std::vector<Standing> rows;
    while (st.step()) rows.push_back({st.text(0), st.text(1), st.integer(2), st.integer(3)});
    if (st.failed()) return std::nullopt;
    return rows;
}

}  // namespace web
