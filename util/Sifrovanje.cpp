/*
 * Passes text and numbers to the platform cipher and digest, and turns the cipher's result objects
 * into plain values: a failed number becomes an empty optional, a failed text an empty string.
 */
#include "util/Sifrovanje.hpp"

#include "platform/crypto/md5.hpp"
#include "platform/crypto/string_cipher.hpp"

namespace sifrovanje {

std::string EncryptString(const std::string& tekst) {
    return platform::cipher().encryptString(tekst);
}

std::string DecryptString(const std::string& sifra) {
    auto r = platform::cipher().decryptString(sifra);
    // The error is dropped here, so a caller cannot tell a failure from a text that was really
    // empty; the number forms keep that difference.
    return r.ok() ? r.value() : std::string();
}

std::string EncryptInt(std::int32_t broj) {
    return platform::cipher().encryptInt(broj);
}

std::optional<std::int32_t> DecryptInt(const std::string& sifra) {
    auto r = platform::cipher().decryptInt(sifra);
    if (!r.ok()) return std::nullopt;
    return r.value();
}

std::string EncryptLong(std::int64_t broj) {
    return platform::cipher().encryptLong(broj);
}

std::optional<std::int64_t> DecryptLong(const std::string& sifra) {
    auto r = platform::cipher().decryptLong(sifra);
    if (!r.ok()) return std::nullopt;
    return r.value();
}

std::string Md5(const std::string& tekst) {
    return platform::md5Hex(tekst);
}

}  // namespace sifrovanje
