#include "games/codebreak/KombinacijePravila.hpp"

#include "net/Poruka.hpp"

namespace kombinacije {

Provjera ProvjeriRed(const Red& tajna, const Red& red) {
    Provjera p;
    std::array<bool, kPolja + 1> tajnaIskoristena{};
    std::array<bool, kPolja + 1> redIskoristen{};
    for (int i = 1; i <= kPolja; ++i) {
        if (tajna[i] != red[i]) continue;
        ++p.na_mjestu;
        p.komb += '2';
        tajnaIskoristena[i] = redIskoristen[i] = true;
    }
    if (p.na_mjestu == kPolja) {
        p.pogodjeno = true;
        return p;
    }
    for (int i = 1; i <= kPolja; ++i) {
        for (int j = 1; j <= kPolja && !tajnaIskoristena[i]; ++j) {
            if (redIskoristen[j] || tajna[i] != red[j]) continue;
            tajnaIskoristena[i] = redIskoristen[j] = true;
            ++p.van_mjesta;
            p.komb += '1';
        }
    }
    p.komb.resize(kPolja, '0');
    return p;
}

Red IzvuciTajnu(slucajno::Izvor slucajno) {
    Red r{};
    for (int i = 1; i <= kPolja; ++i) r[i] = slucajno(1, kZnakova + 1);
    return r;
}

std::string Cifre(const Red& red) {
    std::string s;
    for (int i = 1; i <= kPolja; ++i) s += std::to_string(red[i]);
    return s;
}

std::string Polja(const Red& red) {
    std::string s;
    for (int i = 1; i <= kPolja; ++i) {
        if (i > 1) s += '|';
        s += std::to_string(red[i]);
    }
    return s;
}

int BodoviZaRed(int red) {
    if (red >= 1 && red <= kRedova) return 35 - 5 * red;
    return red == kZadnjaSansa ? 5 : 0;
}

namespace {

std::optional<Red> izPolja(const std::vector<std::string>& f, std::size_t od, int najmanji) {
    if (f.size() != od + kPolja) return std::nullopt;
    Red r{};
    for (int i = 1; i <= kPolja; ++i) {
        const auto z = poruka::Broj(f[od + static_cast<std::size_t>(i) - 1]);
        if (!z || *z < najmanji || *z > kZnakova) return std::nullopt;
        r[i] = *z;
    }
    return r;
}

}  // namespace

std::optional<Red> ProcitajPolja(std::string_view sadrzaj, int najmanji) {
    return izPolja(poruka::Podijeli(sadrzaj, '|'), 0, najmanji);
}

std::optional<Red> ProcitajTajnu(std::string_view sadrzaj) {
    return ProcitajPolja(sadrzaj, 1);
}

std::optional<PoslaniRed> ProcitajPoslaniRed(std::string_view sadrzaj) {
    const auto f = poruka::Podijeli(sadrzaj, '|');
    if (f.size() != 2 + kPolja || !poruka::Broj(f[0])) return std::nullopt;
    const auto red = poruka::Broj(f[1]);
    if (!red || *red < 1 || *red > kRedova) return std::nullopt;
    const auto polja = izPolja(f, 2, 0);
    if (!polja) return std::nullopt;
    return PoslaniRed{*red, *polja};
}

}  // namespace kombinacije
