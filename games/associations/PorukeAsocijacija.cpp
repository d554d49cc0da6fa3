#include "games/associations/PorukeAsocijacija.hpp"

#include <limits>

#include "games/associations/AsocijacijePravila.hpp"
#include "games/associations/TolerantnaProvjera.hpp"
#include "net/Poruka.hpp"

namespace asocijacije {

namespace {

// Numbers only as the game writes them, so that a field read back gives the same text.
constexpr auto broj = poruka::TacanBroj;
constexpr auto uRasponu = poruka::TacanBrojURasponu;

std::optional<int> korak(const std::string& polje) {
    return uRasponu(polje, 0, kNajviseKoraka);
}

}  // namespace

std::string ZaglavljeDijela(int dio) {
    return "6p" + std::to_string(dio);
}

int PrvoPoljeDijela(int dio) {
    return dio == 1 ? 1 : 5 * dio - 8;
}

int PoljaUDijelu(int dio) {
    return dio == 1 ? 1 : 5;
}

std::optional<DioTable> ProcitajDioTable(int dio, std::string_view sadrzaj) {
    if (dio < 1 || dio > kDijelovaTable) return std::nullopt;
    auto p = poruka::Podijeli(sadrzaj, '|');
    const std::size_t uzBroj = dio == 1 ? 1 : 0;
    if (p.size() != static_cast<std::size_t>(PoljaUDijelu(dio)) + uzBroj) return std::nullopt;
    DioTable d;
    if (dio == 1) {
        const auto n = uRasponu(p[0], 1, std::numeric_limits<int>::max());
        if (!n) return std::nullopt;
        d.broj = *n;
        p.erase(p.begin());
    }
    d.polja = std::move(p);
    return d;
}

std::string TekstDijelaTable(int dio, const DioTable& d) {
    std::string s = dio == 1 ? std::to_string(d.broj) : std::string();
    for (std::size_t i = 0; i < d.polja.size(); ++i) {
        if (dio == 1 || i > 0) s += '|';
        s += d.polja[i];
    }
    return s;
}

std::optional<Otvaranje> ProcitajOtvaranje(std::string_view sadrzaj) {
    const auto k = broj(std::string(sadrzaj));
    if (!k || !JeTrag(*k)) return std::nullopt;
    return Otvaranje{*k};
}

std::string TekstOtvaranja(const Otvaranje& o) {
    return std::to_string(o.k);
}

std::optional<Odgovor> ProcitajOdgovor(std::string_view sadrzaj, int najviseZnakova) {
    const auto p = poruka::Podijeli(sadrzaj, '|');
    if (p.size() != 3) return std::nullopt;
    const auto k = broj(p[0]);
    const auto noviKorak = korak(p[2]);
    if (!k || !JeRjesenje(*k) || !noviKorak || BrojZnakova(p[1]) > najviseZnakova) return std::nullopt;
    return Odgovor{*k, p[1], *noviKorak};
}

std::string TekstOdgovora(const Odgovor& o) {
    return std::to_string(o.k) + "|" + o.tekst + "|" + std::to_string(o.korak);
}

std::optional<Dalje> ProcitajDalje(std::string_view sadrzaj) {
    const auto k = korak(std::string(sadrzaj));
    if (!k) return std::nullopt;
    return Dalje{*k};
}

std::string TekstDalje(const Dalje& d) {
    return std::to_string(d.korak);
}

bool JePotvrda(std::string_view sadrzaj) {
    return sadrzaj == kPotvrda;
}

}  // namespace asocijacije
