/*
 * Searches players and keeps friend requests, friendships and blocks. Lists and searches read on a
 * pooled connection and return nullopt on failure; changes run as jobs through commitWith, where
 * returning false undoes everything the job wrote. A request is one row from sender to receiver,
 * and accepting it replaces that row with two friendship rows, one per direction, so later lookups
 * need only one side. Sends are also logged separately, which lets the daily limit count requests
 * that have since been answered.
 */
#include "server/web/sqlite_store.hpp"

namespace web {

namespace {

// LIKE pattern that matches the text anywhere, with the text's own wildcards taken literally.
std::string containsPattern(const std::string& text) {
    // For example, a_b becomes %a\_b%, which finds a literal underscore. The backslash is escaped
    // as well, and the queries must name it in their ESCAPE clause.
    std::string pattern = "%";
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    pattern += '%';
    return pattern;
}

}  // namespace

std::optional<Store::SearchResult> SqliteStore::searchUsers(const std::string& me, const std::string& text,
                                                            int limit) {
    auto db = reader();
    if (!db) return std::nullopt;
    // An unknown searcher gets 0 and is not refused; the exclusions below then simply match
    // nobody.
    std::int64_t self = rowId(*db, me);
    std::string pattern = containsPattern(text);
    SearchResult result;
    // Asked separately so that the caller can tell "nobody has such a name" from "all who match
    // are already friends or already asked".
    auto& any = db->prepared("SELECT 1 FROM users WHERE name LIKE ?1 ESCAPE '\\' AND id <> ?2 LIMIT 1");
    any.bind(1, pattern).bind(2, self);
    result.anyMatch = any.step();
    // A false step means either no row or an error; only failed tells them apart.
    if (any.failed()) return std::nullopt;
    if (!result.anyMatch) return result;
    // Only requests sent by the searcher hide a player; someone who has asked the searcher still
    // appears. The exclusions apply before LIMIT, so hidden players use up none of it.
    auto& rows = db->prepared(
        "SELECT player_id, name, avatar FROM users u WHERE name LIKE ?1 ESCAPE '\\' AND id <> ?2 "
        "AND NOT EXISTS (SELECT 1 FROM friends f WHERE f.user_id = ?2 AND f.friend_id = u.id) "
        "AND NOT EXISTS (SELECT 1 FROM friend_requests r WHERE r.from_id = ?2 AND r.to_id = u.id) "
        "ORDER BY name COLLATE NOCASE, id LIMIT ?3");
    rows.bind(1, pattern).bind(2, self).bind(3, std::int64_t{limit});
    auto found = userRows(rows);
    if (!found) return std::nullopt;
    result.rows = std::move(*found);
    return result;
}

RequestResult SqliteStore::sendRequest(const std::string& from, const std::string& to, std::int64_t dayStart,
                                       int dailyLimit, std::int64_t now) {
    // Stays Failed unless the job sets something else, so database errors inside it need no
    // assignment of their own.
    RequestResult result = RequestResult::Failed;
    // Jobs run one at a time on the writing connection, so no other request can slip in between
    // these checks and the inserts.
    bool kept = commitWith([&](Db& db) {
        std::int64_t sender = rowId(db, from);
        std::int64_t target = rowId(db, to);
        // Asking oneself is answered like an unknown player.
        if (sender == 0 || target == 0 || sender == target) {
            result = RequestResult::NoSuchUser;
            return false;
        }
        // One direction is enough for friends, which are stored both ways. A pending request from
        // the target does not count here; accepting either one clears both.
        auto& there = db.prepared(
            "SELECT 1 FROM friends WHERE user_id = ?1 AND friend_id = ?2 "
            "UNION ALL SELECT 1 FROM friend_requests WHERE from_id = ?1 AND to_id = ?2");
        there.bind(1, sender).bind(2, target);
        if (there.step()) {
            result = RequestResult::AlreadyThere;
            return false;
        }
        if (there.failed()) return false;
        // Counts the send log, because accepting or declining deletes the request row. With a
        // limit of 20, 19 sends since dayStart, inclusive, let one more through and 20 do not.
        auto& today = db.prepared("SELECT count(*) FROM request_sends WHERE from_id = ?1 AND at >= ?2");
        today.bind(1, sender).bind(2, dayStart);
        if (!today.step()) return false;
        if (today.integer(0) >= dailyLimit) {
            result = RequestResult::Limit;
            return false;
        }
        auto& insert = db.prepared("INSERT INTO friend_requests(from_id, to_id, at) VALUES (?1, ?2, ?3)");
        auto& log = db.prepared("INSERT INTO request_sends(from_id, at) VALUES (?1, ?2)");
        insert.bind(1, sender).bind(2, target).bind(3, now);
        log.bind(1, sender).bind(2, now);
        // Both rows or neither, so each stored request also counts towards the limit.
        if (!insert.run() || !log.run()) return false;
        result = RequestResult::Ok;
        return true;
    });
    // The job sets Ok before the commit, which can still fail. Refusals are not kept either, but
    // they hold their own reason and pass through unchanged.
    if (result == RequestResult::Ok && !kept) return RequestResult::Failed;
    return result;
}

// Blocking hides a request only in this query; its row remains, so unblocking brings it back if it
// is still unanswered.
std::optional<std::vector<UserRow>> SqliteStore::incomingRequests(const std::string& me) {
    auto db = reader();
    if (!db) return std::nullopt;
    // Requests from players this one has blocked stay hidden.
    auto& st = db->prepared(
        "SELECT u.player_id, u.name, u.avatar FROM friend_requests r JOIN users u ON u.id = r.from_id "
        "JOIN users me ON me.id = r.to_id WHERE me.player_id = ?1 "
        "AND NOT EXISTS (SELECT 1 FROM blocks b WHERE b.user_id = me.id AND b.blocked_id = u.id) "
        "ORDER BY r.at, u.id");
    st.bind(1, me);
    return userRows(st);
}

bool SqliteStore::acceptRequest(const std::string& me, const std::string& from, std::int64_t now) {
    return commitWith([&](Db& db) {
        std::int64_t self = rowId(db, me);
        std::int64_t sender = rowId(db, from);
        if (self == 0 || sender == 0) return false;
        auto& drop = db.prepared("DELETE FROM friend_requests WHERE from_id = ?1 AND to_id = ?2");
        drop.bind(1, sender).bind(2, self);
        if (!drop.run()) return false;
        // Must directly follow the first delete, as the count belongs to the latest one. Zero
        // means there was no such request, and without this check a friendship could arise
        // unasked.
        if (sqlite3_changes(db.connection.handle()) == 0) return false;
        // A request the other way is answered by the friendship too.
        drop.reset().bind(1, self).bind(2, sender);
        // No row count is checked this time, since a request the other way is optional.
        if (!drop.run()) return false;
        auto& link =
            db.prepared("INSERT OR IGNORE INTO friends(user_id, friend_id, since) VALUES (?1, ?2, ?3)");
        link.bind(1, self).bind(2, sender).bind(3, now);
        if (!link.run()) return false;
        // The statement is reset before it is bound again, because SQLite refuses new values on
        // one that is still in progress.
        link.reset().bind(1, sender).bind(2, self).bind(3, now);
        return link.run();
    });
}

// Also true when there was nothing to delete: an unknown ID makes its subquery NULL, which equals
// no row. The send log is untouched, so a declined request still counts for its sender.
bool SqliteStore::declineRequest(const std::string& me, const std::string& from) {
    return commitWith([&](Db& db) {
        auto& st = db.prepared(
            "DELETE FROM friend_requests WHERE to_id = (SELECT id FROM users WHERE player_id = ?1) "
            "AND from_id = (SELECT id FROM users WHERE player_id = ?2)");
        st.bind(1, me).bind(2, from);
        return st.run();
    });
}

std::optional<std::vector<UserRow>> SqliteStore::friends(const std::string& me) {
    auto db = reader();
    if (!db) return std::nullopt;
    auto& st = db->prepared(
        "SELECT u.player_id, u.name, u.avatar FROM friends f JOIN users u ON u.id = f.friend_id "
        "JOIN users me ON me.id = f.user_id WHERE me.player_id = ?1 ORDER BY u.name COLLATE NOCASE, u.id");
    st.bind(1, me);
    return userRows(st);
}

// Deletes both directions, or the other player would keep a one-sided friendship. An unknown ID
// becomes 0, matches no row and still yields true.
bool SqliteStore::removeFriend(const std::string& me, const std::string& other) {
    return commitWith([&](Db& db) {
        std::int64_t self = rowId(db, me);
        std::int64_t friendId = rowId(db, other);
        auto& st = db.prepared(
            "DELETE FROM friends WHERE (user_id = ?1 AND friend_id = ?2) OR (user_id = ?2 AND friend_id = "
            "?1)");
        st.bind(1, self).bind(2, friendId);
        return st.run();
    });
}

// Adds only the block row; existing friendships and requests stay in place.
bool SqliteStore::block(const std::string& me, const std::string& other, std::int64_t now) {
    return commitWith([&](Db& db) {
        std::int64_t self = rowId(db, me);
        std::int64_t target = rowId(db, other);
        if (self == 0 || target == 0 || self == target) return false;
        auto& st = db.prepared("INSERT OR IGNORE INTO blocks(user_id, blocked_id, at) VALUES (?1, ?2, ?3)");
        st.bind(1, self).bind(2, target).bind(3, now);
        return st.run();
    });
}

bool SqliteStore::unblock(const std::string& me, const std::string& other) {
    return commitWith([&](Db& db) {
        auto& st = db.prepared(
            "DELETE FROM blocks WHERE user_id = (SELECT id FROM users WHERE player_id = ?1) "
            "AND blocked_id = (SELECT id FROM users WHERE player_id = ?2)");
        st.bind(1, me).bind(2, other);
        return st.run();
    });
}

// In the order they were blocked, with the row id settling equal times. An unknown player gets an
// empty list, because the join finds no row.
std::optional<std::vector<UserRow>> SqliteStore::blocked(const std::string& me) {
    auto db = reader();
    if (!db) return std::nullopt;
    auto& st = db->prepared(
        "SELECT u.player_id, u.name, u.avatar FROM blocks b JOIN users u ON u.id = b.blocked_id "
        "JOIN users me ON me.id = b.user_id WHERE me.player_id = ?1 ORDER BY b.at, u.id");
    st.bind(1, me);
    return userRows(st);
}

}  // namespace web
