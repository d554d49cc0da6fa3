#include "util/Tekst.hpp"

namespace tekst {

std::vector<std::string_view> PodijeliPogled(std::string_view tekst, char znak) {
    std::vector<std::string_view> dijelovi;
    std::size_t pocetak = 0;
    for (;;) {
        const auto kraj = tekst.find(znak, pocetak);
        if (kraj == std::string_view::npos) {
            dijelovi.push_back(tekst.substr(pocetak));
            return dijelovi;
        }
        dijelovi.push_back(tekst.substr(pocetak, kraj - pocetak));
        pocetak = kraj + 1;
    }
}

std::vector<std::string> Podijeli(std::string_view tekst, char znak) {
    const auto pogledi = PodijeliPogled(tekst, znak);
    return {pogledi.begin(), pogledi.end()};
}

void Zamijeni(std::string& s, const std::string& sta, const std::string& sa) {
    // An empty search text would match at the same place forever.
    if (sta.empty()) return;
    std::string rezultat;
    std::string::size_type pocetak = 0;
    while (true) {
        const auto i = s.find(sta, pocetak);
        if (i == std::string::npos) break;
        rezultat.append(s, pocetak, i - pocetak);
        // Inserted text goes to the separate result and is not searched again: "a" to "aa" turns
        // "aba" into "aabaa".
        rezultat += sa;
        pocetak = i + sta.size();
    }
    rezultat.append(s, pocetak, std::string::npos);
    s = std::move(rezultat);
}

}  // namespace tekst
