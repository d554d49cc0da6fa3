/*
 * Hashes the text in one OpenSSL call and writes each digest byte as two digits, high half first,
 * so 0x0A becomes "0a" and keeps its leading zero.
 */
#include "platform/crypto/md5.hpp"

#include <openssl/evp.h>

namespace platform {

std::string md5Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

}  // namespace platform
