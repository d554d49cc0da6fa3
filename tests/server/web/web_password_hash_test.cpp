// Password hashes: the stored text is the standard argon2id text, read and made the same way as
// libsodium's, so databases written before the hash pool keep every login.
#include <argon2.h>
#include <gtest/gtest.h>
#include <sodium.h>

#include <string>
#include <thread>
#include <vector>

#include "server/web/argon2id_one_lane.hpp"
#include "server/web/password_hash.hpp"

namespace {

// Holds the password hashing against two independent libraries. The text functions must exchange
// hashes with libsodium in both directions, and the vector code must give the same raw bytes as
// libargon2. The remaining tests feed in texts that must never match and call one hasher from
// several threads. The secret is 32 characters long and the libsodium calls pass that length by
// hand, so the two must change together.
constexpr const char* kSecret = "0123456789abcdef0123456789abcdef";

TEST(WebPasswordHash, TextsAreInterchangeableWithLibsodium) {
    ASSERT_GE(sodium_init(), 0);
    auto ours = web::hashPassword(kSecret);
    ASSERT_TRUE(ours);
    // Finding the prefix at position 0 pins algorithm, version and costs; the salt and hash after
    // it are left to the verify calls, where 0 means a match.
    EXPECT_EQ(ours->rfind("$argon2id$v=19$m=19456,t=2,p=1$", 0), 0u) << *ours;
    EXPECT_EQ(crypto_pwhash_str_verify(ours->c_str(), kSecret, 32), 0);
    EXPECT_NE(crypto_pwhash_str_verify(ours->c_str(), "wrong", 5), 0);

    char theirs[crypto_pwhash_STRBYTES];
    // libsodium takes memory in bytes: 19 * 1024 * 1024 is the 19456 KiB of the prefix above.
    ASSERT_EQ(crypto_pwhash_str(theirs, kSecret, 32, 2, std::size_t{19} * 1024 * 1024), 0);
    EXPECT_TRUE(web::verifyPassword(theirs, kSecret));
    // Differs from the secret in the last character only.
    EXPECT_FALSE(web::verifyPassword(theirs, "0123456789abcdef0123456789abcdee"));
}

TEST(WebPasswordHash, TheVectorCodeGivesLibargon2sBytesForEveryShapeOfInput) {
    if (!web::oneLaneAvailable()) GTEST_SKIP() << "no vector instructions here";
    struct Case {
        std::uint32_t memoryKiB, passes;
        std::size_t secretBytes, saltBytes, outBytes;
    };
    // Memory below, at and past one block of addresses per segment and not a multiple of four;
    // one to three passes; empty and long secrets; outputs on both sides of BLAKE2b's 64 bytes.
    const Case cases[] = {
        {8, 1, 32, 16, 32},    {9, 2, 0, 8, 4},        {19, 3, 1, 16, 16},     {64, 2, 32, 33, 64},
        {257, 2, 200, 16, 65}, {1024, 1, 32, 16, 100}, {2051, 3, 7, 64, 1024}, {19456, 2, 32, 16, 32},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> secret(c.secretBytes), salt(c.saltBytes), ours(c.outBytes),
            theirs(c.outBytes);
        // Fixed patterns make a failure repeatable, and secret and salt start differently so that
        // mixing them up would show.
        for (std::size_t i = 0; i < secret.size(); ++i) secret[i] = static_cast<std::uint8_t>(i * 7 + 1);
        for (std::size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<std::uint8_t>(i * 13 + 5);
        std::vector<std::uint8_t> memory(web::oneLaneMemoryBytes(c.memoryKiB) + 16);
        // Moves up to the next multiple of 16: an address with remainder 8 moves by 8, one with
        // remainder 0 stays. The move is at most 15 bytes, which the 16 extra bytes above cover.
        void* aligned = memory.data() + (16 - reinterpret_cast<std::uintptr_t>(memory.data()) % 16) % 16;
        std::string_view text(reinterpret_cast<const char*>(secret.data()), secret.size());
        ASSERT_TRUE(web::argon2idOneLane(text, salt.data(), salt.size(), c.passes, c.memoryKiB, ours.data(),
                                         ours.size(), aligned))
            << c.memoryKiB;
        // The 1 is the lane count, which must match the one-lane code or the bytes would differ.
        ASSERT_EQ(argon2id_hash_raw(c.passes, c.memoryKiB, 1, secret.data(), secret.size(), salt.data(),
                                    salt.size(), theirs.data(), theirs.size()),
                  ARGON2_OK);
        EXPECT_EQ(ours, theirs) << "m=" << c.memoryKiB << " t=" << c.passes << " out=" << c.outBytes;
    }
}

TEST(WebPasswordHash, BrokenOrOutrageousTextsNeverMatch) {
    // Covers empty and cut-off texts, bad base64, zero passes, and a memory cost of 99999999 KiB,
    // about 95 GiB.
    for (const char* stored :
         {"", "$argon2id$", "$argon2id$v=19$m=19456,t=2,p=1$", "$argon2id$v=19$m=19456,t=2,p=1$!!$!!",
          "$argon2id$v=19$m=99999999,t=2,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaA",
          "$argon2id$v=19$m=19456,t=0,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaA", "not a hash"})
        EXPECT_FALSE(web::verifyPassword(stored, kSecret)) << stored;
}

TEST(WebPasswordHash, ThePoolChecksManyAtOnce) {
    ASSERT_GE(sodium_init(), 0);
    auto stored = web::hashPassword(kSecret);
    ASSERT_TRUE(stored);
    web::PasswordHasher hasher(4);
    std::vector<std::thread> callers;
    // Each thread writes only its own element, so no lock is needed; -1 would show a slot that was
    // never filled.
    std::vector<int> results(8, -1);
    // Odd callers bring the right secret and even ones a wrong one, so the expected result is i %
    // 2. The index is captured by value because the loop moves on while threads run.
    for (int i = 0; i < 8; ++i)
        callers.emplace_back(
            [&, i] { results[i] = hasher.verify(*stored, i % 2 ? kSecret : "nope") ? 1 : 0; });
    for (auto& t : callers) t.join();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(results[i], i % 2) << i;
}

}  // namespace
