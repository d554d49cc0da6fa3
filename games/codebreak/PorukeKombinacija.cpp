#include "games/codebreak/PorukeKombinacija.hpp"

#include <vector>

#include "net/Poruka.hpp"

namespace kombinacije {

namespace {

// Numbers only as the game writes them, so that a field read back gives the same text.
constexpr auto broj = poruka::TacanBroj;
constexpr auto uRasponu = poruka::TacanBrojURasponu;

// The four cells from field `od` on; there must be no field after them.
std::optional<Red> poljaOd(const std::vector<std::string>& f, std::size_t od, int najmanji) {
    if (f.size() != od + kPolja) return std::nullopt;
    Red r{};
    for (int i = 1; i <= kPolja; ++i) {
        const auto z = uRasponu(f[od + static_cast<std::size_t>(i) - 1], najmanji, kZnakova);
        if (!z) return std::nullopt;
        r[i] = *z;
    }
    return r;
}

std::optional<Red> polja(std::string_view sadrzaj, int najmanji) {
    return poljaOd(poruka::Podijeli(sadrzaj, '|'), 0, najmanji);
}

}  // namespace

std::string ZaglavljeTajne(int runda) {
    return "3komb" + std::to_string(runda);
}

std::string ZaglavljeSinhronizacije(int runda) {
    return "3sinh" + std::to_string(runda);
}

std::string ZaglavljeReda(int runda, int red) {
    return "3red" + std::to_string(runda) + std::to_string(red);
}

std::string ZaglavljeZadnjeSanse(int runda) {
    return "3rez" + std::to_string(runda);
}

std::optional<Red> ProcitajTajnu(std::string_view sadrzaj) {
    return polja(sadrzaj, 1);
}

std::string TekstTajne(const Red& tajna) {
    return Polja(tajna);
}

bool JeSinhronizacija(std::string_view sadrzaj) {
    return sadrzaj == kSinhronizacija;
}

std::optional<PoslaniRed> ProcitajPoslaniRed(std::string_view sadrzaj) {
    const auto f = poruka::Podijeli(sadrzaj, '|');
    if (f.size() != 2 + kPolja) return std::nullopt;
    const auto poeni = broj(f[0]);
    const auto red = uRasponu(f[1], 1, kRedova);
    if (!poeni || !red) return std::nullopt;
    const auto celije = poljaOd(f, 2, 0);
    if (!celije) return std::nullopt;
    return PoslaniRed{*poeni, *red, *celije};
}

std::string TekstPoslanogReda(const PoslaniRed& red) {
    return std::to_string(red.poeni) + "|" + std::to_string(red.red) + "|" + Polja(red.polja);
}

std::optional<Red> ProcitajZadnjuSansu(std::string_view sadrzaj) {
    return polja(sadrzaj, 0);
}

std::string TekstZadnjeSanse(const Red& red) {
    return Polja(red);
}

}  // namespace kombinacije
