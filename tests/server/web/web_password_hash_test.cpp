// Password hashes: the stored text is the standard argon2id text, read and made the same way as
// libsodium's, so databases written before the hash pool keep every login.
#include <gtest/gtest.h>
#include <sodium.h>

#include <string>
#include <thread>
#include <vector>

#include "server/web/password_hash.hpp"

namespace {

constexpr const char* kSecret = "0123456789abcdef0123456789abcdef";

TEST(WebPasswordHash, TextsAreInterchangeableWithLibsodium) {
    ASSERT_GE(sodium_init(), 0);
    auto ours = web::hashPassword(kSecret);
    ASSERT_TRUE(ours);
    EXPECT_EQ(ours->rfind("$argon2id$v=19$m=19456,t=2,p=1$", 0), 0u) << *ours;
    EXPECT_EQ(crypto_pwhash_str_verify(ours->c_str(), kSecret, 32), 0);
    EXPECT_NE(crypto_pwhash_str_verify(ours->c_str(), "wrong", 5), 0);

    char theirs[crypto_pwhash_STRBYTES];
    ASSERT_EQ(crypto_pwhash_str(theirs, kSecret, 32, 2, std::size_t{19} * 1024 * 1024), 0);
    EXPECT_TRUE(web::verifyPassword(theirs, kSecret));
    EXPECT_FALSE(web::verifyPassword(theirs, "0123456789abcdef0123456789abcdee"));
}

TEST(WebPasswordHash, BrokenOrOutrageousTextsNeverMatch) {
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
    std::vector<int> results(8, -1);
    for (int i = 0; i < 8; ++i)
        callers.emplace_back(
            [&, i] { results[i] = hasher.verify(*stored, i % 2 ? kSecret : "nope") ? 1 : 0; });
    for (auto& t : callers) t.join();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(results[i], i % 2) << i;
}

}  // namespace
