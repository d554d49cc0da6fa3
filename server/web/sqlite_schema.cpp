/*
 * Brings a database file up to the newest schema by running numbered SQL steps, and names the
 * board columns they create. The version reached is stored in the one row of schema_version,
 * written in the same transaction as its step, so the tables and the number change together or not
 * at all. Step 3 copies each player's board rows into columns of users, choosing the latest day,
 * week and month by the greatest period_key in text order; a player without such a row keeps the
 * empty key and zeros.
 */
#include "server/web/sqlite_schema.hpp"

#include <cstdio>
#include <iterator>

namespace web::sql {

namespace {

// Each entry moves the schema one version up. Never edit a released step: add a new one.
const char* const kSteps[] = {
    // 1: the first schema.
    R"sql(
CREATE TABLE users (
    id INTEGER PRIMARY KEY,
    player_id TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    social INTEGER NOT NULL DEFAULT 0,
    password_hash TEXT,
    device_id TEXT,
    level INTEGER NOT NULL DEFAULT 1,
    xp INTEGER NOT NULL DEFAULT 0,
    avatar INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL,
    series_started INTEGER NOT NULL DEFAULT 0,
    series_ended INTEGER NOT NULL DEFAULT 0,
    matches_started INTEGER NOT NULL DEFAULT 0,
    matches_ended INTEGER NOT NULL DEFAULT 0,
    matches_won INTEGER NOT NULL DEFAULT 0,
    matches_drawn INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX users_device ON users(device_id) WHERE device_id IS NOT NULL;
CREATE INDEX users_name ON users(name COLLATE NOCASE);

CREATE TABLE game_events (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    kind TEXT NOT NULL,
    event TEXT NOT NULL,
    points INTEGER NOT NULL DEFAULT 0,
    counted INTEGER NOT NULL DEFAULT 0,
    outcome TEXT,
    at INTEGER NOT NULL
);
CREATE INDEX game_events_user ON game_events(user_id, at);

CREATE TABLE boards (
    kind TEXT NOT NULL,
    period TEXT NOT NULL,
    period_key TEXT NOT NULL,
    user_id INTEGER NOT NULL REFERENCES users(id),
    points INTEGER NOT NULL,
    reached_at INTEGER NOT NULL,
    PRIMARY KEY (kind, period, period_key, user_id)
) WITHOUT ROWID;
CREATE INDEX boards_rank ON boards(kind, period, period_key, points DESC, reached_at, user_id);

CREATE TABLE friend_requests (
    from_id INTEGER NOT NULL REFERENCES users(id),
    to_id INTEGER NOT NULL REFERENCES users(id),
    at INTEGER NOT NULL,
    PRIMARY KEY (from_id, to_id)
) WITHOUT ROWID;
CREATE INDEX friend_requests_to ON friend_requests(to_id, at);

CREATE TABLE request_sends (
    id INTEGER PRIMARY KEY,
    from_id INTEGER NOT NULL REFERENCES users(id),
    at INTEGER NOT NULL
);
CREATE INDEX request_sends_from ON request_sends(from_id, at);

CREATE TABLE friends (
    user_id INTEGER NOT NULL REFERENCES users(id),
    friend_id INTEGER NOT NULL REFERENCES users(id),
    since INTEGER NOT NULL,
    PRIMARY KEY (user_id, friend_id)
) WITHOUT ROWID;

CREATE TABLE blocks (
    user_id INTEGER NOT NULL REFERENCES users(id),
    blocked_id INTEGER NOT NULL REFERENCES users(id),
    at INTEGER NOT NULL,
    PRIMARY KEY (user_id, blocked_id)
) WITHOUT ROWID;

CREATE TABLE word_reports (
    kind TEXT NOT NULL,
    word TEXT NOT NULL,
    count INTEGER NOT NULL,
    first_at INTEGER NOT NULL,
    last_at INTEGER NOT NULL,
    PRIMARY KEY (kind, word)
) WITHOUT ROWID;
)sql",
    // 2: indexes no query reads, which every score report paid for. The boards are sorted once per
    // cache rebuild instead of on every report; the events are only ever appended.
    R"sql(
DROP INDEX boards_rank;
DROP INDEX game_events_user;
)sql",
    // 3: each player's board standing lives in the player's row: the latest day, week and month it
    // scored in and its all-time sum, for series and matches. A report then changes one row, not
    // four board rows besides it (those upserts were over half of a report's cost on the single
    // writer). A board is read by one pass over the players. The old table stays, unread, as the
    // record of the periods before.
    R"sql(
ALTER TABLE users ADD COLUMN series_day_key TEXT NOT NULL DEFAULT '';
ALTER TABLE users ADD COLUMN series_day_points INTEGER NOT NULL DEFAULT 0;
ALTER TABLE users ADD COLUMN series_day_at INTEGER NOT NULL DEFAULT 0;
ALTER TABLE users ADD COLUMN series_week_key TEXT NOT NULL DEFAULT '';
ALTER TABLE users ADD COLUMN series_week_points INTEGER NOT NULL DEFAULT 0;
ALTER TABLE users ADD COLUMN series_week_at INTEGER NOT NULL DEFAULT 0;
ALTER TABLE users ADD COLUMN series_month_key TEXT NOT NULL DEFAULT '';
ALTER TABLE users ADD COLUMN series_month_points INTEGER NOT NULL DEFAULT 0;
ALTER TABLE users ADD COLUMN series_month_at INTEGER NOT NULL DEFAULT 0;
ALTER TABLE users ADD COLUMN series_total_points INTEGER NOT NULL DEFAULT 0;
ALTER TABLE users ADD COLUMN series_total_at INTEGER NOT NULL DEFAULT 0;
ALTER TABLE users ADD COLUMN match_day_key TEXT NOT NULL DEFAULT '';
ALTER TABLE users ADD COLUMN match_day_points INTEGER NOT NULL DEFAULT 0;
ALTER TABLE users ADD COLUMN match_day_at INTEGER NOT NULL DEFAULT 0;
ALTER TABLE users ADD COLUMN match_week_key TEXT NOT NULL DEFAULT '';
ALTER TABLE users ADD COLUMN match_week_points INTEGER NOT NULL DEFAULT 0;
ALTER TABLE users ADD COLUMN match_week_at INTEGER NOT NULL DEFAULT 0;
ALTER TABLE users ADD COLUMN match_month_key TEXT NOT NULL DEFAULT '';
ALTER TABLE users ADD COLUMN match_month_points INTEGER NOT NULL DEFAULT 0;
ALTER TABLE users ADD COLUMN match_month_at INTEGER NOT NULL DEFAULT 0;
ALTER TABLE users ADD COLUMN match_total_points INTEGER NOT NULL DEFAULT 0;
ALTER TABLE users ADD COLUMN match_total_at INTEGER NOT NULL DEFAULT 0;
UPDATE users SET series_day_key = b.period_key, series_day_points = b.points, series_day_at = b.reached_at
FROM (SELECT user_id, period_key, points, reached_at, row_number() OVER (PARTITION BY user_id ORDER BY period_key DESC) AS n
      FROM boards WHERE kind = 's' AND period = 'd') AS b
WHERE users.id = b.user_id AND b.n = 1;
UPDATE users SET series_week_key = b.period_key, series_week_points = b.points, series_week_at = b.reached_at
FROM (SELECT user_id, period_key, points, reached_at, row_number() OVER (PARTITION BY user_id ORDER BY period_key DESC) AS n
      FROM boards WHERE kind = 's' AND period = 's') AS b
WHERE users.id = b.user_id AND b.n = 1;
UPDATE users SET series_month_key = b.period_key, series_month_points = b.points, series_month_at = b.reached_at
FROM (SELECT user_id, period_key, points, reached_at, row_number() OVER (PARTITION BY user_id ORDER BY period_key DESC) AS n
      FROM boards WHERE kind = 's' AND period = 'm') AS b
WHERE users.id = b.user_id AND b.n = 1;
UPDATE users SET series_total_points = b.points, series_total_at = b.reached_at
FROM (SELECT user_id, points, reached_at FROM boards WHERE kind = 's' AND period = 'u') AS b
WHERE users.id = b.user_id;
UPDATE users SET match_day_key = b.period_key, match_day_points = b.points, match_day_at = b.reached_at
FROM (SELECT user_id, period_key, points, reached_at, row_number() OVER (PARTITION BY user_id ORDER BY period_key DESC) AS n
      FROM boards WHERE kind = 'm' AND period = 'd') AS b
WHERE users.id = b.user_id AND b.n = 1;
UPDATE users SET match_week_key = b.period_key, match_week_points = b.points, match_week_at = b.reached_at
FROM (SELECT user_id, period_key, points, reached_at, row_number() OVER (PARTITION BY user_id ORDER BY period_key DESC) AS n
      FROM boards WHERE kind = 'm' AND period = 's') AS b
WHERE users.id = b.user_id AND b.n = 1;
UPDATE users SET match_month_key = b.period_key, match_month_points = b.points, match_month_at = b.reached_at
FROM (SELECT user_id, period_key, points, reached_at, row_number() OVER (PARTITION BY user_id ORDER BY period_key DESC) AS n
      FROM boards WHERE kind = 'm' AND period = 'm') AS b
WHERE users.id = b.user_id AND b.n = 1;
UPDATE users SET match_total_points = b.points, match_total_at = b.reached_at
FROM (SELECT user_id, points, reached_at FROM boards WHERE kind = 'm' AND period = 'u') AS b
WHERE users.id = b.user_id;
ALTER TABLE boards RENAME TO boards_before_v3;
)sql",
};

// Needs the table that migrate() makes first. A new table has no row, which reads as 0, and so
// does a failed read; step 1 then fails on a file that already has a users table. The statement is
// finalized on return, so no open SELECT is left to block the DROP and ALTER statements of the
// steps.
int currentVersion(Connection& db) {
    Statement read(db.handle(), "SELECT version FROM schema_version");
    if (read.step()) return static_cast<int>(read.integer(0));
    return 0;
}

}  // namespace

// Any kind other than 's' gives a match column, and any period outside 'd', 's' and 'm' the
// all-time one, so a wrong letter still yields a plausible name. The result has to agree with the
// columns added in step 3: ('m', 'u', "at") gives "match_total_at".
std::string boardColumn(char kind, char period, const char* part) {
    std::string name = kind == 's' ? "series_" : "match_";
    // Here 's' means the week, while as a kind it means series: ('s', 's', "points") gives
    // "series_week_points".
    name += period == 'd' ? "day_" : period == 's' ? "week_" : period == 'm' ? "month_" : "total_";
    return name + part;
}

int latestSchemaVersion() {
    // Entry 0 of kSteps leads to version 1, so the length is the newest version. Adding an entry
    // raises it, and with it the default target of migrate().
    return static_cast<int>(std::size(kSteps));
}

bool migrate(Connection& db, int upTo) {
    // This runs outside the steps' transactions and can be repeated, since it leaves an existing
    // table and its row alone.
    if (!db.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")) return false;
    for (;;) {
        // The transaction begins before the version is read. It holds the write lock, so of two
        // programs starting on one file the second waits, then reads the version the first has
        // committed and does not run the same step twice. A return before commit() rolls back
        // through the destructor.
        Transaction tx(db);
        if (!tx.begun()) return false;
        int version = currentVersion(db);
        // Tested before upTo, because a newer version would also pass the test below and be
        // reported as success: with three steps known, a file at version 4 is refused.
        if (version > latestSchemaVersion()) {
            std::fprintf(stderr, "kviz-web: database schema %d is newer than this program (%d)\n", version,
                         latestSchemaVersion());
            return false;
        }
        // The successful way out. A file at version 1 with upTo 3 takes three passes: two run
        // entries 1 and 2 of kSteps, the third reads 3 and ends here, its transaction rolled back
        // with nothing written.
        if (version >= upTo) return true;
        // The version is also the index of the next step, so upTo must not exceed
        // latestSchemaVersion(). exec() runs the statements of a step in order and stops at the
        // first error. SQLite rolls back table changes like other writes, so the file then stays
        // at its old version and the next call tries the step again.
        if (!db.exec(kSteps[version])) return false;
        // Until step 1 is recorded the table has no row; an UPDATE would change nothing yet
        // succeed, and the next pass would read 0 and try step 1 again.
        Statement set(db.handle(), version == 0 ? "INSERT INTO schema_version(version) VALUES (?1)"
                                                : "UPDATE schema_version SET version = ?1");
        if (!set.bind(1, std::int64_t{version + 1}).run() || !tx.commit()) return false;
        std::fprintf(stderr, "kviz-web: database schema now at version %d\n", version + 1);
    }
}

}  // namespace web::sql
