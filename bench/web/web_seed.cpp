#include "bench/web/web_seed.hpp"

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "server/web/password_hash.hpp"
#include "server/web/request_hash.hpp"
#include "server/web/sqlite_schema.hpp"
#include "server/web/sqlite_store.hpp"

namespace webbench {

// Six digits is a minimum width: 7 gives igrac000007, and ids sort as text in numeric order up to
// 999999.
std::string seededId(int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "igrac%06d", n);
    return buf;
}

bool seed(const std::string& dbPath, int users, int events, std::int64_t now) {
    auto store = web::SqliteStore::open(dbPath);
    if (!store) return false;
    return store->withWriter([&](web::SqliteStore::Db& db) {
        auto& c = db.connection;
        // Runs before the transaction because SQLite does not change the synchronous level inside
        // one.
        c.exec("PRAGMA synchronous=OFF");
        web::sql::Transaction tx(c);
        if (!tx.begun()) return false;
        // The fixed seed and plain % reductions give the same draws with any standard library,
        // which distribution classes would not.
        std::mt19937_64 rng(20261226);
        auto t0 = std::chrono::steady_clock::now();
        auto phase = [&](const char* what) {
            auto t1 = std::chrono::steady_clock::now();
            std::printf("  %-34s %6.1f s\n", what, std::chrono::duration<double>(t1 - t0).count());
            t0 = t1;
        };
        {
            web::sql::Statement user(
                c.handle(),
                "INSERT INTO users(player_id, name, social, password_hash, device_id, avatar, "
                "level, xp, created_at) VALUES (?1, ?2, 0, ?3, ?4, ?5, ?6, ?7, ?8)");
            // Every seeded player shares one argon2id string; nobody logs in during the run.
            auto hashed = web::hashPassword(web::md5Hex("lozinka"));
            if (!hashed) return false;
            const std::string hash = *hashed;
            for (int i = 0; i < users; ++i) {
                std::string id = seededId(i);
                user.reset()
                    .bind(1, id)
                    .bind(2, "Igrac" + std::to_string(i))
                    .bind(3, hash)
                    .bind(4, "uredjaj-" + id)
                    .bind(5, static_cast<std::int64_t>(1 + rng() % 20))
                    .bind(6, static_cast<std::int64_t>(1 + rng() % 20))
                    .bind(7, static_cast<std::int64_t>(rng() % 5000))
                    .bind(8, now - std::int64_t{90} * 86400);
                if (!user.run()) return false;
            }
        }
        phase("players");
        {
            web::sql::Statement event(
                c.handle(),
                "INSERT INTO game_events(user_id, kind, event, points, counted, outcome, at) "
                "VALUES (?1, ?2, 'end', ?3, 1, ?4, ?5)");
            const char* outcomes[] = {"pb", "nr", "iz"};
            for (int i = 0; i < events; ++i) {
                bool series = rng() % 2 == 0;
                // Events refer to users.id as 1 to `users`, which relies on the inserts above
                // having been numbered from 1. `users` must be above 0 here, as it is the divisor.
                event.reset()
                    .bind(1, static_cast<std::int64_t>(1 + rng() % static_cast<std::uint64_t>(users)))
                    .bind(2, series ? "s" : "m")
                    .bind(3, static_cast<std::int64_t>(1 + rng() % 150));
                // A series has no outcome. NULL is bound explicitly because SQLite's own reset
                // keeps old bindings, so a previous match's outcome could carry over.
                if (series)
                    event.bindNull(4);
                else
                    event.bind(4, outcomes[rng() % 3]);
                event.bind(5, now - static_cast<std::int64_t>(rng() % (std::uint64_t{40} * 86400)));
                if (!event.run()) return false;
            }
        }
        // The boards and counters the reports would have built, in the server's local time: each
        // player's latest day, week and month with points, and its all-time sum.
        std::vector<std::string> derive;
        for (char kind : {'s', 'm'}) {
            // The week key is the Monday on or before the event: Wednesday 2026-01-07 goes back
            // six days to Thursday 2026-01-01, then forward to Monday 2026-01-05. The constant key
            // of 'u' puts a player's whole history in one group.
            const std::pair<char, const char*> periods[] = {
                {'d', "strftime('%Y-%m-%d', at, 'unixepoch', 'localtime')"},
                {'s', "date(at, 'unixepoch', 'localtime', '-6 days', 'weekday 1')"},
                {'m', "strftime('%Y-%m', at, 'unixepoch', 'localtime')"},
                {'u', "''"},
            };
            for (auto [period, keyOf] : periods) {
                using web::sql::boardColumn;
                std::string set = boardColumn(kind, period, "points") + " = b.p, " +
                                  boardColumn(kind, period, "at") + " = b.a";
                if (period != 'u') set += ", " + boardColumn(kind, period, "key") + " = b.k";
                // The inner query totals points per player and key, and n = 1 keeps the greatest
                // key. Year-first keys sort as text in time order, so that is the latest period.
                // Players with no events of this kind keep their columns unchanged.
                derive.push_back("UPDATE users SET " + set +
                                 " FROM (SELECT user_id, k, p, a, row_number() OVER (PARTITION BY user_id "
                                 "ORDER BY k DESC) AS n FROM (SELECT user_id, " +
                                 keyOf +
                                 " AS k, sum(points) AS p, max(at) AS a FROM game_events WHERE counted = 1 "
                                 "AND kind = '" +
                                 kind + "' GROUP BY 1, 2)) AS b WHERE users.id = b.user_id AND b.n = 1");
            }
        }
        // IS yields 0 for a NULL outcome where = would yield NULL, so a player with series alone
        // gets 0 wins and draws instead of NULL.
        derive.push_back(
            "UPDATE users SET series_started = e.s, series_ended = e.s, matches_started = e.m, "
            "matches_ended = e.m, matches_won = e.w, matches_drawn = e.d FROM (SELECT user_id, "
            "sum(kind = 's') AS s, sum(kind = 'm') AS m, sum(outcome IS 'pb') AS w, sum(outcome IS 'nr') AS "
            "d "
            "FROM game_events GROUP BY user_id) AS e WHERE users.id = e.user_id");
        phase("results");
        for (const auto& step : derive)
            if (!c.exec(step.c_str())) return false;
        phase("boards and statistics");
        if (!tx.commit()) return false;
        phase("commit");
        return c.exec("PRAGMA synchronous=FULL") && c.exec("ANALYZE");
    });
}

}  // namespace webbench
