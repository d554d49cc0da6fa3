#include "server/web/password_hash.hpp"

#include <argon2.h>
#include <sodium.h>
#include <sys/mman.h>

#include <charconv>
#include <cstdint>

#include "server/web/argon2id_one_lane.hpp"

namespace web {

namespace {

// Argon2id with 19 MiB and 2 passes: the lowest cost current guidance still accepts, so a login
// costs tens of milliseconds, not hundreds, on a busy server. The stored text is the standard
// "$argon2id$v=19$m=19456,t=2,p=1$<salt>$<hash>", the same libsodium's crypto_pwhash_str makes.
constexpr std::uint32_t kPasses = 2;
constexpr std::uint32_t kMemoryKiB = 19 * 1024;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
// Stored texts asking for more than this are refused rather than allowed to take the memory.
constexpr std::uint32_t kMaxMemoryKiB = 256 * 1024;

// Each thread keeps its hash memory between hashes. Fresh memory for every hash (what libsodium
// does) left the kernel's page bookkeeping as the bottleneck: 15 cores hashed no faster than 4.
// The memory is mapped directly, not taken from malloc, so giving it back really returns it.
struct WorkMemory {
    void* bytes = nullptr;
    std::size_t size = 0;

    ~WorkMemory() { release(); }
    void release() {
        if (bytes) ::munmap(bytes, size);
        bytes = nullptr;
        size = 0;
    }
};
thread_local WorkMemory workMemory;

int lendMemory(std::uint8_t** memory, std::size_t bytes) {
    if (workMemory.size < bytes) {
        workMemory.release();
        void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) return ARGON2_MEMORY_ALLOCATION_ERROR;
        workMemory.bytes = mapped;
        workMemory.size = bytes;
    }
    *memory = static_cast<std::uint8_t*>(workMemory.bytes);
    return ARGON2_OK;
}

void keepMemory(std::uint8_t*, std::size_t) {}

bool argon2id(std::string_view secret, const std::uint8_t* salt, std::size_t saltBytes, std::uint32_t passes,
              std::uint32_t memoryKiB, std::uint32_t lanes, std::uint8_t* out, std::size_t outBytes) {
    // One lane (what this server writes) on the vector code. The blocks stay in the thread's
    // memory only until the next hash overwrites them or the pool, idle, unmaps them.
    if (lanes == 1 && oneLaneAvailable()) {
        std::uint8_t* memory = nullptr;
        if (lendMemory(&memory, oneLaneMemoryBytes(memoryKiB)) != ARGON2_OK) return false;
        if (argon2idOneLane(secret, salt, saltBytes, passes, memoryKiB, out, outBytes, memory)) return true;
    }
    argon2_context c{};
    c.out = out;
    c.outlen = static_cast<std::uint32_t>(outBytes);
    c.pwd = reinterpret_cast<std::uint8_t*>(const_cast<char*>(secret.data()));
    c.pwdlen = static_cast<std::uint32_t>(secret.size());
    c.salt = const_cast<std::uint8_t*>(salt);
    c.saltlen = static_cast<std::uint32_t>(saltBytes);
    c.t_cost = passes;
    c.m_cost = memoryKiB;
    c.lanes = lanes;
    c.threads = 1;
    c.version = ARGON2_VERSION_13;
    c.allocate_cbk = lendMemory;
    c.free_cbk = keepMemory;
    c.flags = ARGON2_DEFAULT_FLAGS;
    return argon2_ctx(&c, Argon2_id) == ARGON2_OK;
}

std::string base64(const std::uint8_t* bytes, std::size_t size) {
    std::string out(sodium_base64_encoded_len(size, sodium_base64_VARIANT_ORIGINAL_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
    out.resize(out.size() - 1);  // the terminating NUL
    return out;
}

bool unbase64(std::string_view text, std::uint8_t* out, std::size_t capacity, std::size_t& size) {
    return sodium_base642bin(out, capacity, text.data(), text.size(), nullptr, &size, nullptr,
                             sodium_base64_VARIANT_ORIGINAL_NO_PADDING) == 0 &&
           size > 0;
}

bool number(std::string_view& s, std::string_view prefix, std::uint32_t& value) {
    if (s.substr(0, prefix.size()) != prefix) return false;
    s.remove_prefix(prefix.size());
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc()) return false;
    s.remove_prefix(static_cast<std::size_t>(end - s.data()));
    return true;
}

// Checks an argon2id text with the thread's kept memory; nullopt when the text is of another form.
std::optional<bool> verifyArgon2id(std::string_view stored, std::string_view secret) {
    std::uint32_t version = 0, memoryKiB = 0, passes = 0, lanes = 0;
    std::string_view s = stored;
    if (!number(s, "$argon2id$v=", version) || version != ARGON2_VERSION_13) return std::nullopt;
    if (!number(s, "$m=", memoryKiB) || !number(s, ",t=", passes) || !number(s, ",p=", lanes) ||
        s.substr(0, 1) != "$")
        return std::nullopt;
    s.remove_prefix(1);
    std::size_t dollar = s.find('$');
    if (dollar == std::string_view::npos) return std::nullopt;
    if (memoryKiB > kMaxMemoryKiB || passes < 1 || passes > 16 || lanes < 1 || lanes > 16) return false;
    std::uint8_t salt[64], expected[64], actual[64];
    std::size_t saltBytes = 0, hashBytes = 0;
    if (!unbase64(s.substr(0, dollar), salt, sizeof salt, saltBytes) ||
        !unbase64(s.substr(dollar + 1), expected, sizeof expected, hashBytes) || hashBytes < 16)
        return false;
    if (!argon2id(secret, salt, saltBytes, passes, memoryKiB, lanes, actual, hashBytes)) return false;
    return sodium_memcmp(actual, expected, hashBytes) == 0;
}

}  // namespace

std::optional<std::string> hashPassword(std::string_view secret) {
    std::uint8_t salt[kSaltBytes], hash[kHashBytes];
    randombytes_buf(salt, sizeof salt);
    if (!argon2id(secret, salt, sizeof salt, kPasses, kMemoryKiB, 1, hash, sizeof hash)) return std::nullopt;
    return "$argon2id$v=19$m=" + std::to_string(kMemoryKiB) + ",t=" + std::to_string(kPasses) + ",p=1$" +
           base64(salt, sizeof salt) + "$" + base64(hash, sizeof hash);
}

bool verifyPassword(const std::string& stored, std::string_view secret) {
    if (stored.empty()) return false;
    if (auto checked = verifyArgon2id(stored, secret)) return *checked;
    return crypto_pwhash_str_verify(stored.c_str(), secret.data(), secret.size()) == 0;
}

void releaseHashMemory() {
    workMemory.release();
}

PasswordHasher::PasswordHasher(std::size_t threads) : pool_(threads == 0 ? 1 : threads, "kviz-web-hash") {}

template <typename Fn>
auto PasswordHasher::onPool(Fn&& fn) {
    ++waiting_;
    return pool_.call([this, &fn] {
        --waiting_;
        auto result = fn();
        // The memory is kept only while more hashes wait, so an idle server holds none of it.
        if (waiting_.load() == 0) releaseHashMemory();
        return result;
    });
}

std::optional<std::string> PasswordHasher::hash(std::string_view secret) {
    return onPool([secret] { return hashPassword(secret); });
}

bool PasswordHasher::verify(const std::string& stored, std::string_view secret) {
    return onPool([&stored, secret] { return verifyPassword(stored, secret); });
}

}  // namespace web
