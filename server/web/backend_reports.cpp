/*
 * Takes the game's reports of started and finished play and answers with statistics and
 * leaderboards. The report handlers parse and range-check every value before the single store
 * write, so a malformed report changes nothing; if the store refuses it, refusedReport picks the
 * reply. Series and match ends also pass the calendar's period keys, and getPoeni builds its board
 * key from the same calendar, so writing and reading agree on the current day, week and month.
 */
#include "server/web/backend.hpp"
#include "server/web/periods.hpp"

namespace web {

namespace {

// Limits apply to both signs: points from -100000 to 100000 are accepted, and xp likewise within
// its own limit.
constexpr std::int64_t kMaxPoints = 100000;
constexpr std::int64_t kMaxXp = 1000000;
// Inclusive: levels 0 to 20 are accepted.
constexpr std::int64_t kTopLevel = 20;

// "d" lets a result count for the boards if its points are above zero; "n" keeps it off them.
bool flag(std::string_view s) {
    return s == "d" || s == "n";
}

std::string ownResultText(const BoardSnapshot& board, const std::string& id) {
    auto it = board.placeOf.find(id);
    if (it == board.placeOf.end()) return "Vaš rezultat: još nema poena";
    // placeOf holds the zero-based index into rows of the same snapshot, so index 0 is shown as
    // "1. mjesto".
    return "Vaš rezultat: " + std::to_string(it->second + 1) +
           ". mjesto, poeni: " + std::to_string(board.rows[it->second].points);
}

}  // namespace

// A report the store did not take: for an unknown player (answered "NEMA") or a failure. Asked
// only then, so a report that is taken costs no read before its write.
Reply Backend::refusedReport(std::string_view id) {
    return text(store_.userExists(std::string(id)) ? replies::kError : replies::kNone);
}

Reply Backend::addPocetak(const Params& p) {
    auto id = checks::get(p, "ID");
    auto name = checks::get(p, "i");
    auto kind = checks::get(p, "c");
    if (!id || !checks::idText(*id) || !name || !kind || (*kind != "s" && *kind != "m"))
        return text(replies::kError);
    // The check above leaves kind exactly one character long, so taking the first loses nothing.
    if (!store_.reportStart(std::string(*id), (*kind)[0], clock_.now())) return refusedReport(*id);
    return text(replies::kOk);
}

Reply Backend::addKrajSingle(const Params& p) {
    auto id = checks::get(p, "ID");
    auto name = checks::get(p, "i");
    auto pointsText = checks::get(p, "p");
    auto s = checks::get(p, "s");
    if (!id || !checks::idText(*id) || !name || !pointsText || !s || !flag(*s)) return text(replies::kError);
    auto points = checks::zeroPrefixed(*pointsText);
    if (!points || *points < -kMaxPoints || *points > kMaxPoints) return text(replies::kError);
    // Read once, so the period keys and the report's time agree even when a report arrives at
    // midnight.
    std::int64_t now = clock_.now();
    // Only a series the game let count, with points above zero, goes on the boards.
    bool counted = *s == "d" && *points > 0;
    // An uncounted series is still reported, with 0 points: p "0150" with s "n" passes 0 and
    // false, and so does p "0-20" with s "d".
    if (!store_.reportSeriesEnd(std::string(*id), counted ? *points : 0, counted, calendar_.keysAt(now), now))
        return refusedReport(*id);
    return text(replies::kOk);
}

Reply Backend::addKrajMulti(const Params& p) {
    auto id = checks::get(p, "ID");
    auto name = checks::get(p, "i");
    auto pointsText = checks::get(p, "p");
    auto command = checks::get(p, "c");
    auto xpText = checks::get(p, "xp");
    auto levelText = checks::get(p, "lvl");
    auto s = checks::get(p, "s");
    if (!id || !checks::idText(*id) || !name || !pointsText || !command || !xpText || !levelText || !s ||
        !flag(*s))
        return text(replies::kError);
    // Left unset here because each branch below either assigns it or returns.
    Outcome outcome;
    if (*command == "pb")
        outcome = Outcome::Won;
    else if (*command == "nr")
        outcome = Outcome::Drawn;
    else if (*command == "iz")
        outcome = Outcome::Lost;
    else
        return text(replies::kError);
    auto points = checks::zeroPrefixed(*pointsText);
    auto xp = checks::zeroPrefixed(*xpText);
    // Points and xp carry the "0" prefix but the level does not: xp "0-30" is -30, while lvl "5"
    // is 5.
    auto level = checks::decimal(*levelText);
    if (!points || *points < -kMaxPoints || *points > kMaxPoints || !xp || *xp < -kMaxXp || *xp > kMaxXp ||
        !level || *level < 0 || *level > kTopLevel)
        return text(replies::kError);
    std::int64_t now = clock_.now();
    bool counted = *s == "d" && *points > 0;
    // Outcome, xp and level are passed on even when the match does not count; only the points are
    // replaced by 0.
    if (!store_.reportMatchEnd(std::string(*id), counted ? *points : 0, outcome, counted, *xp, *level,
                               calendar_.keysAt(now), now))
        return refusedReport(*id);
    return text(replies::kOk);
}

Reply Backend::getStatistika(const Params& p) {
    auto id = checks::get(p, "ID");
    if (!id || !checks::idText(*id)) return text(replies::kError);
    auto stats = store_.statistics(std::string(*id));
    if (!stats) return text(replies::kNone);
    // Order is series played, series abandoned, matches played, won, drawn, as in "OK|12|2|8|5|1".
    // Losses are not sent.
    return text("OK|" + std::to_string(stats->seriesPlayed) + "|" + std::to_string(stats->seriesAbandoned) +
                "|" + std::to_string(stats->matchesPlayed) + "|" + std::to_string(stats->matchesWon) + "|" +
                std::to_string(stats->matchesDrawn));
}

Reply Backend::getPoeni(const Params& p) {
    auto id = checks::get(p, "ID");
    auto kind = checks::get(p, "T");
    auto period = checks::get(p, "P");
    if (!id || !checks::idText(*id) || !kind || (*kind != "s" && *kind != "m") || !period ||
        (*period != "d" && *period != "s" && *period != "m" && *period != "u"))
        return text(replies::kError);
    // The letter "s" has two meanings: as kind it is the one addPocetak also takes, as period it
    // is the week. Period "u" keeps the empty periodKey, so its board does not change with the
    // calendar.
    BoardKey key{(*kind)[0], (*period)[0], {}};
    if (key.period != 'u') {
        BoardKeys keys = calendar_.keysAt(clock_.now());
        // The check above leaves only "m" for the last case.
        key.periodKey = key.period == 'd' ? keys.day : key.period == 's' ? keys.week : keys.month;
    }
    auto board = boards_.get(key);
    if (!board) return text(replies::kError);
    // Guests see the boards too, so the reader need not have an account.
    std::string body = ownResultText(*board, std::string(*id));
    body += '#';
    body += std::to_string(board->topCount);
    // Nothing is put between the count and topText, so any separator there has to be part of
    // topText.
    body += board->topText;
    return text(std::move(body));
}

}  // namespace web
