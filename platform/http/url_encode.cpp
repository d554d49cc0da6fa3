/*
 * Encodes a value byte by byte, so a multi-byte UTF-8 character becomes several %XX groups.
 */
#include "platform/http/url_encode.hpp"

namespace platform {

std::string percentEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    // Unsigned bytes keep c >> 4 within 0 to 15; a negative char would index outside kHex.
    for (unsigned char c : value) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // A space, 0x20, gives digits 2 and 0: "%20".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace platform
