#include "games/associations/AsocijacijeBanka.hpp"

#include <algorithm>
#include <charconv>

#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/resources.hpp"
#include "platform/text/alphabet.hpp"
#include "services/Konfiguracija.hpp"
#include "state/Main_menu.hpp"
#include "util/PamcenjeIzvlacenja.hpp"
#include "util/Sifrovanje.hpp"
#include "util/Tekst.hpp"
#include "util/Util.hpp"

namespace asocijacije {

namespace {

constexpr int kPokusaja = 30;

std::vector<std::string> podijeli(const std::string& tekst, char znak) {
    return tekst::Podijeli(tekst, znak);
}

bool uMemoriji(const std::vector<std::string>& memorija, int broj) {
    for (const auto& unos : memorija) {
        int v = 0;
        const auto r = std::from_chars(unos.data(), unos.data() + unos.size(), v);
        if (r.ec == std::errc() && r.ptr == unos.data() + unos.size() && v == broj) return true;
    }
    return false;
}

void zamijeni(Polja& p, int a, int b) {
    std::swap(p[static_cast<std::size_t>(a)], p[static_cast<std::size_t>(b)]);
}

}  // namespace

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
    const std::string& red = Main_menu::asocijacije[static_cast<std::size_t>(broj)];
    return std::count(red.begin(), red.end(), '|') >= kPolja - 1;
}

Polja PoljaReda(int broj) {
    Polja p;
    if (broj < 1 || broj > Main_menu::ukupno_asocijacija) return p;
    const auto dijelovi = podijeli(Main_menu::asocijacije[static_cast<std::size_t>(broj)], '|');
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
    const int prvaIspravna = ispravni.front();
    auto memorija = util.UcitajBiranaPitanja({}, kMemorija, cap);
    std::vector<int> ovaIgra;
    if (prethodni > 0) ovaIgra.push_back(prethodni);
    pamcenje::ObnoviPunu(memorija, ispravni, ovaIgra);
    int broj = 0;
    for (int pokusaj = 1; pokusaj <= kPokusaja; ++pokusaj) {
        broj = engine::randomRange(1, m + 1);
        if (!IspravanRed(broj)) {
            broj = 0;
            continue;
        }
        if (!uMemoriji(memorija, broj)) break;
    }
    if (!broj) broj = prvaIspravna;
    broj = pamcenje::Slobodan(memorija, ispravni, broj);
    memorija.push_back(std::to_string(broj));
    util.SnimiBiranaPitanja(memorija, kMemorija);
    return broj;
}

Polja Rasporedi(const Polja& red) {
    std::array<std::array<std::string, 5>, 5> grupe{};
    for (int c = 1; c <= 4; ++c)
        for (int j = 0; j < 5; ++j)
            grupe[static_cast<std::size_t>(c)][static_cast<std::size_t>(j)] =
                red[static_cast<std::size_t>(5 * c - 4 + j)];
    for (int c = 1; c <= 4; ++c) {
        const int r = engine::randomRange(c, 5);
        std::swap(grupe[static_cast<std::size_t>(c)], grupe[static_cast<std::size_t>(r)]);
    }
    Polja p;
    for (int c = 1; c <= 4; ++c)
        for (int j = 0; j < 5; ++j)
            p[static_cast<std::size_t>(5 * c - 4 + j)] =
                grupe[static_cast<std::size_t>(c)][static_cast<std::size_t>(j)];
    p[kPolja] = red[kPolja];
    // Column A draws from what is left of it; the other three from the whole column each time.
    for (int i = 1; i <= 4; ++i) zamijeni(p, i, engine::randomRange(i, 5));
    for (int prvi : {6, 11, 16})
        for (int i = prvi; i < prvi + 4; ++i) zamijeni(p, i, engine::randomRange(prvi, prvi + 4));
    return p;
}

}  // namespace asocijacije
