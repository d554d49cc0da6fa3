/*
 * Decodes request targets and query strings strictly, refusing doubtful input instead of repairing
 * it. splitTarget cuts off the raw query, parseQuery breaks it into pieces, and percentDecode
 * turns each name and value into checked UTF-8. Splitting comes before decoding, so an escaped '&'
 * or '=' stays part of the data.
 */
#include "server/web/query.hpp"

#include <cstdint>

namespace web {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool validUtf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra;
        std::uint32_t cp;
        // C0 and C1 could only start overlong forms, and bytes above F4 would pass U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The sequence is cut short by the end of the text.
        if (i + extra >= n) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::size_t utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Both digits must be present: "%41" gives 'A', "%4" is refused.
            if (i + 2 >= text.size()) return std::nullopt;
            int hi = hexValue(text[i + 1]);
            int lo = hexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    // Checked after decoding, because escapes can produce any byte.
    if (out.find('\0') != std::string::npos || !validUtf8(out)) return std::nullopt;
    return out;
}

std::optional<Params> parseQuery(std::string_view query) {
    Params params;
    while (!query.empty()) {
        std::size_t amp = query.find('&');
        std::string_view piece = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (piece.empty()) continue;
        // The first '=' separates, so "a=b=c" gives "b=c"; a piece without one has an empty value.
        std::size_t eq = piece.find('=');
        auto name = percentDecode(piece.substr(0, eq), true);
        auto value =
            percentDecode(eq == std::string_view::npos ? std::string_view{} : piece.substr(eq + 1), true);
        if (!name || !value || name->empty()) return std::nullopt;
        // Names are compared decoded, so "a=1&%61=2" is refused as a duplicate.
        if (!params.emplace(std::move(*name), std::move(*value)).second) return std::nullopt;
    }
    return params;
}

// Both views point into the given target, which must outlive them. "/p" and "/p?" give the same
// result.
Target splitTarget(std::string_view target) {
    std::size_t q = target.find('?');
    if (q == std::string_view::npos) return {target, {}};
    return {target.substr(0, q), target.substr(q + 1)};
}

}  // namespace web
