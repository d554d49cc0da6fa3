#pragma once
// Just enough UTF-8 for word lists: a decoder that never fails (each byte of a broken sequence
// becomes one U+FFFD, so it still counts as one character) and an encoder.

#include <string>
#include <string_view>

namespace wordtext {

inline constexpr char32_t kReplacementChar = 0xFFFD;

std::u32string decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t c);
std::string encodeUtf8(std::u32string_view text);

}  // namespace wordtext
