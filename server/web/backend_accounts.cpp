/*
 * Creates accounts, logs players in and sets their avatar number. Each handler checks its
 * parameters first and answers "Greska" when one is missing or malformed, then turns the store's
 * result into a reply text. The password hasher is used in two places: addNewUser stores a hash of
 * the secret, and getData verifies a secret against it, both after the same format check.
 */
#include "server/web/backend.hpp"
#include "server/web/password_hash.hpp"

namespace web {

namespace {

// Uppercase digits are refused too, so a secret has one accepted spelling and registration and
// login hash the same bytes.
bool lowerHex32(std::string_view s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Level 3, 450 xp and avatar 12 give "3|450|12".
std::string accountText(const Account& a) {
    return std::to_string(a.level) + "|" + std::to_string(a.xp) + "|" + std::to_string(a.avatar);
}

constexpr std::int64_t kMaxAvatar = 999;

}  // namespace

Reply Backend::provjeraDeviceID(const Params& p) {
    auto device = checks::get(p, "dID");
    if (!device || !checks::idText(*device, checks::kMaxDeviceBytes)) return text(replies::kError);
    return text(store_.deviceHasAccount(std::string(*device)) ? replies::kThere : replies::kNone);
}

Reply Backend::addNewUser(const Params& p) {
    auto id = checks::get(p, "ID");
    auto secret = checks::get(p, "Sif");
    auto device = checks::get(p, "dID");
    auto name = checks::get(p, "ime");
    if (!id || !checks::idText(*id) || !secret || !lowerHex32(*secret) || !device ||
        !checks::idText(*device, checks::kMaxDeviceBytes) || !name || !checks::idText(*name))
        return text(replies::kError);
    std::string playerId(*id);
    std::string deviceId(*device);
    // Cheap refusals first; the store checks both again under its write lock.
    if (store_.userExists(playerId)) return text(replies::kTaken);
    if (store_.deviceHasAccount(deviceId)) return text(replies::kThere);
    // Hashing comes after the two lookups so that a refused registration does not pay for it.
    auto hash = hasher_.hash(*secret);
    if (!hash) return text(replies::kError);
    // Another request may take the name or the device while this one is hashing, so the store's
    // result decides, with the same replies as the early checks.
    switch (store_.createAccount(playerId, std::string(*name), *hash, deviceId, clock_.now())) {
        case CreateResult::Ok:
            return text(replies::kOk);
        case CreateResult::NameTaken:
            return text(replies::kTaken);
        case CreateResult::DeviceUsed:
            return text(replies::kThere);
        case CreateResult::Failed:
            break;
    }
    return text(replies::kError);
}

Reply Backend::getData(const Params& p) {
    auto id = checks::get(p, "ID");
    auto secret = checks::get(p, "Sif");
    if (!id || !checks::idText(*id) || !secret || !lowerHex32(*secret)) return text(replies::kError);
    auto account = store_.account(std::string(*id));
    // Social accounts have no password, so they never log in here.
    if (!account || account->social || !hasher_.verify(account->passwordHash, *secret))
        return text(replies::kNone);
    return text(accountText(*account));
}

Reply Backend::getDataFB(const Params& p) {
    auto id = checks::get(p, "ID");
    auto name = checks::get(p, "ime");
    if (!id || !checks::idText(*id) || !name || !checks::idText(*name)) return text(replies::kError);
    // An own account's ID is refused: this login has no password to check.
    auto account = store_.socialAccount(std::string(*id), std::string(*name), clock_.now());
    if (!account) return text(replies::kNone);
    // Unlike getData, this reply has two fields and leaves out the avatar.
    return text(std::to_string(account->level) + "|" + std::to_string(account->xp));
}

Reply Backend::ubaciSliku(const Params& p) {
    auto id = checks::get(p, "ID");
    auto avatarText = checks::get(p, "s");
    if (!id || !checks::idText(*id) || !avatarText) return text(replies::kError);
    auto avatar = checks::zeroPrefixed(*avatarText);
    // "012" is avatar 12. The lower bound is needed because zeroPrefixed also accepts "0-1", which
    // is -1; 0 and 999 are both allowed.
    if (!avatar || *avatar < 0 || *avatar > kMaxAvatar) return text(replies::kError);
    if (!store_.setAvatar(std::string(*id), *avatar)) return text(replies::kNone);
    return text(replies::kOk);
}

}  // namespace web
