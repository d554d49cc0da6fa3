#pragma once
// MD5 of the UTF-8 bytes of a text as 32 lower-case hex digits: the request signature the web
// backend checks. Not used for anything secret.

#include <string>
#include <string_view>

namespace platform {

std::string md5Hex(std::string_view text);

}  // namespace platform
