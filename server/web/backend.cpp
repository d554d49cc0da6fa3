/*
 * Maps each endpoint name of the game's protocol to a handler and runs it once the request's hash
 * matches. The constructor fills one table with the handler, the hashed parameters and the waiting
 * flag; waits() reads the flag, and call() does the lookup, the hash check and the handler call,
 * in that order. Handlers get the raw parameters and validate them with the helpers in checks, so
 * a bad value becomes an error reply and not an exception.
 */
#include "server/web/backend.hpp"

#include <charconv>

#include "server/web/request_hash.hpp"

namespace web {

// Status stays 200 and the type plain text, so a protocol error such as "Greska" differs from
// success only in its body.
Reply text(std::string body) {
    Reply r;
    r.body = std::move(body);
    return r;
}

namespace checks {

// The view points into the map's own value, so it must not outlive the request's Params.
std::optional<std::string_view> get(const Params& p, std::string_view name) {
    auto it = p.find(name);
    if (it == p.end()) return std::nullopt;
    return std::string_view(it->second);
}

bool idText(std::string_view s, std::size_t maxBytes) {
    if (s.empty() || s.size() > maxBytes) return false;
    for (char c : s) {
        // Where char is signed, bytes from 0x80 up are negative and without the cast would fail
        // the < 0x20 test, refusing names with UTF-8 letters such as š.
        auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '|' || c == '#') return false;
    }
    return true;
}

std::optional<std::int64_t> decimal(std::string_view s) {
    std::string_view digits = s.substr(!s.empty() && s[0] == '-' ? 1 : 0);
    // A lone "-" leaves no digits and is refused. Nine digits at most keep the value within
    // ±999999999, far inside int64.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> zeroPrefixed(std::string_view s) {
    // "0150" gives 150 and "0-20" gives -20. A bare "0" is refused because no number follows the
    // prefix, so zero has to come as "00".
    if (s.size() < 2 || s[0] != '0') return std::nullopt;
    return decimal(s.substr(1));
}

}  // namespace checks

Backend::Backend(Store& store, PictureStore& pictures, Clock& clock, std::string hashKey,
                 std::chrono::milliseconds boardMaxAge, std::size_t hashThreads)
    : store_(store),
      pictures_(pictures),
      clock_(clock),
      key_(std::move(hashKey)),
      boards_(store, boardMaxAge),
      hasher_(hashThreads) {
    // Sets Endpoint::waits to false in the rows that name it; a row that leaves it out keeps the
    // default, true.
    constexpr bool kReads = false;
    endpoints_ = {
        {"addPocetak", {&Backend::addPocetak, "h", {"ID", "c"}}},
        {"addKrajSingle", {&Backend::addKrajSingle, "h", {"ID", "s"}}},
        {"addKrajMulti", {&Backend::addKrajMulti, "h", {"ID", "c", "s"}}},
        {"getStatistika", {&Backend::getStatistika, "h", {"ID"}, kReads}},
        {"getPoeni", {&Backend::getPoeni, "h", {"ID", "T", "P"}, kReads}},
        {"provjeraDeviceID", {&Backend::provjeraDeviceID, "h", {"dID"}, kReads}},
        // The game hashes its name field here, which for an own account is the ID itself.
        {"addNewUser", {&Backend::addNewUser, "H", {"ID", "Sif"}}},
        {"getData", {&Backend::getData, "H", {"ID", "Sif"}}},
        {"getDataFB", {&Backend::getDataFB, "H", {"ID"}}},
        {"ubaciSliku", {&Backend::ubaciSliku, "h", {"ID"}}},
        {"slikaProvjeri", {&Backend::slikaProvjeri, "H", {"ID"}, kReads}},
        {"skiniZahtjev", {&Backend::skiniZahtjev, "h", {"ID"}, kReads}},
        {"dodajPrijatelja", {&Backend::dodajPrijatelja, "h", {"ID", "p"}}},
        {"dodajZahtjev", {&Backend::dodajZahtjev, "h", {"ID", "p"}}},
        {"dodajZahtjevIzIgre", {&Backend::dodajZahtjev, "h", {"ID", "p"}}},
        {"ubaciUPrijatelje", {&Backend::ubaciUPrijatelje, "h", {"ID", "p"}}},
        {"izbrisiZahtjev", {&Backend::izbrisiZahtjev, "h", {"p"}}},
        {"listaPrijatelja", {&Backend::listaPrijatelja, "h", {"ID"}, kReads}},
        {"brisiPrijatelja", {&Backend::brisiPrijatelja, "h", {"ID", "p"}}},
        {"blokiranjeDodaj", {&Backend::blokiranjeDodaj, "h", {"ID", "p"}}},
        {"blokiranjeIzbrisi", {&Backend::blokiranjeIzbrisi, "h", {"p"}}},
        {"blokiranjeSkiniListu", {&Backend::blokiranjeSkiniListu, "H", {"ID"}, kReads}},
    };
}

bool Backend::signedCorrectly(const Endpoint& endpoint, const Params& params) const {
    auto given = checks::get(params, endpoint.hashName);
    if (!given) return false;
    std::string joined;
    for (const char* field : endpoint.hashFields) {
        auto value = checks::get(params, field);
        if (!value) return false;
        // Values are joined exactly as received, in table order: getPoeni with ID "ana", T "s" and
        // P "d" hashes "anasd" and the key.
        joined += *value;
    }
    return hashMatches(*given, joined, key_);
}

bool Backend::waits(std::string_view endpoint) const {
    auto it = endpoints_.find(endpoint);
    // An unknown name counts as waiting; call() then answers it with nullopt.
    return it == endpoints_.end() || it->second.waits;
}

std::optional<Reply> Backend::call(std::string_view endpoint, const Params& params) {
    auto it = endpoints_.find(endpoint);
    if (it == endpoints_.end()) return std::nullopt;
    // Nothing is read or written for a request the key did not sign.
    if (!signedCorrectly(it->second, params)) return text(replies::kError);
    return (this->*(it->second.handler))(params);
}

}  // namespace web
