#include "games/associations/AsocijacijeBanka.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/resources.hpp"
#include "platform/text/alphabet.hpp"
#include "services/Konfiguracija.hpp"
#include "state/Main_menu.hpp"
#include "platform/text/alphabet.hpp"
#include "util/Sifrovanje.hpp"
#include "util/Tekst.hpp"
#include "util/Util.hpp"

namespace asocijacije {

// Slot 0 stays unused, so the capacity is Length() - 1. "a\nb\n" stores "A", "B" and an empty
// third piece, with a count of 3. Slots past the count are not cleared, so readers must go by the
// count.
void UcitajTekst(std::string_view tekst) {
    auto& banka = Main_menu::asocijacije;
    const int mjesta = static_cast<int>(banka.Length()) - 1;
    int n = 0, odbaceno = 0;
    std::size_t pocetak = 0;
    for (;;) {
        const std::size_t kraj = tekst.find('\n', pocetak);
        const auto komad =
            tekst.substr(pocetak, kraj == std::string_view::npos ? std::string_view::npos : kraj - pocetak);
        if (n < mjesta) {
            banka[static_cast<std::size_t>(++n)] = wordtext::toUpper(komad);
        } else {
            ++odbaceno;
        }
        if (kraj == std::string_view::npos) break;
        pocetak = kraj + 1;
    }
    if (odbaceno > 0)
        engine::logError("associations bank: " + std::to_string(odbaceno) +
                         " lines past the bank's capacity left out");
    Main_menu::ukupno_asocijacija = n;
}

void ucitavanje_asocijacija() {
    Konfiguracija::Osiguraj();
    const auto sifra = engine::textAsset(kAsset);
    if (!sifra) {
        engine::logError("associations bank: asset \"a\" is missing");
        Main_menu::ukupno_asocijacija = 0;
        return;
    }
    const std::string tekst = sifrovanje::DecryptString(*sifra);
    if (tekst.empty()) {
        engine::logError("associations bank: asset \"a\" does not decipher");
        Main_menu::ukupno_asocijacija = 0;
        return;
    }
    UcitajTekst(tekst);
}

void UcitajJednom() {
    if (Main_menu::asocUcitana) return;
    // Set first: a load that fails is not tried again in this process.
    Main_menu::asocUcitana = true;
    ucitavanje_asocijacija();
}

int BrojRedova() {
    const int n = Main_menu::ukupno_asocijacija;
    if (n <= 0) return 0;
    return Main_menu::asocijacije[static_cast<std::size_t>(n)].empty() ? n - 1 : n;
}

bool IspravanRed(int broj) {
    if (broj < 1 || broj > BrojRedova()) return false;
    return RedImaSvaPolja(Main_menu::asocijacije[static_cast<std::size_t>(broj)]);
}

Polja PoljaReda(int broj) {
    Polja p;
    if (broj < 1 || broj > Main_menu::ukupno_asocijacija) return p;
    const auto dijelovi = tekst::Podijeli(Main_menu::asocijacije[static_cast<std::size_t>(broj)], '|');
    for (std::size_t k = 1; k <= kPolja && k <= dijelovi.size(); ++k) p[k] = dijelovi[k - 1];
    return p;
}

int IzvuciBroj(const Util& util, int cap, int prethodni) {
    const int m = BrojRedova();
    std::vector<int> ispravni;
    for (int i = 1; i <= m; ++i)
        if (IspravanRed(i)) ispravni.push_back(i);
    if (ispravni.empty()) {
        engine::logError("associations bank: no line with 21 fields to draw from");
        return 0;
    }
    auto memorija = util.UcitajBiranaPitanja({}, kMemorija, cap);
    std::vector<int> ovaIgra;
    if (prethodni > 0) ovaIgra.push_back(prethodni);
    const int broj = IzaberiRed(memorija, ispravni, m, ovaIgra, engine::randomRange);
    util.SnimiBiranaPitanja(memorija, kMemorija);
    return broj;
}

Polja Rasporedi(const Polja& red) {
    return Rasporedi(red, engine::randomRange);
}

}  // namespace asocijacije
