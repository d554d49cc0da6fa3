/*
 * Computes MD5 texts with OpenSSL and checks a request's hash against its fields and the key.
 * hashMatches joins the two, has md5Hex digest them and compares the results; a failed digest
 * comes back as empty text and counts as no match.
 */
#include "server/web/request_hash.hpp"

#include <openssl/evp.h>
#include <sodium.h>

#include <memory>

namespace web {

namespace {

// The digest is looked up once and each thread keeps its context: a lookup per call takes the
// library's global locks, on every signed request.
const EVP_MD* md5Digest() {
    // A failed fetch is kept as well, so md5Hex then returns empty text for the life of the
    // process.
    static EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return md;
}

struct ContextDeleter {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
thread_local std::unique_ptr<EVP_MD_CTX, ContextDeleter> context(EVP_MD_CTX_new());

}  // namespace

std::string md5Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_MD_CTX* c = context.get();
    // Init resets the thread's context, so nothing carries over from an earlier call.
    if (!c || !md5Digest() || EVP_DigestInit_ex2(c, md5Digest(), nullptr) != 1 ||
        EVP_DigestUpdate(c, text.data(), text.size()) != 1 || EVP_DigestFinal_ex(c, digest, &length) != 1)
        return {};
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
    // Guards the fixed 32-byte comparison against the empty text of a failed digest.
    if (expected.size() != 32) return false;
    return sodium_memcmp(given.data(), expected.data(), 32) == 0;
}

}  // namespace web
