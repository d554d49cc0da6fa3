#include "games/numbers/PorukeRacunka.hpp"

#include <cstddef>

#include "games/numbers/RacunkoIzraz.hpp"
#include "net/Poruka.hpp"

namespace racunko {

namespace {

// What the builder can write: digits, the four operators and brackets (or the one blank that
// stands for no expression), three characters a token at most.
bool IzrazGraditelja(std::string_view izraz) {
    if (izraz.size() > 3 * static_cast<std::size_t>(kNajviseTokena)) return false;
    return izraz.find_first_not_of("0123456789+-*/() ") == std::string_view::npos;
}

}  // namespace

std::string ZaglavljeRunde(const char* zaglavlje, int runda) {
    return runda == 1 ? std::string(zaglavlje) : std::string(zaglavlje) + "2";
}

std::optional<Zadatak> ProcitajZadatak(std::string_view sadrzaj) {
    const auto polja = poruka::Podijeli(sadrzaj, '|');
    if (polja.size() != 1 + kBrojeva) return std::nullopt;
    Zadatak z;
    for (std::size_t i = 0; i < polja.size(); ++i) {
        const auto b = poruka::Broj(polja[i]);
        if (!b) return std::nullopt;
        (i == 0 ? z.broj : z.brojevi[i]) = *b;
    }
    if (!MoguciZadatak(z)) return std::nullopt;
    return z;
}

std::string TekstZadatka(const Zadatak& z) {
    std::string t = std::to_string(z.broj);
    for (std::size_t n = 1; n < z.brojevi.size(); ++n) t.append("|").append(std::to_string(z.brojevi[n]));
    return t;
}

std::optional<Rezultat> ProcitajRezultat(std::string_view sadrzaj) {
    const auto polja = poruka::Podijeli(sadrzaj, '|');
    if (polja.size() > 2) return std::nullopt;
    const auto a = poruka::Broj(polja[0]);
    if (!a || *a < 0) return std::nullopt;
    const bool izrazDobar = polja.size() == 2 && IzrazGraditelja(polja[1]);
    return Rezultat{*a, izrazDobar ? polja[1] : std::string()};
}

std::string TekstRezultata(double odgovor, std::string_view izraz) {
    return Tekst(odgovor) + "|" + std::string(izraz);
}

std::optional<Presuda> ProcitajPresudu(std::string_view sadrzaj) {
    const auto polja = poruka::Podijeli(sadrzaj, '|');
    if (polja.size() != 2) return std::nullopt;
    const auto w = poruka::Broj(polja[0]);
    const auto b = poruka::Broj(polja[1]);
    if (!w || !b || *w < 0 || *w > 2 || (*b != 0 && *b != 10 && *b != 15)) return std::nullopt;
    return Presuda{*w, *b};
}

std::string TekstPresude(const Presuda& p) {
    return std::to_string(p.pobjednik) + "|" + std::to_string(p.poeni);
}

}  // namespace racunko
