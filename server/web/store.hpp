#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace web {

// A player as the lists show one: Player ID, display name, avatar number.
struct UserRow {
    std::string id;
    std::string name;
    std::int64_t avatar = 0;
};

struct Account {
    std::string name;
    bool social = false;       // made by the social-network login, has no password
    std::string passwordHash;  // argon2id string; empty for social accounts
    std::int64_t level = 1;
    std::int64_t xp = 0;
    std::int64_t avatar = 0;
};

struct Statistics {
    std::int64_t seriesPlayed = 0;
    std::int64_t seriesAbandoned = 0;
    std::int64_t matchesPlayed = 0;
    std::int64_t matchesWon = 0;
    std::int64_t matchesDrawn = 0;
};

enum class CreateResult { Ok, NameTaken, DeviceUsed, Failed };
enum class RequestResult { Ok, AlreadyThere, Limit, NoSuchUser, Failed };

// Which board a score goes to: 's' series, 'm' matches; period 'd', 's' (week), 'm', 'u' (all time).
struct BoardKey {
    char kind = 's';
    char period = 'u';
    std::string periodKey;  // "2026-12-26", "2026-12-21" (the Monday), "2026-12", "" for all time
    bool operator==(const BoardKey&) const = default;
};

// The keys of the four boards one score counts on, at one moment.
struct BoardKeys {
    std::string day, week, month;
};

struct Standing {
    std::string id;
    std::string name;
    std::int64_t avatar = 0;
    std::int64_t points = 0;
};

// Match outcome codes as the game sends them.
enum class Outcome { Won, Drawn, Lost };

// Everything the endpoints keep. One implementation per database; each call is one transaction, so
// nothing the caller was told succeeded can be half written.
class Store {
public:
    virtual ~Store() = default;

    virtual bool deviceHasAccount(const std::string& deviceId) = 0;
    virtual bool userExists(const std::string& id) = 0;
    virtual CreateResult createAccount(const std::string& id, const std::string& name,
                                       const std::string& passwordHash, const std::string& deviceId,
                                       std::int64_t now) = 0;
    virtual std::optional<Account> account(const std::string& id) = 0;
    // The social account, made on first use; nullopt when the ID belongs to an own account.
    virtual std::optional<Account> socialAccount(const std::string& id, const std::string& name,
                                                 std::int64_t now) = 0;
    virtual bool setAvatar(const std::string& id, std::int64_t avatar) = 0;

    // False when the user is unknown.
    virtual bool reportStart(const std::string& id, char kind, std::int64_t now) = 0;
    virtual bool reportSeriesEnd(const std::string& id, std::int64_t points, bool counted,
                                 const BoardKeys& keys, std::int64_t now) = 0;
    virtual bool reportMatchEnd(const std::string& id, std::int64_t points, Outcome outcome, bool counted,
                                std::int64_t xp, std::int64_t level, const BoardKeys& keys,
                                std::int64_t now) = 0;
    virtual std::optional<Statistics> statistics(const std::string& id) = 0;
    // Every player on one board, best first (ties: who reached the score first, then who joined first).
    virtual std::optional<std::vector<Standing>> standings(const BoardKey& key) = 0;
    // Rises with every change to any board, so caches know when to look again.
    virtual std::uint64_t boardsVersion() = 0;

    // Name search: nullopt on failure; anyMatch tells "nobody has that name" from "all were left out".
    struct SearchResult {
        bool anyMatch = false;
        std::vector<UserRow> rows;
    };
    virtual std::optional<SearchResult> searchUsers(const std::string& me, const std::string& text,
                                                    int limit) = 0;
    virtual RequestResult sendRequest(const std::string& from, const std::string& to, std::int64_t dayStart,
                                      int dailyLimit, std::int64_t now) = 0;
    virtual std::optional<std::vector<UserRow>> incomingRequests(const std::string& me) = 0;
    // False when there was no such request (no friendship is made then).
    virtual bool acceptRequest(const std::string& me, const std::string& from, std::int64_t now) = 0;
    virtual bool declineRequest(const std::string& me, const std::string& from) = 0;
    virtual std::optional<std::vector<UserRow>> friends(const std::string& me) = 0;
    virtual bool removeFriend(const std::string& me, const std::string& other) = 0;
    // False when either user is unknown.
    virtual bool block(const std::string& me, const std::string& other, std::int64_t now) = 0;
    virtual bool unblock(const std::string& me, const std::string& other) = 0;
    virtual std::optional<std::vector<UserRow>> blocked(const std::string& me) = 0;

    // Counts one report of a word; the count after it, or nullopt on failure.
    virtual std::optional<std::int64_t> countWord(char kind, const std::string& word, std::int64_t now) = 0;
};

}  // namespace web
