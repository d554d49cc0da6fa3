#include "platform/text/alphabet.hpp"

#include "platform/text/utf8.hpp"

namespace wordtext {

bool isAlphabetLetter(char32_t c) {
    static const std::u32string letters = decodeUtf8(kAlphabet);
    return letters.find(c) != std::u32string::npos;
}

char32_t toLowerChar(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x130) return U'i';  // I with dot above
    if (c >= 0x100 && c <= 0x137) return (c % 2 == 0) ? c + 1 : c;
    if (c >= 0x139 && c <= 0x148) return (c % 2 == 1) ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177) return (c % 2 == 0) ? c + 1 : c;
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E) return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x212A) return U'k';  // Kelvin sign
    if (c == 0x212B) return 0xE5;  // Angstrom sign
    return c;
}

char32_t toUpperChar(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c == 0xFF) return 0x178;
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c % 2 == 1) ? c - 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
    return c;
}

std::string toUpper(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char32_t c : decodeUtf8(utf8)) appendUtf8(out, toUpperChar(c));
    return out;
}

bool isAlphabetWord(std::string_view utf8) {
    if (utf8.empty()) return false;
    for (char32_t c : decodeUtf8(utf8)) {
        if (!isAlphabetLetter(c)) return false;
    }
    return true;
}

}  // namespace wordtext
