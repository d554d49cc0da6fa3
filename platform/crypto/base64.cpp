/*
 * Converts between bytes and base64 text by packing 3 bytes into a 24-bit number and cutting it
 * into four 6-bit indexes, or the reverse. Both directions share one alphabet, from which the
 * decoding table is computed at compile time, so they cannot drift apart.
 */
#include "platform/crypto/base64.hpp"

#include <array>
#include <cstdint>

namespace platform {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> makeReverse() {
    std::array<std::int8_t, 256> table{};
    // -1 marks every byte outside the alphabet, "=" included, which is how stray padding gets
    // refused.
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr auto kReverse = makeReverse();

}  // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts to uint8_t stop a signed char of 0x80 or more from spreading its sign bit over
        // the other bytes. "Man" gives 0x4D616E, indexes 19, 22, 5 and 46, and so "TWFu".
        std::uint32_t n = (std::uint32_t(std::uint8_t(bytes[i])) << 16) |
                          (std::uint32_t(std::uint8_t(bytes[i + 1])) << 8) | std::uint8_t(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    size_t rest = bytes.size() - i;
    // One byte fills 8 of the 12 bits in two characters, the rest being zero: "M" gives "TQ==".
    if (rest == 1) {
        std::uint32_t n = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        std::uint32_t n =
            (std::uint32_t(std::uint8_t(bytes[i])) << 16) | (std::uint32_t(std::uint8_t(bytes[i + 1])) << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    // Empty text passes this and decodes to an empty string, which differs from nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pad = 0;
        // Padding is recognized only at the end of the last group; elsewhere "=" goes through the
        // table and fails.
        if (last && text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
        std::uint32_t n = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            int v;
            if (k >= 4 - pad) {
                v = 0;
            } else {
                v = kReverse[static_cast<unsigned char>(c)];
                if (v < 0) return std::nullopt;
            }
            n = (n << 6) | static_cast<std::uint32_t>(v);
        }
        // Padding bits must be zero, so each byte string has exactly one text.
        if (pad == 1 && (n & 0xFF) != 0) return std::nullopt;
        // "TR==" gives 0x4D1000, whose low 16 bits are not zero, so only "TQ==" stands for "M".
        if (pad == 2 && (n & 0xFFFF) != 0) return std::nullopt;
        out += static_cast<char>((n >> 16) & 0xFF);
        if (pad < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(n & 0xFF);
    }
    return out;
}

}  // namespace platform
