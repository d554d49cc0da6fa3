/*
 * Enciphers text into base64 of a random IV followed by AES blocks, and reverses it. Both
 * directions get their key from keyFor(), which derives it once per pass phrase and then serves it
 * from a shared map. The number methods only convert to and from decimal text around the string
 * methods. Enciphering reports failure as an empty string, deciphering as a Result with the
 * reason.
 */
#include "platform/crypto/string_cipher.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <climits>
#include <map>
#include <memory>
#include <mutex>

#include "platform/crypto/base64.hpp"

namespace platform {

namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kBlock = 16;
// Together with the salt, key size and hash, this count determines the key; changing it makes
// texts already stored undecipherable.
constexpr int kIterations = 100000;
// The IV is random for every text, so a fixed salt only makes the key a pure function of the
// pass phrase, which the bank tool and the game must share.
constexpr std::string_view kSalt = "kviz/string-cipher/aes-256-cbc/v1";

using Key = std::array<unsigned char, kKeySize>;

// The lock is held through the derivation, so two threads asking for the same new phrase do not
// both pay for it. The returned reference outlives the lock because map nodes do not move on
// insertion and nothing here erases them.
const Key& keyFor(const std::string& passPhrase) {
    static std::mutex mutex;
    static std::map<std::string, Key> cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(passPhrase);
    if (it != cache.end()) return it->second;
    Key key{};
    PKCS5_PBKDF2_HMAC(passPhrase.data(), static_cast<int>(passPhrase.size()),
                      reinterpret_cast<const unsigned char*>(kSalt.data()), static_cast<int>(kSalt.size()),
                      kIterations, EVP_sha256(), static_cast<int>(key.size()), key.data());
    return cache.emplace(passPhrase, key).first->second;
}

// Lets the context be freed on every early return.
struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

template <class Int>
Result<Int> parseWhole(const std::string& text, const char* what) {
    Int value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12x" fails, and so does 2147483648 when Int is 32 bits
    // wide.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return Result<Int>::failure(std::string("deciphered text is not a ") + what);
    }
    return Result<Int>::success(value);
}

}  // namespace

StringCipher::StringCipher(std::string passPhrase) : passPhrase_(std::move(passPhrase)) {}

// Later calls use the new key at once; texts enciphered before need the earlier phrase to be read.
void StringCipher::setPassPhrase(std::string passPhrase) {
    passPhrase_ = std::move(passPhrase);
}

std::string StringCipher::encryptString(std::string_view plain) const {
    // OpenSSL takes lengths as int, so the size must fit with the IV and padding added. A
    // successful result is never empty, even for empty input, so {} is unambiguous as failure.
    if (plain.size() > static_cast<size_t>(INT_MAX) - 2 * kBlock) return {};
    const Key& key = keyFor(passPhrase_);
    // IV, text and up to one block of padding. For 5 bytes that is 37, of which 32 are used after
    // the final resize, giving 44 base64 characters.
    std::string out(kBlock + plain.size() + kBlock, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    // The IV is drawn straight into the head of the output, where the cipher call below reads it
    // and decryptString() later finds it.
    if (RAND_bytes(bytes, kBlock) != 1) return {};

    Ctx ctx(EVP_CIPHER_CTX_new());
    int len1 = 0, len2 = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), bytes) != 1 ||
        EVP_EncryptUpdate(ctx.get(), bytes + kBlock, &len1,
                          reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), bytes + kBlock + len1, &len2) != 1) {
        return {};
    }
    out.resize(kBlock + static_cast<size_t>(len1 + len2));
    return base64Encode(out);
}

Result<std::string> StringCipher::decryptString(std::string_view cipherText) const {
    using R = Result<std::string>;
    auto raw = base64Decode(cipherText);
    if (!raw) return R::failure("cipher text is not valid base64");
    // Padding always adds at least one byte, so even an empty text has one cipher block after the
    // IV: 32 bytes is the least possible.
    if (raw->size() < 2 * kBlock || raw->size() % kBlock != 0 || raw->size() > static_cast<size_t>(INT_MAX)) {
        return R::failure("cipher text has the wrong length");
    }
    const Key& key = keyFor(passPhrase_);
    const auto* bytes = reinterpret_cast<const unsigned char*>(raw->data());
    // Room for a whole block more than the input, as the deciphering calls may write.
    std::string plain(raw->size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());

    Ctx ctx(EVP_CIPHER_CTX_new());
    int len1 = 0, len2 = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), bytes) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out, &len1, bytes + kBlock, static_cast<int>(raw->size() - kBlock)) !=
            1) {
        return R::failure("cipher text does not decipher");
    }
    // The padding is checked and removed only here, so the text must not be handed out before this
    // call succeeds.
    if (EVP_DecryptFinal_ex(ctx.get(), out + len1, &len2) != 1) {
        return R::failure("cipher text does not decipher (wrong pass phrase or damaged text)");
    }
    // Cuts the buffer to the real length; a length of 0 is a valid empty text, not a failure.
    plain.resize(static_cast<size_t>(len1 + len2));
    return R::success(std::move(plain));
}

std::string StringCipher::encryptInt(std::int32_t value) const {
    return encryptString(std::to_string(value));
}

Result<std::int32_t> StringCipher::decryptInt(std::string_view cipherText) const {
    auto text = decryptString(cipherText);
    // The deciphering error is passed on as it is, so callers can tell it from text that
    // deciphered but is no number.
    if (!text) return Result<std::int32_t>::failure(text.error());
    return parseWhole<std::int32_t>(*text, "32-bit number");
}

std::string StringCipher::encryptLong(std::int64_t value) const {
    return encryptString(std::to_string(value));
}

Result<std::int64_t> StringCipher::decryptLong(std::string_view cipherText) const {
    auto text = decryptString(cipherText);
    if (!text) return Result<std::int64_t>::failure(text.error());
    return parseWhole<std::int64_t>(*text, "64-bit number");
}

StringCipher& cipher() {
    // Built on the first call and shared by all callers, so a pass phrase set through it applies
    // to everyone.
    static StringCipher instance;
    return instance;
}

}  // namespace platform
