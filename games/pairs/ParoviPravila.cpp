#include "games/pairs/ParoviPravila.hpp"

#include "net/Poruka.hpp"
#include "util/PamcenjeIzvlacenja.hpp"

namespace parovi {

bool ParIspravan(std::string_view par) {
    const auto jednako = par.find('=');
    return jednako != std::string_view::npos && par.find('=', jednako + 1) == std::string_view::npos;
}

std::optional<std::vector<std::string>> ProcitajSet(std::string_view linija) {
    auto polja = poruka::Podijeli(linija, '|');
    if (polja.size() != 1 + kParovaUSetu || linija.find('#') != std::string_view::npos) return std::nullopt;
    for (int k = 1; k <= kParovaUSetu; ++k)
        if (!ParIspravan(polja[static_cast<std::size_t>(k)])) return std::nullopt;
    return polja;
}

std::pair<std::string, std::string> PodijeliPar(const std::string& par) {
    const auto jednako = par.find('=');
    if (jednako == std::string::npos) return {par, {}};
    const auto dalje = par.find('=', jednako + 1);
    return {par.substr(0, jednako),
            par.substr(jednako + 1, dalje == std::string::npos ? std::string::npos : dalje - jednako - 1)};
}

int IzaberiSet(std::vector<std::string>& memorija, const std::vector<int>& ispravni,
               slucajno::Izvor slucajno) {
    // A game plays one set, so nothing of this game stays out when the memory starts over.
    pamcenje::ObnoviPunu(memorija, ispravni, {});
    int broj = 0;
    for (int pokusaj = 1; pokusaj <= kPokusajaIzvlacenja; ++pokusaj) {
        broj = ispravni[static_cast<std::size_t>(slucajno(0, static_cast<int>(ispravni.size())))];
        bool vidjen = false;
        for (const auto& ulaz : memorija) {
            if (poruka::Broj(ulaz) == broj) {
                vidjen = true;
                break;
            }
        }
        if (!vidjen) break;
    }
    return pamcenje::Slobodan(memorija, ispravni, broj);
}

void PromijesajKolonu(Kolona& kolona, slucajno::Izvor slucajno) {
    for (int k = 1; k <= kRedova; ++k) {
        const int j = slucajno(k, kRedova + 1);
        std::swap(kolona[static_cast<std::size_t>(k)], kolona[static_cast<std::size_t>(j)]);
    }
}

}  // namespace parovi
