#pragma once
// Standard base64 (RFC 4648, with padding). Decoding is strict: any character outside the
// alphabet, a wrong length or misplaced padding is refused.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string base64Encode(std::string_view bytes);
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace platform
