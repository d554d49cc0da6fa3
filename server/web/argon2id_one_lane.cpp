#include "server/web/argon2id_one_lane.hpp"

#include <sodium.h>

#include <atomic>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
// Enables AVX2 for the marked functions alone, whatever the build flags. They may run only after
// oneLaneAvailable() has returned true; elsewhere their instructions would fault.
#define KVIZ_VECTOR __attribute__((target("avx2")))
#endif

namespace web {

namespace {

constexpr std::size_t kBlockBytes = 1024;
constexpr std::size_t kWords = kBlockBytes / 8;
constexpr std::uint32_t kSyncPoints = 4;
constexpr std::uint32_t kVersion = 0x13;
constexpr std::uint32_t kTypeId = 2;
// One address block holds 128 words and each position uses one, so a new block is due every 128
// positions.
constexpr std::uint32_t kAddressesPerBlock = kWords;

struct alignas(16) Block {
    std::uint64_t v[kWords];
};

// Writes the low byte first on any machine, as the hash input requires: 1024 becomes 00 04 00 00.
void store32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// H' of RFC 9106: a hash of any length made from BLAKE2b, whose own output is at most 64 bytes.
void longHash(std::uint8_t* out, std::size_t outBytes, const std::uint8_t* in, std::size_t inBytes) {
    std::uint8_t length[4];
    // The length is part of the input, so a shorter hash is not simply the start of a longer one.
    store32(length, static_cast<std::uint32_t>(outBytes));
    crypto_generichash_blake2b_state state;
    if (outBytes <= crypto_generichash_blake2b_BYTES_MAX) {
        crypto_generichash_blake2b_init(&state, nullptr, 0, outBytes);
        crypto_generichash_blake2b_update(&state, length, sizeof length);
        crypto_generichash_blake2b_update(&state, in, inBytes);
        crypto_generichash_blake2b_final(&state, out, outBytes);
        return;
    }
    constexpr std::size_t kFull = crypto_generichash_blake2b_BYTES_MAX, kHalf = kFull / 2;
    std::uint8_t v[kFull];
    crypto_generichash_blake2b_init(&state, nullptr, 0, kFull);
    crypto_generichash_blake2b_update(&state, length, sizeof length);
    crypto_generichash_blake2b_update(&state, in, inBytes);
    crypto_generichash_blake2b_final(&state, v, kFull);
    std::memcpy(out, v, kHalf);
    out += kHalf;
    std::size_t left = outBytes - kHalf;
    // Each round hashes the last 64 bytes again and gives out only half of them; the final hash is
    // given out whole. For 1024 bytes that is 32, then 29 rounds of 32, then 64.
    while (left > kFull) {
        crypto_generichash_blake2b(v, kFull, v, kFull, nullptr, 0);
        std::memcpy(out, v, kHalf);
        out += kHalf;
        left -= kHalf;
    }
    crypto_generichash_blake2b(out, left, v, kFull, nullptr, 0);
}

#if defined(__x86_64__)

// Computes x + y + 2 * low(x) * low(y) modulo 2^64 in each of four words; 3 and 5 give 8 + 30 =
// 38. The multiplication is what sets it apart from BLAKE2b's plain addition.
KVIZ_VECTOR inline __m256i blaMka(__m256i x, __m256i y) {
    __m256i product = _mm256_mul_epu32(x, y);  // the low 32 bits of each word, multiplied
    return _mm256_add_epi64(_mm256_add_epi64(x, y), _mm256_add_epi64(product, product));
}

KVIZ_VECTOR inline __m256i rotr32(__m256i x) {
    return _mm256_shuffle_epi32(x, _MM_SHUFFLE(2, 3, 0, 1));
}
KVIZ_VECTOR inline __m256i rotr24(__m256i x) {
    // The byte shuffle works within each 128-bit half, so the pattern for two words is listed
    // twice.
    return _mm256_shuffle_epi8(x, _mm256_setr_epi8(3, 4, 5, 6, 7, 0, 1, 2, 11, 12, 13, 14, 15, 8, 9, 10, 3, 4,
                                                   5, 6, 7, 0, 1, 2, 11, 12, 13, 14, 15, 8, 9, 10));
}
KVIZ_VECTOR inline __m256i rotr16(__m256i x) {
    return _mm256_shuffle_epi8(x, _mm256_setr_epi8(2, 3, 4, 5, 6, 7, 0, 1, 10, 11, 12, 13, 14, 15, 8, 9, 2, 3,
                                                   4, 5, 6, 7, 0, 1, 10, 11, 12, 13, 14, 15, 8, 9));
}
KVIZ_VECTOR inline __m256i rotr63(__m256i x) {
    // Rotating right by 63 is rotating left by one: x + x shifts left, and the top bit comes back
    // in at the bottom.
    return _mm256_xor_si256(_mm256_srli_epi64(x, 63), _mm256_add_epi64(x, x));
}

// The 16 words of one permutation as a 4×4 matrix, a row to a register.
struct Matrix {
    __m256i a, b, c, d;
};

// Two permutations side by side, so the processor always has independent work.
template <bool Second>
KVIZ_VECTOR inline void halfRound(Matrix& x, Matrix& y) {
    // The statement order a, d, c, b matters, as each step uses the row just changed. Second picks
    // the rotations 16 and 63 instead of 32 and 24, and being a template argument it costs no
    // branch.
    x.a = blaMka(x.a, x.b);
    y.a = blaMka(y.a, y.b);
    x.d = _mm256_xor_si256(x.d, x.a);
    y.d = _mm256_xor_si256(y.d, y.a);
    x.d = Second ? rotr16(x.d) : rotr32(x.d);
    y.d = Second ? rotr16(y.d) : rotr32(y.d);
    x.c = blaMka(x.c, x.d);
    y.c = blaMka(y.c, y.d);
    x.b = _mm256_xor_si256(x.b, x.c);
    y.b = _mm256_xor_si256(y.b, y.c);
    x.b = Second ? rotr63(x.b) : rotr24(x.b);
    y.b = Second ? rotr63(y.b) : rotr24(y.b);
}

// Rotates rows b, c and d by one, two and three words: diagonals become columns (and back).
template <int B, int C, int D>
KVIZ_VECTOR inline void turn(Matrix& x) {
    // The instruction needs its pattern as a compile-time constant, hence the template arguments.
    // _MM_SHUFFLE(0, 3, 2, 1) turns words 0 1 2 3 into 1 2 3 0.
    x.b = _mm256_permute4x64_epi64(x.b, B);
    x.c = _mm256_permute4x64_epi64(x.c, C);
    x.d = _mm256_permute4x64_epi64(x.d, D);
}

KVIZ_VECTOR inline void permute(Matrix& x, Matrix& y) {
    halfRound<false>(x, y);
    halfRound<true>(x, y);
    turn<_MM_SHUFFLE(0, 3, 2, 1), _MM_SHUFFLE(1, 0, 3, 2), _MM_SHUFFLE(2, 1, 0, 3)>(x);
    turn<_MM_SHUFFLE(0, 3, 2, 1), _MM_SHUFFLE(1, 0, 3, 2), _MM_SHUFFLE(2, 1, 0, 3)>(y);
    halfRound<false>(x, y);
    halfRound<true>(x, y);
    // The patterns for b and d are swapped against the first turn, which puts every word back in
    // its own column.
    turn<_MM_SHUFFLE(2, 1, 0, 3), _MM_SHUFFLE(1, 0, 3, 2), _MM_SHUFFLE(0, 3, 2, 1)>(x);
    turn<_MM_SHUFFLE(2, 1, 0, 3), _MM_SHUFFLE(1, 0, 3, 2), _MM_SHUFFLE(0, 3, 2, 1)>(y);
}

// The compression G: next = P(prev ^ ref) ^ prev ^ ref, and ^ next's old value on later passes.
// P runs on the block's eight rows of 16 words, then on its eight columns of 16-byte pairs.
KVIZ_VECTOR void compress(const Block& prev, const Block& ref, Block& next, bool withOld) {
    constexpr int kRegisters = kBlockBytes / 32;
    __m256i r[kRegisters], keep[kRegisters];
    auto* p = reinterpret_cast<const __m256i*>(prev.v);
    auto* q = reinterpret_cast<const __m256i*>(ref.v);
    auto* n = reinterpret_cast<__m256i*>(next.v);
    for (int i = 0; i < kRegisters; ++i) {
        r[i] = _mm256_xor_si256(_mm256_loadu_si256(p + i), _mm256_loadu_si256(q + i));
        // All inputs are read into registers before anything is stored, so next may be the same
        // block as prev or ref; fillSegment() relies on this for its addresses.
        keep[i] = withOld ? _mm256_xor_si256(r[i], _mm256_loadu_si256(n + i)) : r[i];
    }
    // A row of 16 words fills four registers, so each step takes two rows: registers 0 to 7, then
    // 8 to 15, and so on.
    for (int row = 0; row < 8; row += 2) {
        Matrix x{r[4 * row], r[4 * row + 1], r[4 * row + 2], r[4 * row + 3]};
        Matrix y{r[4 * row + 4], r[4 * row + 5], r[4 * row + 6], r[4 * row + 7]};
        permute(x, y);
        r[4 * row] = x.a, r[4 * row + 1] = x.b, r[4 * row + 2] = x.c, r[4 * row + 3] = x.d;
        r[4 * row + 4] = y.a, r[4 * row + 5] = y.b, r[4 * row + 6] = y.c, r[4 * row + 7] = y.d;
    }
    // Columns 2k and 2k+1 are the low and high halves of the same eight registers.
    for (int k = 0; k < 4; ++k) {
        Matrix x, y;
        __m256i* rows[4][2] = {
            {&r[k], &r[4 + k]}, {&r[8 + k], &r[12 + k]}, {&r[16 + k], &r[20 + k]}, {&r[24 + k], &r[28 + k]}};
        __m256i* xs[4] = {&x.a, &x.b, &x.c, &x.d};
        __m256i* ys[4] = {&y.a, &y.b, &y.c, &y.d};
        // 0x20 joins the low halves of two registers and 0x31 the high halves. Applying the same
        // two selections to the results restores the original layout, which is how the words are
        // written back below.
        for (int m = 0; m < 4; ++m) {
            *xs[m] = _mm256_permute2x128_si256(*rows[m][0], *rows[m][1], 0x20);
            *ys[m] = _mm256_permute2x128_si256(*rows[m][0], *rows[m][1], 0x31);
        }
        permute(x, y);
        for (int m = 0; m < 4; ++m) {
            *rows[m][0] = _mm256_permute2x128_si256(*xs[m], *ys[m], 0x20);
            *rows[m][1] = _mm256_permute2x128_si256(*xs[m], *ys[m], 0x31);
        }
    }
    for (int i = 0; i < kRegisters; ++i) _mm256_storeu_si256(n + i, _mm256_xor_si256(r[i], keep[i]));
}

// The reference block lies anywhere in memory: asking for all its lines at once lets them arrive
// together instead of one after another.
KVIZ_VECTOR inline void prefetch(const Block& block) {
    for (std::size_t line = 0; line < kBlockBytes; line += 64)
        _mm_prefetch(reinterpret_cast<const char*>(block.v) + line, _MM_HINT_T0);
}

struct Instance {
    Block* memory;
    std::uint32_t blocks;   // the lane's length
    std::uint32_t segment;  // a quarter of it
    std::uint32_t passes;
};

// Where block `index` of a slice takes its second input from, out of the blocks it may use.
std::uint32_t referenceIndex(const Instance& in, std::uint32_t pass, std::uint32_t slice, std::uint32_t index,
                             std::uint32_t random) {
    // Counts the usable blocks, leaving out the previous one, which is already the first input.
    // The first pass may use only what has been written so far; later passes may use all but the
    // segment being filled, plus its finished part. It is at least 1, because the first slice
    // starts at index 2 and a segment has at least two blocks.
    std::uint32_t area;
    if (pass == 0)
        area = slice * in.segment + index - 1;
    else
        area = in.blocks - in.segment + index - 1;
    std::uint64_t relative = random;
    // Squaring favours recent blocks. With 64 blocks, pass 0, slice 1, index 3 and random 2^31,
    // area is 18, the square gives 2^30, and the result is 18 - 1 - 4 = block 13.
    relative = relative * relative >> 32;
    relative = area - 1 - (area * relative >> 32);
    // On later passes the oldest usable block is the one after the current segment, so counting
    // starts there and wraps at the end of the lane. The same example on pass 1 has area 50 and
    // start 32: 32 + 37 = 69, which is block 5.
    std::uint32_t start = (pass == 0 || slice == kSyncPoints - 1) ? 0 : (slice + 1) * in.segment;
    return static_cast<std::uint32_t>((start + relative) % in.blocks);
}

KVIZ_VECTOR void fillSegment(const Instance& in, std::uint32_t pass, std::uint32_t slice) {
    // Argon2id: the first half of the first pass picks its inputs independently of the data.
    bool independent = pass == 0 && slice < kSyncPoints / 2;
    Block zero{}, input{}, addresses{};
    if (independent) {
        input.v[0] = pass;
        input.v[1] = 0;  // the lane
        input.v[2] = slice;
        input.v[3] = in.blocks;
        input.v[4] = in.passes;
        input.v[5] = kTypeId;
    }
    auto nextAddresses = [&] {
        // The counter goes up before use, so the first address block is made with 1 and no two in
        // a segment are alike.
        ++input.v[6];
        compress(zero, input, addresses, false);
        compress(zero, addresses, addresses, false);
    };
    std::uint32_t first = 0;
    if (pass == 0 && slice == 0) {
        first = 2;  // the first two blocks come from the seed
        // The loop starts at 2 here and would not reach a multiple of 128 until later, so the
        // first addresses must be made now.
        if (independent) nextAddresses();
    }
    for (std::uint32_t i = first; i < in.segment; ++i) {
        std::uint32_t current = slice * in.segment + i;
        // The lane is a ring: on later passes block 0 follows the last block. On the first pass
        // block 0 comes from the seed, so this case does not arise.
        std::uint32_t previous = current == 0 ? in.blocks - 1 : current - 1;
        if (independent && i % kAddressesPerBlock == 0) nextAddresses();
        // The data-dependent choice reads the block just written, so it cannot be known before
        // that block is finished.
        std::uint64_t random = independent ? addresses.v[i % kAddressesPerBlock] : in.memory[previous].v[0];
        std::uint32_t ref = referenceIndex(in, pass, slice, i, static_cast<std::uint32_t>(random));
        prefetch(in.memory[ref]);
        // From the second pass on, the block's old content is mixed in instead of being
        // overwritten.
        compress(in.memory[previous], in.memory[ref], in.memory[current], pass > 0);
    }
}

#endif

}  // namespace

// Rounds down to a multiple of four blocks, as argon2idOneLane() does: 1023 KiB gives 1020 blocks,
// or 1044480 bytes. A smaller buffer would be overrun.
std::size_t oneLaneMemoryBytes(std::uint32_t memoryKiB) {
    return static_cast<std::size_t>(memoryKiB / kSyncPoints * kSyncPoints) * kBlockBytes;
}

namespace {
std::atomic<bool> oneLaneOn{true};
}  // namespace

bool oneLaneAvailable() {
#if defined(__x86_64__)
    static const bool available = __builtin_cpu_supports("avx2");
    return available && oneLaneOn.load(std::memory_order_relaxed);
#else
    return false;
#endif
}

void useOneLane(bool on) {
    oneLaneOn.store(on, std::memory_order_relaxed);
}

bool argon2idOneLane(std::string_view secret, const std::uint8_t* salt, std::size_t saltBytes,
                     std::uint32_t passes, std::uint32_t memoryKiB, std::uint8_t* out, std::size_t outBytes,
                     void* memory) {
#if defined(__x86_64__)
    // Refused input leaves out untouched. The lower limit of 8 KiB gives each segment two blocks,
    // which referenceIndex() needs, and the upper limits keep the lengths within the 32-bit fields
    // hashed below.
    if (!oneLaneAvailable() || passes < 1 || memoryKiB < 2 * kSyncPoints || outBytes < 4 ||
        outBytes > 0xFFFFFFFFu || saltBytes < 8 || saltBytes > 0xFFFFFFFFu || secret.size() > 0xFFFFFFFFu ||
        memory == nullptr)
        return false;
    Instance in{static_cast<Block*>(memory), memoryKiB / kSyncPoints * kSyncPoints, memoryKiB / kSyncPoints,
                passes};

    // H0: the parameters, the secret and the salt (no key, no associated data).
    std::uint8_t seed[crypto_generichash_blake2b_BYTES_MAX + 8];
    {
        crypto_generichash_blake2b_state state;
        crypto_generichash_blake2b_init(&state, nullptr, 0, crypto_generichash_blake2b_BYTES_MAX);
        auto add32 = [&state](std::uint32_t value) {
            std::uint8_t bytes[4];
            store32(bytes, value);
            crypto_generichash_blake2b_update(&state, bytes, sizeof bytes);
        };
        add32(1);  // lanes
        add32(static_cast<std::uint32_t>(outBytes));
        // The requested size goes in, not the rounded one, so 1020 and 1023 KiB give different
        // hashes although both fill 1020 blocks.
        add32(memoryKiB);
        add32(passes);
        add32(kVersion);
        add32(kTypeId);
        // Each variable-length input follows its own length, so moving a byte from the secret to
        // the salt changes the hash.
        add32(static_cast<std::uint32_t>(secret.size()));
        crypto_generichash_blake2b_update(&state, reinterpret_cast<const std::uint8_t*>(secret.data()),
                                          secret.size());
        add32(static_cast<std::uint32_t>(saltBytes));
        crypto_generichash_blake2b_update(&state, salt, saltBytes);
        add32(0);  // key
        add32(0);  // associated data
        crypto_generichash_blake2b_final(&state, seed, crypto_generichash_blake2b_BYTES_MAX);
    }
    std::uint8_t bytes[kBlockBytes];
    for (std::uint32_t column = 0; column < 2; ++column) {
        // The eight bytes after the 64-byte hash hold the column and lane numbers, which makes the
        // two starting blocks differ.
        store32(seed + crypto_generichash_blake2b_BYTES_MAX, column);
        store32(seed + crypto_generichash_blake2b_BYTES_MAX + 4, 0);  // the lane
        longHash(bytes, sizeof bytes, seed, sizeof seed);
        std::memcpy(in.memory[column].v, bytes, kBlockBytes);  // little-endian words
    }
    // Wiped because it derives from the secret; unlike a plain memset, this call is not optimised
    // away.
    sodium_memzero(seed, sizeof seed);

    for (std::uint32_t pass = 0; pass < passes; ++pass)
        for (std::uint32_t slice = 0; slice < kSyncPoints; ++slice) fillSegment(in, pass, slice);

    // With a single lane the last block is the final state itself; there are no other lanes to XOR
    // into it.
    std::memcpy(bytes, in.memory[in.blocks - 1].v, kBlockBytes);
    longHash(out, outBytes, bytes, sizeof bytes);
    sodium_memzero(bytes, sizeof bytes);
    return true;
#else
    (void)secret, (void)salt, (void)saltBytes, (void)passes, (void)memoryKiB, (void)out, (void)outBytes,
        (void)memory;
    return false;
#endif
}

}  // namespace web
