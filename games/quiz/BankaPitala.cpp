#include "games/quiz/BankaPitala.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/resources.hpp"
#include "services/Konfiguracija.hpp"
#include "state/Main_menu.hpp"
#include "util/Sifrovanje.hpp"

namespace pitalo {

namespace {

// Returns a reference, so the loader writes through it and Rasporedi reads through it. Any k
// outside 1 to 3 lands on the fourth array.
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
        const auto p = ProcitajLiniju(komad);
        if (!p) {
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
        Main_menu::pit_pitanje[slot] = std::string(p->pitanje);
        Main_menu::pit_tacan[slot] = p->tacan;
        for (int k = 1; k <= 4; ++k) odgovori(k)[slot] = std::string(p->odgovor[static_cast<std::size_t>(k)]);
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
        // Goes through the loader even with nothing to load, so that ukupno_pitanja becomes 0 for
        // the scenes that test it.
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

// redoslijed must hold each of 1 to 4 once. With the order 3, 1, 4, 2 and right answer 4, the
// third button shows it and tacan becomes 3.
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
    const Izbor iz = IzaberiPitanje(Birano, ovajKviz, Main_menu::ukupno_pitanja, engine::randomRange);
    return Rasporedi(iz.broj_pitanja, iz.redoslijed);
}

}  // namespace pitalo
