#pragma once
// The string cipher that holds scores, XP, levels, the saved password, the configuration values and
// the text assets. AES-256-CBC under a key derived from the pass phrase with PBKDF2-HMAC-SHA256;
// every encipherment draws a fresh random IV, so equal values give different texts. The text is
// base64 of IV followed by the cipher blocks, printable and safe to store anywhere.
//
// The derived key is cached per pass phrase for the whole process, so deciphering many numbers a
// frame costs one AES pass each, not a key derivation.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/result.hpp"

namespace platform {

class StringCipher {
public:
    StringCipher() = default;
    explicit StringCipher(std::string passPhrase);

    void setPassPhrase(std::string passPhrase);
    bool hasPassPhrase() const { return !passPhrase_.empty(); }

    std::string encryptString(std::string_view plain) const;
    Result<std::string> decryptString(std::string_view cipherText) const;

    // Numbers travel as their decimal text.
    std::string encryptInt(std::int32_t value) const;
    Result<std::int32_t> decryptInt(std::string_view cipherText) const;
    std::string encryptLong(std::int64_t value) const;
    Result<std::int64_t> decryptLong(std::string_view cipherText) const;

private:
    std::string passPhrase_;
};

// The cipher the game uses; the program sets its pass phrase from the settings at start.
StringCipher& cipher();

}  // namespace platform
