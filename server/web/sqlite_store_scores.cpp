/*
 * Records game starts and ends in users and game_events, and reads back a player's statistics and
 * the ranked boards. An end report is one UPDATE built from counter assignments plus, when it
 * counts, the board assignments; the same job then inserts the event, so both are kept or undone
 * together. Reports go through commitWith and then reported, which refreshes the caches only after
 * the commit has been decided. Reads use a pooled connection instead: statistics tries its cache
 * first, while standings queries the boards on each call.
 */
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "server/web/sqlite_schema.hpp"
#include "server/web/sqlite_store.hpp"

namespace web {

namespace {

using sql::boardColumn;

const char* outcomeCode(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won:
            return "pb";
        case Outcome::Drawn:
            return "nr";
        case Outcome::Lost:
            return "iz";
    }
    // A value that matches no case is stored like a loss.
    return "iz";
}

// What a counted report adds to its player's boards: ?10 to ?12 are the day, week and month
// keys, ?13 the points and ?14 the time. A period the player last scored in before starts over.
std::string boardUpdates(char kind) {
    std::string set;
    const char* periods = "dsm";
    // The index ties each period to its parameter: 'd' to ?10, 's' to ?11, 'm' to ?12, the order
    // bindBoards relies on.
    for (int i = 0; i < 3; ++i) {
        std::string key = boardColumn(kind, periods[i], "key"),
                    points = boardColumn(kind, periods[i], "points");
        std::string param = "?" + std::to_string(10 + i);
        // The CASE sees the row as it was before the UPDATE, so setting the key in the same
        // statement does not disturb it. With 50 stored points and 30 new ones, an equal key gives
        // 80 and a different or NULL key gives 30.
        set += ", " + points + " = CASE WHEN " + key + " = " + param + " THEN " + points +
               " + ?13 ELSE ?13 END, " + key + " = " + param + ", " + boardColumn(kind, periods[i], "at") +
               " = ?14";
    }
    // The total has no key column, so it never starts over.
    std::string total = boardColumn(kind, 'u', "points");
    return set + ", " + total + " = " + total + " + ?13, " + boardColumn(kind, 'u', "at") + " = ?14";
}

// An end report's statement: its counters, and the boards when the report counts.
std::string endReportSql(const char* counters, char kind, bool counted) {
    // The counters come first because the board text opens with a comma. RETURNING shows whether
    // the player exists and gives the row id for the event.
    return std::string("UPDATE users SET ") + counters + (counted ? boardUpdates(kind) : "") +
           " WHERE player_id = ?1 RETURNING id";
}

// Built once, so each keeps its prepared form on the writer.
const std::string& seriesEndSql(bool counted) {
    // Raises started only when this end has no open start: 4 started and 4 ended become 5 and 5,
    // while 5 started and 4 ended stay at 5 started and become 5 ended.
    static const char* counters =
        "series_started = max(series_started, series_ended + 1), "
        "series_ended = series_ended + 1";
    // Db keys its statements by the text's address, not its contents, so these strings must live
    // on unchanged; a temporary string would not find its prepared statement again.
    static const std::string plain = endReportSql(counters, 's', false),
                             withBoards = endReportSql(counters, 's', true);
    return counted ? withBoards : plain;
}

const std::string& matchEndSql(bool counted) {
    // Won and drawn grow by the bound 0 or 1, but xp and level are overwritten, so the caller
    // passes the new totals rather than gains.
    static const char* counters =
        "matches_started = max(matches_started, matches_ended + 1), matches_ended = matches_ended + 1, "
        "matches_won = matches_won + ?2, matches_drawn = matches_drawn + ?3, xp = ?4, level = ?5";
    static const std::string plain = endReportSql(counters, 'm', false),
                             withBoards = endReportSql(counters, 'm', true);
    return counted ? withBoards : plain;
}

// A board's players, best first, ties to whoever reached the score first; ?1 is the period's key.
const std::string& standingsSql(char kind, char period) {
    // All eight texts are built on the first call and never changed, so their addresses can serve
    // as statement keys from several threads.
    static const auto texts = [] {
        std::map<std::pair<char, char>, std::string> all;
        for (char k : {'s', 'm'})
            for (char p : {'d', 's', 'm', 'u'}) {
                std::string points = boardColumn(k, p, "points"), at = boardColumn(k, p, "at");
                std::string where = points + " > 0";
                // The total board has no ?1, which is why standings skips the bind for 'u'.
                if (p != 'u') where += " AND " + boardColumn(k, p, "key") + " = ?1";
                all[{k, p}] = "SELECT player_id, name, avatar, " + points + " FROM users WHERE " + where +
                              " ORDER BY " + points + " DESC, " + at + ", id";
            }
        return all;
    }();
    // Throws on an unknown pair; standings checks kind and period beforehand.
    return texts.at({kind, period});
}

// Only for texts built with the boards: the plain ones have no parameters this high.
void bindBoards(sql::Statement& st, std::int64_t points, const BoardKeys& keys, std::int64_t now) {
    st.bind(10, keys.day).bind(11, keys.week).bind(12, keys.month).bind(13, points).bind(14, now);
}

}  // namespace

bool SqliteStore::reported(const std::string& id, bool kept, bool counted) {
    // Caches look again only once the score is committed, so none keeps a board or a count
    // without it; and before it is answered.
    statisticsCache_.drop(id);
    // Starts, uncounted ends and refused reports leave the boards as they were, so the version
    // stays too.
    if (kept && counted) ++boardsVersion_;
    return kept;
}

bool SqliteStore::reportStart(const std::string& id, char kind, std::int64_t now) {
    // The call waits until the job is finished, so capturing the parameters by reference is sound.
    bool kept = commitWith([&](Db& db) {
        std::int64_t user = rowId(db, id);
        if (user == 0) return false;
        auto& count =
            db.prepared(kind == 's' ? "UPDATE users SET series_started = series_started + 1 WHERE id = ?1"
                                    : "UPDATE users SET matches_started = matches_started + 1 WHERE id = ?1");
        count.bind(1, user);
        auto& event =
            db.prepared("INSERT INTO game_events(user_id, kind, event, at) VALUES (?1, ?2, 'start', ?3)");
        // Returning false here or below undoes the job's savepoint, so no start is counted without
        // its event.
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
        auto& count = db.prepared(seriesEndSql(counted).c_str());
        count.bind(1, id);
        if (counted) bindBoards(count, points, keys, now);
        if (!count.step()) return false;  // no such player
        // Read the id while the returned row is current, before run moves past it.
        std::int64_t user = count.integer(0);
        if (!count.run()) return false;
        // Uncounted ends are logged as well, with their points and counted as 0.
        auto& event = db.prepared(
            "INSERT INTO game_events(user_id, kind, event, points, counted, at) "
            "VALUES (?1, 's', 'end', ?2, ?3, ?4)");
        event.bind(1, user).bind(2, points).bind(3, std::int64_t{counted}).bind(4, now);
        return event.run();
    });
    return reported(id, kept, counted);
}

bool SqliteStore::reportMatchEnd(const std::string& id, std::int64_t points, Outcome outcome, bool counted,
                                 std::int64_t xp, std::int64_t level, const BoardKeys& keys,
                                 std::int64_t now) {
    bool kept = commitWith([&](Db& db) {
        auto& count = db.prepared(matchEndSql(counted).c_str());
        // A win binds 1 and 0, a draw 0 and 1, a loss 0 and 0; a loss raises only the ended count.
        count.bind(1, id)
            .bind(2, std::int64_t{outcome == Outcome::Won})
            .bind(3, std::int64_t{outcome == Outcome::Drawn})
            .bind(4, xp)
            .bind(5, level);
        if (counted) bindBoards(count, points, keys, now);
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
        return event.run();
    });
    return reported(id, kept, counted);
}

std::optional<Statistics> SqliteStore::statistics(const std::string& id) {
    if (auto cached = statisticsCache_.find(id)) return cached;
    // Taken before the read: a ticket drawn afterwards could not reveal a report that dropped this
    // entry in between.
    std::uint64_t ticket = statisticsCache_.ticket(id);
    auto db = reader();
    if (!db) return std::nullopt;
    auto& st = db->prepared(
        "SELECT series_started, series_started - series_ended, matches_started, matches_won, matches_drawn "
        "FROM users WHERE player_id = ?1");
    st.bind(1, id);
    // An unknown player and a failed read both end here, and neither is cached.
    if (!st.step()) return std::nullopt;
    Statistics found{st.integer(0), st.integer(1), st.integer(2), st.integer(3), st.integer(4)};
    statisticsCache_.store(id, ticket, found);
    return found;
}

std::optional<std::vector<Standing>> SqliteStore::standings(const BoardKey& key) {
    if ((key.kind != 's' && key.kind != 'm') ||
        std::string_view("dsmu").find(key.period) == std::string_view::npos)
        return std::nullopt;
    auto db = reader();
    if (!db) return std::nullopt;
    auto& st = db->prepared(standingsSql(key.kind, key.period).c_str());
    if (key.period != 'u') st.bind(1, key.periodKey);
    std::vector<Standing> rows;
    while (st.step()) rows.push_back({st.text(0), st.text(1), st.integer(2), st.integer(3)});
    // The loop stops on an error just as it does at the end, so a partly read board is discarded
    // here. A board without players is an empty list, not nullopt.
    if (st.failed()) return std::nullopt;
    return rows;
}

}  // namespace web
