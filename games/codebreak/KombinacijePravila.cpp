#include "games/codebreak/KombinacijePravila.hpp"

namespace kombinacije {

// Secret 1 1 2 3 against guess 1 2 1 1: position 1 is exact, then the secret's second 1 takes the
// guess's position 3 and its 2 takes position 2, so komb is "2110" with na_mjestu 1 and van_mjesta
// 2.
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
    // Row 1 gives 30 and row 6 gives 5, the same as the last chance.
    if (red >= 1 && red <= kRedova) return 35 - 5 * red;
    return red == kZadnjaSansa ? 5 : 0;
}

}  // namespace kombinacije
