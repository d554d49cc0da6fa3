#include "games/numbers/RacunkoZadatak.hpp"

namespace racunko {

Zadatak Izvuci(slucajno::Izvor slucajno) {
    Zadatak z;
    z.broj = slucajno(1, 1000);
    for (int i = 1; i <= 4; ++i) z.brojevi[static_cast<std::size_t>(i)] = slucajno(1, 10);
    z.brojevi[5] = 5 * (slucajno(1, 4) + 1);
    z.brojevi[6] = 25 * slucajno(1, 5);
    return z;
}

bool MoguciZadatak(const Zadatak& z) {
    if (z.broj < 1 || z.broj > 999) return false;
    for (int i = 1; i <= 4; ++i) {
        const int b = z.brojevi[static_cast<std::size_t>(i)];
        if (b < 1 || b > 9) return false;
    }
    const int srednji = z.brojevi[5], veliki = z.brojevi[6];
    return (srednji == 10 || srednji == 15 || srednji == 20) &&
           (veliki == 25 || veliki == 50 || veliki == 75 || veliki == 100);
}

}  // namespace racunko
