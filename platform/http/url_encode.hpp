#pragma once
// Percent-encoding of a value put into a URL's query (RFC 3986: letters, digits and "-._~" stay,
// every other byte becomes %XX). The backend decodes it back to the same bytes.

#include <string>
#include <string_view>

namespace platform {

std::string percentEncode(std::string_view value);

}  // namespace platform
