#include "games/quiz/IzborPitala.hpp"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "util/PamcenjeIzvlacenja.hpp"
#include "util/Tekst.hpp"

namespace pitalo {

std::optional<LinijaPitanja> ProcitajLiniju(std::string_view linija) {
    const auto p = tekst::PodijeliPogled(linija, '|');
    const bool ispravna = p.size() >= 6 && p[1].size() == 1 && p[1][0] >= '1' && p[1][0] <= '4';
    if (!ispravna) return std::nullopt;
    LinijaPitanja l;
    l.pitanje = p[0];
    l.tacan = p[1][0] - '0';
    for (std::size_t k = 1; k <= 4; ++k) l.odgovor[k] = p[k + 1];
    return l;
}

std::optional<int> BrojUnosa(std::string_view unos) {
    int broj = 0;
    const auto [kraj, greska] = std::from_chars(unos.data(), unos.data() + unos.size(), broj);
    if (greska != std::errc() || kraj != unos.data() + unos.size() || unos.empty()) return std::nullopt;
    return broj;
}

bool UMemoriji(const std::vector<std::string>& Birano, int broj) {
    // An entry that is not a number matches nothing.
    return std::any_of(Birano.begin(), Birano.end(),
                       [broj](const std::string& u) { return BrojUnosa(u) == broj; });
}

Izbor IzaberiPitanje(std::vector<std::string>& Birano, std::vector<int>& ovajKviz, int N,
                     slucajno::Izvor slucajno) {
    std::vector<int> sva(static_cast<std::size_t>(std::max(N, 0)));
    std::iota(sva.begin(), sva.end(), 1);
    pamcenje::ObnoviPunu(Birano, sva, ovajKviz);
    int n = 0;
    for (int pokusaj = 1; pokusaj <= kPokusajaIzvlacenja; ++pokusaj) {
        n = slucajno(1, N + 1);
        if (!UMemoriji(Birano, n)) break;
    }
    n = pamcenje::Slobodan(Birano, sva, n);
    Birano.push_back(std::to_string(n));
    ovajKviz.push_back(n);
    Izbor iz;
    iz.broj_pitanja = n;
    for (int j = 0; j < 4; ++j) {
        const int k = slucajno(j, 4);
        std::swap(iz.redoslijed[static_cast<std::size_t>(j)], iz.redoslijed[static_cast<std::size_t>(k)]);
    }
    return iz;
}

}  // namespace pitalo
