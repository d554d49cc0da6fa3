#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "server/web/task_pool.hpp"

namespace web {

// The game sends a password-equivalent (an MD5 text); only its argon2id hash is ever stored.
std::optional<std::string> hashPassword(std::string_view secret);
bool verifyPassword(const std::string& stored, std::string_view secret);
// Frees the hash memory the calling thread keeps between hashes.
void releaseHashMemory();

// Runs hashing and checking on threads of their own, one per core, so logins use every core while
// the request that waits holds no lock, and at most one hash's memory per thread is in use at once.
class PasswordHasher {
public:
    explicit PasswordHasher(std::size_t threads);

    std::optional<std::string> hash(std::string_view secret);
    bool verify(const std::string& stored, std::string_view secret);

private:
    template <typename Fn>
    auto onPool(Fn&& fn);

    TaskPool pool_;
    std::atomic<int> waiting_{0};
};

}  // namespace web
