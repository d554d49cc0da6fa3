#include "games/quiz/PorukePitala.hpp"

#include "games/quiz/VrijemeOdgovora.hpp"
#include "net/Poruka.hpp"

namespace pitalo {

namespace {

// Numbers only as the game writes them, so that a field read back gives the same text.
constexpr auto broj = poruka::TacanBroj;
constexpr auto uRasponu = poruka::TacanBrojURasponu;

}  // namespace

std::string ZaglavljePrvogDijela(int n) {
    return "4pit" + std::to_string(n) + "-1";
}

std::string ZaglavljeDrugogDijela(int n) {
    return "4pit" + std::to_string(n) + "-2";
}

std::string ZaglavljeSinhronizacije(int n) {
    return "4sinh" + std::to_string(n);
}

std::optional<PrviDio> ProcitajPrviDio(std::string_view sadrzaj, int N) {
    const auto p = poruka::Podijeli(sadrzaj, '|');
    if (p.size() != 4) return std::nullopt;
    const auto tacan = uRasponu(p[0], 1, 4);
    const auto pitanje = uRasponu(p[1], 1, N);
    if (!tacan || !pitanje) return std::nullopt;
    return PrviDio{*tacan, *pitanje, p[2], p[3]};
}

std::string TekstPrvogDijela(const PrviDio& dio) {
    return std::to_string(dio.tacan) + "|" + std::to_string(dio.broj_pitanja) + "|" + dio.odgovor1 + "|" +
           dio.odgovor2;
}

std::optional<DrugiDio> ProcitajDrugiDio(std::string_view sadrzaj) {
    const auto p = poruka::Podijeli(sadrzaj, '|');
    if (p.size() != 2) return std::nullopt;
    return DrugiDio{p[0], p[1]};
}

std::string TekstDrugogDijela(const DrugiDio& dio) {
    return dio.odgovor3 + "|" + dio.odgovor4;
}

bool JeSinhronizacija(std::string_view sadrzaj) {
    return sadrzaj == kSinhronizacija;
}

std::optional<Odgovor> ProcitajOdgovor(std::string_view sadrzaj) {
    const auto p = poruka::Podijeli(sadrzaj, '|');
    if (p.size() != 2) return std::nullopt;
    const auto a = uRasponu(p[0], 0, 4);
    const auto t = ProcitajStotinke(p[1]);
    if (!a || !t || TekstStotinki(*t) != p[1]) return std::nullopt;
    return Odgovor{*a, *t};
}

std::string TekstOdgovora(int a, std::int64_t stotinke) {
    return std::to_string(a) + "|" + TekstStotinki(stotinke);
}

std::optional<Poeni> ProcitajPoene(std::string_view sadrzaj) {
    const auto p = poruka::Podijeli(sadrzaj, '|');
    if (p.size() != 3) return std::nullopt;
    const auto ukupno = broj(p[0]);
    const auto pitalo = broj(p[1]);
    const auto a = uRasponu(p[2], 0, 4);
    if (!ukupno || !pitalo || !a) return std::nullopt;
    return Poeni{*ukupno, *pitalo, *a};
}

std::string TekstPoena(const Poeni& poeni) {
    return std::to_string(poeni.ukupno) + "|" + std::to_string(poeni.pitalo) + "|" + std::to_string(poeni.a);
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
