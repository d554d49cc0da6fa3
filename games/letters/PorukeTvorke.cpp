#include "games/letters/PorukeTvorke.hpp"

#include "net/Poruka.hpp"
#include "util/Zbir.hpp"

namespace tvorka {

const char* ZaglavljeSlova(int runda) {
    return runda == 1 ? "1slova" : "1slova2";
}

const char* ZaglavljeRijeci(int runda) {
    return runda == 1 ? "1rez" : "1rez2";
}

const char* ZaglavljePoena(int runda) {
    return runda == 1 ? "1poeni" : "1poeni2";
}

std::optional<Slova> ProcitajSlova(std::string_view sadrzaj) {
    const auto polja = poruka::Podijeli(sadrzaj, '|');
    if (polja.size() != 1 + kPlocica || polja[0].empty()) return std::nullopt;
    Slova s;
    s.rijec = polja[0];
    for (std::size_t i = 0; i < s.slovo.size(); ++i) {
        if (!JePlocica(polja[i + 1])) return std::nullopt;
        s.slovo[i] = polja[i + 1];
    }
    return s;
}

std::string TekstSlova(const Slova& s) {
    std::string t = s.rijec;
    for (const std::string& slovo : s.slovo) t.append("|").append(slovo);
    return t;
}

std::string TekstRijeci(std::string_view rijec) {
    // An empty word travels as one blank, never as an empty field.
    return rijec.empty() ? std::string(1, ' ') : std::string(rijec);
}

std::optional<Poeni> ProcitajPoene(std::string_view sadrzaj, int runda) {
    const auto polja = poruka::Podijeli(sadrzaj, '|');
    if (polja.size() != 5) return std::nullopt;
    const int najviseUkupno = runda * kNajviseURundi;
    const std::array<int, 5> najvise = {2, najviseUkupno, najviseUkupno, kNajviseURundi, kNajviseURundi};
    std::array<int, 5> f{};
    for (std::size_t i = 0; i < f.size(); ++i) {
        const auto broj = zbir::UGranicama(poruka::Broj(polja[i]), 0, najvise[i]);
        if (!broj) return std::nullopt;
        f[i] = *broj;
    }
    return Poeni{f[0], f[1], f[2], f[3], f[4]};
}

std::string TekstPoena(const Poeni& p) {
    return std::to_string(p.kod) + "|" + std::to_string(p.ukupno1) + "|" + std::to_string(p.ukupno2) + "|" +
           std::to_string(p.runda1) + "|" + std::to_string(p.runda2);
}

}  // namespace tvorka
