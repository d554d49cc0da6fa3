#include "games/pairs/PorukeParova.hpp"

#include <limits>
#include <vector>

#include "games/pairs/ParoviPravila.hpp"
#include "net/Poruka.hpp"

namespace parovi {

namespace {

// Numbers only as the game writes them, so that a field read back gives the same text.
constexpr auto broj = poruka::TacanBroj;
constexpr auto uRasponu = poruka::TacanBrojURasponu;

std::string spoji(const std::vector<std::string>& polja) {
    std::string s;
    for (std::size_t i = 0; i < polja.size(); ++i) {
        if (i > 0) s += '|';
        s += polja[i];
    }
    return s;
}

}  // namespace

std::string ZaglavljeDijela(int n) {
    return "5p" + std::to_string(n);
}

std::string ZaglavljePogotka(int r) {
    return "5pog" + std::to_string(r);
}

std::string ZaglavljePromasaja(int r) {
    return "5pro" + std::to_string(r);
}

std::string ZaglavljePotvrdePogotka(int r) {
    return "5prPog" + std::to_string(r);
}

std::string ZaglavljePotvrdePromasaja(int r) {
    return "5prPro" + std::to_string(r);
}

bool LijeviDio(int n) {
    return n <= 2;
}

int PrvaStavkaDijela(int n) {
    return n % 2 == 1 ? 1 : 1 + kStavkiUDijelu;
}

std::optional<DioTable> ProcitajDioTable(int n, std::string_view sadrzaj) {
    if (n < 1 || n > kDijelovaTable) return std::nullopt;
    const auto polja = poruka::Podijeli(sadrzaj, '|');
    const std::size_t pomak = n == 1 ? 1 : 0;
    if (polja.size() != kStavkiUDijelu + pomak) return std::nullopt;
    DioTable dio;
    if (n == 1) {
        const auto set = uRasponu(polja[0], 1, std::numeric_limits<int>::max());
        if (!set) return std::nullopt;
        dio.broj_para = *set;
    }
    for (std::size_t k = 0; k < dio.stavke.size(); ++k) dio.stavke[k] = polja[k + pomak];
    return dio;
}

std::string TekstDijelaTable(int n, const DioTable& dio) {
    std::vector<std::string> polja;
    if (n == 1) polja.push_back(std::to_string(dio.broj_para));
    polja.insert(polja.end(), dio.stavke.begin(), dio.stavke.end());
    return spoji(polja);
}

std::optional<Pogodak> ProcitajPogodak(std::string_view sadrzaj) {
    const auto p = poruka::Podijeli(sadrzaj, '|');
    if (p.size() != 4) return std::nullopt;
    const auto ukupno = broj(p[0]);
    const auto red = uRasponu(p[1], 1, kRedova);
    const auto a = uRasponu(p[2], 1, kRedova);
    const auto poeni = broj(p[3]);
    if (!ukupno || !red || !a || !poeni) return std::nullopt;
    return Pogodak{*ukupno, *red, *a, *poeni};
}

std::string TekstPogotka(const Pogodak& p) {
    return spoji(
        {std::to_string(p.ukupno), std::to_string(p.red), std::to_string(p.a), std::to_string(p.poeni)});
}

std::optional<Promasaj> ProcitajPromasaj(std::string_view sadrzaj) {
    const auto p = poruka::Podijeli(sadrzaj, '|');
    if (p.size() != 2) return std::nullopt;
    const auto red = uRasponu(p[0], 1, kRedova);
    const auto a = uRasponu(p[1], 0, kRedova);
    if (!red || !a) return std::nullopt;
    return Promasaj{*red, *a};
}

std::string TekstPromasaja(const Promasaj& p) {
    return std::to_string(p.red) + "|" + std::to_string(p.a);
}

bool JePotvrda(std::string_view sadrzaj) {
    return sadrzaj == kPotvrda;
}

}  // namespace parovi
