#include "server/web/password_hash.hpp"

#include <sodium.h>

namespace web {

namespace {

static_assert(crypto_pwhash_ALG_DEFAULT == crypto_pwhash_ALG_ARGON2ID13,
              "crypto_pwhash_str must make argon2id");

// Argon2id with 19 MiB and 2 passes: the lowest cost current guidance still accepts, so a login
// costs tens of milliseconds, not hundreds, on a busy server.
constexpr unsigned long long kOps = 2;
constexpr size_t kMemory = size_t{19} * 1024 * 1024;

}  // namespace

std::optional<std::string> hashPassword(std::string_view secret) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, secret.data(), secret.size(), kOps, kMemory) != 0) return std::nullopt;
    return std::string(out);
}

bool verifyPassword(const std::string& stored, std::string_view secret) {
    if (stored.empty()) return false;
    return crypto_pwhash_str_verify(stored.c_str(), secret.data(), secret.size()) == 0;
}

PasswordHasher::PasswordHasher(std::size_t threads) : pool_(threads == 0 ? 1 : threads, "kviz-web-hash") {}

std::optional<std::string> PasswordHasher::hash(std::string_view secret) {
    return pool_.call([secret] { return hashPassword(secret); });
}

bool PasswordHasher::verify(const std::string& stored, std::string_view secret) {
    return pool_.call([&stored, secret] { return verifyPassword(stored, secret); });
}

}  // namespace web
