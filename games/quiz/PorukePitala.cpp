/*
 * Turns room payloads into checked values, and an answer into its payload. Each reader splits at
 * "|" and gives nothing when fields are too few or a number fails its check, so a caller never
 * holds a half-read message. BodoviZaOdgovor keeps no state, so a phone can call it with the sides
 * swapped to learn what the opponent must have earned.
 */
#include "games/quiz/PorukePitala.hpp"

#include "games/quiz/VrijemeOdgovora.hpp"
#include "net/Poruka.hpp"

namespace pitalo {

namespace {

// Both bounds are allowed values.
std::optional<int> uRasponu(const std::string& polje, int od, int doKljucno) {
    const auto broj = poruka::Broj(polje);
    if (!broj || *broj < od || *broj > doKljucno) return std::nullopt;
    return broj;
}

}  // namespace

std::optional<PrviDio> ProcitajPrviDio(std::string_view sadrzaj, int N) {
    const auto p = poruka::Podijeli(sadrzaj, '|');
    // Fields beyond the fourth are ignored.
    if (p.size() < 4) return std::nullopt;
    const auto tacan = uRasponu(p[0], 1, 4);
    const auto broj = uRasponu(p[1], 1, N);
    if (!tacan || !broj) return std::nullopt;
    return PrviDio{*tacan, *broj, p[2], p[3]};
}

std::optional<DrugiDio> ProcitajDrugiDio(std::string_view sadrzaj) {
    const auto p = poruka::Podijeli(sadrzaj, '|');
    if (p.size() < 2) return std::nullopt;
    return DrugiDio{p[0], p[1]};
}

std::optional<Odgovor> ProcitajOdgovor(std::string_view sadrzaj) {
    const auto p = poruka::Podijeli(sadrzaj, '|');
    if (p.size() < 2) return std::nullopt;
    const auto a = uRasponu(p[0], 0, 4);
    const auto t = ProcitajStotinke(p[1]);
    if (!a || !t) return std::nullopt;
    return Odgovor{*a, *t};
}

std::string TekstOdgovora(int a, std::int64_t stotinke) {
    return std::to_string(a) + "|" + TekstStotinki(stotinke);
}

std::optional<Poeni> ProcitajPoene(std::string_view sadrzaj) {
    const auto p = poruka::Podijeli(sadrzaj, '|');
    if (p.size() < 3) return std::nullopt;
    const auto ukupno = poruka::Broj(p[0]);
    const auto pitalo = poruka::Broj(p[1]);
    const auto a = uRasponu(p[2], 0, 4);
    if (!ukupno || !pitalo || !a) return std::nullopt;
    return Poeni{*ukupno, *pitalo, *a};
}

// With R = 2, both on 2 and times 212 and 238, the first side gets 6 and the second 0; at 212
// each, both get 6.
int BodoviZaOdgovor(int a, int o, int R, std::int64_t v, std::int64_t t) {
    if (a == R) {
        if (o == R && v > t) return 0;
        return 6;
    }
    return a == 0 ? 0 : -3;
}

}  // namespace pitalo
