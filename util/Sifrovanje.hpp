#pragma once
// The hub's view of the AES string cipher and the digest: the six forms every score, total, XP,
// level, stored password, penalty mark and configuration value goes through. All use the one pass
// phrase the platform cipher is set up with; a text that does not decipher gives nothing back.

#include <cstdint>
#include <optional>
#include <string>

namespace sifrovanje {

std::string EncryptString(const std::string& tekst);
// The empty text when the cipher text does not decipher.
std::string DecryptString(const std::string& sifra);

std::string EncryptInt(std::int32_t broj);
std::optional<std::int32_t> DecryptInt(const std::string& sifra);

std::string EncryptLong(std::int64_t broj);
std::optional<std::int64_t> DecryptLong(const std::string& sifra);

// Lower-case hex MD5 of the UTF-8 bytes.
std::string Md5(const std::string& tekst);

}  // namespace sifrovanje
