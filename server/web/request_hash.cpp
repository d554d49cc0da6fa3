#include "server/web/request_hash.hpp"

#include <openssl/evp.h>
#include <sodium.h>

namespace web {

std::string md5Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(static_cast<std::size_t>(length) * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

bool hashMatches(std::string_view given, std::string_view joinedFields, std::string_view key) {
    if (given.size() != 32) return false;
    std::string input;
    input.reserve(joinedFields.size() + key.size());
    input.append(joinedFields).append(key);
    std::string expected = md5Hex(input);
    if (expected.size() != 32) return false;
    return sodium_memcmp(given.data(), expected.data(), 32) == 0;
}

}  // namespace web
