/*
 * Handles friend requests, friends, player search and blocking. pair() and ownId() validate the
 * IDs and copy them into strings for the store, and each handler turns the store's answer into a
 * reply. For the lists, a null result means failure and gives "Greska", while an empty list gives
 * "NEMA". Field order and separators differ between the lists, so their builders cannot be
 * swapped.
 */
#include "server/web/backend.hpp"
#include "server/web/periods.hpp"

namespace web {

namespace {

// "<ID>|<picture>|<name>#" per record: the request and block lists.
std::string pictureFirstList(const std::vector<UserRow>& rows) {
    std::string out;
    // Every record ends with "#", the last one too: ID "ana", avatar 3 and name "Ana" give
    // "ana|3|Ana#".
    for (const auto& r : rows) out += r.id + "|" + std::to_string(r.avatar) + "|" + r.name + "#";
    return out;
}

// Owns its strings, so it does not depend on the Params the values came from.
struct Pair {
    std::string me, other;
};

// The own ID and the other player's ID ("p") of the friend endpoints.
std::optional<Pair> pair(const Params& p) {
    auto me = checks::get(p, "ID");
    auto other = checks::get(p, "p");
    // Both IDs must pass; one bad ID refuses the whole request before the store is asked.
    if (!me || !checks::idText(*me) || !other || !checks::idText(*other)) return std::nullopt;
    return Pair{std::string(*me), std::string(*other)};
}

std::optional<std::string> ownId(const Params& p) {
    auto me = checks::get(p, "ID");
    if (!me || !checks::idText(*me)) return std::nullopt;
    return std::string(*me);
}

}  // namespace

Reply Backend::skiniZahtjev(const Params& p) {
    auto me = ownId(p);
    if (!me) return text(replies::kError);
    // The IDs and names come back between "|" and "#", which is why idText refuses those two
    // characters.
    auto rows = store_.incomingRequests(*me);
    if (!rows) return text(replies::kError);
    if (rows->empty()) return text(replies::kNone);
    return text(pictureFirstList(*rows));
}

Reply Backend::dodajPrijatelja(const Params& p) {
    auto me = checks::get(p, "ID");
    auto search = checks::get(p, "p");
    // The search text is not held to idText: "|" and "#" are allowed, since it is not copied into
    // the reply. Only length and control characters are checked.
    if (!me || !checks::idText(*me) || !search || search->empty() || search->size() > checks::kMaxIdBytes)
        return text(replies::kError);
    for (char c : *search)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return text(replies::kError);
    auto found = store_.searchUsers(std::string(*me), std::string(*search), kSearchRows);
    if (!found) return text(replies::kError);
    if (!found->anyMatch) return text(replies::kNone);
    // Players matched, but all are friends already or have a request from this one: empty reply.
    std::string out;
    // Name comes before picture here, the reverse of pictureFirstList: "ana|Ana|3#".
    for (const auto& r : found->rows) out += r.id + "|" + r.name + "|" + std::to_string(r.avatar) + "#";
    return text(std::move(out));
}

// Also serves dodajZahtjevIzIgre, which has its own row in the endpoint table.
Reply Backend::dodajZahtjev(const Params& p) {
    auto ids = pair(p);
    if (!ids) return text(replies::kError);
    std::int64_t now = clock_.now();
    // The store gets the start of the current day together with the limit of 5, both taken from
    // the same now, so the day and the request's time cannot disagree around midnight.
    switch (store_.sendRequest(ids->me, ids->other, calendar_.dayStartAt(now), kDailyRequestLimit, now)) {
        case RequestResult::Ok:
            return text(replies::kOk);
        case RequestResult::AlreadyThere:
            return text(replies::kThere);
        case RequestResult::Limit:
            return text(replies::kLimit);
        case RequestResult::NoSuchUser:
            return text(replies::kNone);
        // Leaves the switch for the shared error reply below it.
        case RequestResult::Failed:
            break;
    }
    return text(replies::kError);
}

Reply Backend::ubaciUPrijatelje(const Params& p) {
    auto ids = pair(p);
    if (!ids) return text(replies::kError);
    // Only a request that was really sent can be accepted.
    return text(store_.acceptRequest(ids->me, ids->other, clock_.now()) ? replies::kOk : replies::kNone);
}

Reply Backend::izbrisiZahtjev(const Params& p) {
    auto ids = pair(p);
    if (!ids) return text(replies::kError);
    // A false result gives "Greska" here, while accepting a request answers "NEMA"; keep the two
    // apart when changing either.
    return text(store_.declineRequest(ids->me, ids->other) ? replies::kOk : replies::kError);
}

Reply Backend::listaPrijatelja(const Params& p) {
    auto me = ownId(p);
    if (!me) return text(replies::kError);
    auto rows = store_.friends(*me);
    if (!rows) return text(replies::kError);
    if (rows->empty()) return text(replies::kNone);
    std::string out;
    // The separators trade places in this list: "#" stands between fields and "|" ends the record,
    // as in "ana#Ana#3|".
    for (const auto& r : *rows) out += r.id + "#" + r.name + "#" + std::to_string(r.avatar) + "|";
    return text(std::move(out));
}

Reply Backend::brisiPrijatelja(const Params& p) {
    auto ids = pair(p);
    if (!ids) return text(replies::kError);
    return text(store_.removeFriend(ids->me, ids->other) ? replies::kOk : replies::kError);
}

Reply Backend::blokiranjeDodaj(const Params& p) {
    auto ids = pair(p);
    if (!ids) return text(replies::kError);
    // Refusal to block answers "NEMA", but a failed unblock answers "Greska".
    return text(store_.block(ids->me, ids->other, clock_.now()) ? replies::kOk : replies::kNone);
}

Reply Backend::blokiranjeIzbrisi(const Params& p) {
    auto ids = pair(p);
    if (!ids) return text(replies::kError);
    return text(store_.unblock(ids->me, ids->other) ? replies::kOk : replies::kError);
}

Reply Backend::blokiranjeSkiniListu(const Params& p) {
    auto me = ownId(p);
    if (!me) return text(replies::kError);
    auto rows = store_.blocked(*me);
    if (!rows) return text(replies::kError);
    if (rows->empty()) return text(replies::kNone);
    // Uses the same record layout as the incoming requests in skiniZahtjev.
    return text(pictureFirstList(*rows));
}

}  // namespace web
