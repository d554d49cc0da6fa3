#include "games/associations/TolerantnaProvjera.hpp"

#include <algorithm>
#include <vector>

#include "platform/text/utf8.hpp"

namespace asocijacije {

int Udaljenost(std::string_view source, std::string_view target) {
    const std::u32string s = wordtext::decodeUtf8(source);
    const std::u32string t = wordtext::decodeUtf8(target);
    // Two rows of the edit table, each as long as the target plus one.
    std::vector<int> prosli(t.size() + 1), trenutni(t.size() + 1);
    // Building the first j characters from nothing takes j insertions.
    for (std::size_t j = 0; j <= t.size(); ++j) prosli[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= s.size(); ++i) {
        trenutni[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= t.size(); ++j) {
            const int zamjena = prosli[j - 1] + (s[i - 1] == t[j - 1] ? 0 : 1);
            trenutni[j] = std::min({prosli[j] + 1, trenutni[j - 1] + 1, zamjena});
        }
        // The swap leaves the row just filled in prosli, so the result is read there, also when s
        // is empty and the loop never runs.
        std::swap(prosli, trenutni);
    }
    return prosli[t.size()];
}

bool RazlikaIzmedjuRijeci(std::string_view source, std::string_view target) {
    // Without this, empty input would pass for a one-character answer, at distance 1.
    if (source.empty()) return false;
    const int d = Udaljenost(source, target);
    // The typed text's length decides: seven characters may be two edits off, six only one.
    return d <= 1 || (d == 2 && BrojZnakova(source) > 6);
}

std::vector<std::string> Odgovori(const std::string& sadrzaj) {
    std::vector<std::string> odgovori;
    std::size_t pocetak = 0;
    for (;;) {
        const std::size_t zarez = sadrzaj.find(',', pocetak);
        odgovori.push_back(sadrzaj.substr(pocetak, zarez - pocetak));
        if (zarez == std::string::npos) return odgovori;
        pocetak = zarez + 1;
    }
}

std::string PrviOdgovor(const std::string& sadrzaj) {
    return sadrzaj.substr(0, sadrzaj.find(','));
}

bool Prihvacen(std::string_view otkucano, const std::string& sadrzaj) {
    for (const auto& odgovor : Odgovori(sadrzaj))
        if (RazlikaIzmedjuRijeci(otkucano, odgovor)) return true;
    return false;
}

int BrojZnakova(std::string_view tekst) {
    return static_cast<int>(std::count_if(
        tekst.begin(), tekst.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string BezZadnjeg(std::string_view tekst) {
    std::size_t kraj = tekst.size();
    while (kraj > 0 && (static_cast<unsigned char>(tekst[kraj - 1]) & 0xC0) == 0x80) --kraj;
    // The loop has skipped the continuation bytes; this drops the lead byte, so "kuć" (4 bytes)
    // becomes "ku".
    if (kraj > 0) --kraj;
    return std::string(tekst.substr(0, kraj));
}

}  // namespace asocijacije
