#include "util/Znakovi.hpp"

namespace znakovi {

namespace {
bool pocetak(unsigned char c) {
    return (c & 0xC0) != 0x80;
}
}  // namespace

std::size_t Duzina(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += pocetak(c);
    return n;
}

std::string Prvih(const std::string& s, std::size_t n) {
    std::size_t znakova = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (pocetak(static_cast<unsigned char>(s[i]))) {
            if (znakova == n) return s.substr(0, i);
            ++znakova;
        }
    }
    return s;
}

std::string BezZadnjeg(const std::string& s) {
    std::size_t i = s.size();
    while (i > 0) {
        --i;
        if (pocetak(static_cast<unsigned char>(s[i]))) break;
    }
    return s.substr(0, i);
}

std::string Malo(const std::string& s) {
    std::string r = s;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const auto c = static_cast<unsigned char>(r[i]);
        if (c >= 'A' && c <= 'Z') {
            r[i] = static_cast<char>(c - 'A' + 'a');
        } else if ((c == 0xC4 || c == 0xC5) && i + 1 < r.size()) {
            // Č U+010C, Ć U+0106, Đ U+0110, Š U+0160, Ž U+017D: each small letter is the next code
            // point, which here only changes the low bit of the second byte.
            const auto d = static_cast<unsigned char>(r[i + 1]);
            const bool veliko = (c == 0xC4 && (d == 0x8C || d == 0x86 || d == 0x90)) ||
                                (c == 0xC5 && (d == 0xA0 || d == 0xBD));
            if (veliko) r[i + 1] = static_cast<char>(d + 1);
            ++i;
        }
    }
    return r;
}

}  // namespace znakovi
