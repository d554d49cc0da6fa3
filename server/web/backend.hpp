#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/web/clock.hpp"
#include "server/web/leaderboard_cache.hpp"
#include "server/web/password_hash.hpp"
#include "server/web/periods.hpp"
#include "server/web/picture_store.hpp"
#include "server/web/query.hpp"
#include "server/web/store.hpp"

namespace web {

struct Reply {
    int status = 200;
    std::string body;
    std::string_view contentType = "text/plain; charset=utf-8";  // always a literal
};

// Every endpoint of the game's web protocol, independent of HTTP and of the database behind Store.
class Backend {
public:
    static constexpr int kDailyRequestLimit = 5;
    static constexpr int kSearchRows = 30;

    Backend(Store& store, PictureStore& pictures, Clock& clock, std::string hashKey,
            std::chrono::milliseconds boardMaxAge, std::size_t hashThreads);

    // True for the endpoints that may wait (a write's commit, a password hash, a name search),
    // which the HTTP layer runs off its event loop; the others answer at once from memory or a read.
    bool waits(std::string_view endpoint) const;

    // A "<name>.php" GET with its decoded parameters; nullopt when there is no such endpoint.
    std::optional<Reply> call(std::string_view endpoint, const Params& params);
    // The multipart picture upload: the form's file name and content.
    Reply uploadPicture(std::string_view fileName, std::string_view content);
    // "slike/<id>.jpg" with the ID already decoded.
    Reply picture(std::string_view id);
    // One word report: kind 'n' unknown, 'p' accepted; the reply is the word's count.
    Reply wordReport(char kind, std::string_view word);

private:
    using Handler = Reply (Backend::*)(const Params&);
    struct Endpoint {
        Handler handler;
        const char* hashName;                 // "h" or "H"
        std::vector<const char*> hashFields;  // parameter values hashed, in this order, before the key
        bool waits = true;
    };

    bool signedCorrectly(const Endpoint& endpoint, const Params& params) const;

    Reply refusedReport(std::string_view id);
    Reply addPocetak(const Params& p);
    Reply addKrajSingle(const Params& p);
    Reply addKrajMulti(const Params& p);
    Reply getStatistika(const Params& p);
    Reply getPoeni(const Params& p);

    Reply provjeraDeviceID(const Params& p);
    Reply addNewUser(const Params& p);
    Reply getData(const Params& p);
    Reply getDataFB(const Params& p);
    Reply ubaciSliku(const Params& p);
    Reply slikaProvjeri(const Params& p);

    Reply skiniZahtjev(const Params& p);
    Reply dodajPrijatelja(const Params& p);
    Reply dodajZahtjev(const Params& p);
    Reply ubaciUPrijatelje(const Params& p);
    Reply izbrisiZahtjev(const Params& p);
    Reply listaPrijatelja(const Params& p);
    Reply brisiPrijatelja(const Params& p);
    Reply blokiranjeDodaj(const Params& p);
    Reply blokiranjeIzbrisi(const Params& p);
    Reply blokiranjeSkiniListu(const Params& p);

    Store& store_;
    PictureStore& pictures_;
    Clock& clock_;
    std::string key_;
    LeaderboardCache boards_;
    PeriodCalendar calendar_;
    PasswordHasher hasher_;
    std::unordered_map<std::string_view, Endpoint> endpoints_;
};

// Reply texts of the protocol.
namespace replies {
inline constexpr const char* kOk = "OK";
inline constexpr const char* kError = "Greska";
inline constexpr const char* kNone = "NEMA";
inline constexpr const char* kThere = "IMA";
inline constexpr const char* kTaken = "ZAUZETO";
inline constexpr const char* kLimit = "LIMIT";
inline constexpr const char* kNoPicture = "Nema";
}  // namespace replies

Reply text(std::string body);

// Checks shared by the endpoint families.
namespace checks {
inline constexpr std::size_t kMaxIdBytes = 64;
inline constexpr std::size_t kMaxDeviceBytes = 128;

// A parameter's value, when present.
std::optional<std::string_view> get(const Params& p, std::string_view name);
// A Player ID or name: 1 to 64 bytes, no control characters, and neither '|' nor '#', which
// separate the fields of the list replies.
bool idText(std::string_view s, std::size_t maxBytes = kMaxIdBytes);
// A value sent after a literal "0" ("&p=0" + points): the "0", then a decimal integer, perhaps
// negative, of at most 9 digits.
std::optional<std::int64_t> zeroPrefixed(std::string_view s);
// A plain decimal number of at most 9 digits.
std::optional<std::int64_t> decimal(std::string_view s);
}  // namespace checks

}  // namespace web
