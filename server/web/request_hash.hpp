#pragma once

#include <string>
#include <string_view>

namespace web {

// Lower-case hex MD5 of the bytes.
std::string md5Hex(std::string_view text);

// True when `given` is the MD5 of the fields joined and followed by the key. Compared in constant
// time; anything but 32 hex digits is refused.
bool hashMatches(std::string_view given, std::string_view joinedFields, std::string_view key);

}  // namespace web
