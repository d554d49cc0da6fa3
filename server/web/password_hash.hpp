#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace web {

// The game sends a password-equivalent (an MD5 text); only its argon2id hash is ever stored.
std::optional<std::string> hashPassword(std::string_view secret);
bool verifyPassword(const std::string& stored, std::string_view secret);

}  // namespace web
