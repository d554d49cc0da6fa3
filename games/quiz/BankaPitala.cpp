#include "games/quiz/BankaPitala.hpp"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/resources.hpp"
#include "services/Konfiguracija.hpp"
#include "state/Main_menu.hpp"
#include "util/PamcenjeIzvlacenja.hpp"
#include "util/Sifrovanje.hpp"

namespace pitalo {

namespace {

std::vector<std::string_view> polja(std::string_view linija) {
    std::vector<std::string_view> out;
    std::size_t pocetak = 0;
    for (;;) {
        const std::size_t kraj = linija.find('|', pocetak);
        if (kraj == std::string_view::npos) {
            out.push_back(linija.substr(pocetak));
            return out;
        }
        out.push_back(linija.substr(pocetak, kraj - pocetak));
        pocetak = kraj + 1;
    }
}

NizBanke<std::string>& odgovori(int k) {
    switch (k) {
        case 1:
            return Main_menu::pit_odg1;
        case 2:
            return Main_menu::pit_odg2;
        case 3:
            return Main_menu::pit_odg3;
        default:
            return Main_menu::pit_odg4;
    }
}

}  // namespace

void UcitajTekst(std::string_view tekst) {
    const int mjesta = static_cast<int>(Main_menu::pit_pitanje.Length()) - 1;
    int n = 0, prazne = 0, neispravne = 0, visak = 0, linija = 0;
    std::size_t pocetak = 0;
    while (!tekst.empty() && pocetak <= tekst.size()) {
        std::size_t kraj = tekst.find('\n', pocetak);
        if (kraj == std::string_view::npos) kraj = tekst.size();
        std::string_view komad = tekst.substr(pocetak, kraj - pocetak);
        pocetak = kraj + 1;
        ++linija;
        if (!komad.empty() && komad.back() == '\r') komad.remove_suffix(1);
        if (komad.empty()) {
            ++prazne;
            continue;
        }
        const auto p = polja(komad);
        const bool ispravna = p.size() >= 6 && p[1].size() == 1 && p[1][0] >= '1' && p[1][0] <= '4';
        if (!ispravna) {
            if (neispravne++ == 0)
                engine::logError("quiz bank: line " + std::to_string(linija) + " is malformed");
            continue;
        }
        if (n >= mjesta) {
            ++visak;
            continue;
        }
        ++n;
        const auto slot = static_cast<std::size_t>(n);
        Main_menu::pit_pitanje[slot] = std::string(p[0]);
        Main_menu::pit_tacan[slot] = p[1][0] - '0';
        for (int k = 1; k <= 4; ++k) odgovori(k)[slot] = std::string(p[static_cast<std::size_t>(k + 1)]);
    }
    // An empty last piece is the usual final line feed, not a fault.
    if (tekst.ends_with('\n')) --prazne;
    if (prazne > 0) engine::logWarning("quiz bank: " + std::to_string(prazne) + " empty lines skipped");
    if (neispravne > 0)
        engine::logError("quiz bank: " + std::to_string(neispravne) + " malformed lines skipped");
    if (visak > 0)
        engine::logError("quiz bank: " + std::to_string(visak) + " lines past the bank's " +
                         std::to_string(mjesta) + " slots left out");
    if (n == 0) engine::logError("quiz bank: no questions");
    Main_menu::ukupno_pitanja = n;
}

void ucitavanje_pitanja() {
    // The pass phrase the bank was enciphered under comes with the configuration.
    Konfiguracija::Osiguraj();
    const auto sifra = engine::textAsset(kAsset);
    if (!sifra) {
        engine::logError("quiz bank: asset \"k\" is missing");
        UcitajTekst("");
        return;
    }
    const std::string tekst = sifrovanje::DecryptString(*sifra);
    if (tekst.empty()) engine::logError("quiz bank: asset \"k\" does not decipher");
    UcitajTekst(tekst);
}

void UcitajJednom() {
    if (Main_menu::pitaloUcitana) return;
    Main_menu::pitaloUcitana = true;
    ucitavanje_pitanja();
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

Izvlacenje Rasporedi(int n, const std::array<int, 4>& redoslijed) {
    Izvlacenje iz;
    iz.broj_pitanja = n;
    const auto slot = static_cast<std::size_t>(n);
    for (std::size_t j = 0; j < 4; ++j) {
        iz.odgovor[j + 1] = odgovori(redoslijed[j])[slot];
        if (redoslijed[j] == Main_menu::pit_tacan[slot]) iz.tacan = static_cast<int>(j) + 1;
    }
    return iz;
}

Izvlacenje Izvuci(std::vector<std::string>& Birano, std::vector<int>& ovajKviz) {
    const int N = Main_menu::ukupno_pitanja;
    std::vector<int> sva(static_cast<std::size_t>(std::max(N, 0)));
    std::iota(sva.begin(), sva.end(), 1);
    pamcenje::ObnoviPunu(Birano, sva, ovajKviz);
    int n = 0;
    for (int pokusaj = 1; pokusaj <= kPokusajaIzvlacenja; ++pokusaj) {
        n = engine::randomRange(1, N + 1);
        if (!UMemoriji(Birano, n)) break;
    }
    n = pamcenje::Slobodan(Birano, sva, n);
    Birano.push_back(std::to_string(n));
    ovajKviz.push_back(n);
    std::array<int, 4> redoslijed{1, 2, 3, 4};
    for (int j = 0; j < 4; ++j) {
        const int k = engine::randomRange(j, 4);
        std::swap(redoslijed[static_cast<std::size_t>(j)], redoslijed[static_cast<std::size_t>(k)]);
    }
    return Rasporedi(n, redoslijed);
}

}  // namespace pitalo
