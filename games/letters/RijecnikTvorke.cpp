#include "games/letters/RijecnikTvorke.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/state_reset.hpp"
#include "platform/text/alphabet.hpp"
#include "platform/text/letter_count.hpp"
#include "platform/text/utf8.hpp"
#include "services/Konfiguracija.hpp"
#include "state/Main_menu.hpp"
#include "util/Sifrovanje.hpp"

namespace tvorka {

namespace {

// Entries 1 to ukupan - 1 of the list, sorted by their bytes.
IndeksRijeci indeks;
int indeksZa = -1;

const engine::StateReset resetIndeksa{"tvorka.indeks", [] {
                                          indeks.Isprazni();
                                          indeksZa = -1;
                                      }};

const std::string& unos(std::uint32_t broj) {
    return std::as_const(Main_menu::tvorka)[broj];
}

}  // namespace

void ObnoviIndeks() {
    indeks.Obnovi(std::max(0, Main_menu::ukupan - 1), unos);
    indeksZa = Main_menu::ukupan;
}

std::size_t VelicinaIndeksa() {
    return indeks.Bajtova();
}

void UcitajTekst(std::string_view tekst) {
    auto& lista = Main_menu::tvorka;
    auto& duge = Main_menu::tvorka_duge;
    const auto mjestaListe = static_cast<int>(lista.Length()) - 1;
    const auto mjestaDugih = static_cast<int>(duge.Length()) - 1;
    int k = 0, d = 0, odbaceno = 0;
    std::size_t pocetak = 0;
    for (;;) {
        const std::size_t kraj = tekst.find('\n', pocetak);
        const std::string_view komad =
            tekst.substr(pocetak, kraj == std::string_view::npos ? std::string_view::npos : kraj - pocetak);
        if (k < mjestaListe) {
            lista[static_cast<std::size_t>(++k)] = std::string(komad);
            if (JeDugaRijec(komad) && d < mjestaDugih)
                duge[static_cast<std::size_t>(++d)] = std::string(komad);
        } else {
            ++odbaceno;
        }
        if (kraj == std::string_view::npos) break;
        pocetak = kraj + 1;
    }
    if (odbaceno > 0)
        engine::logError("word list: " + std::to_string(odbaceno) +
                         " pieces past the list's capacity left out");
    Main_menu::ukupan = k;
    Main_menu::ukupno_dugi = d;
    ObnoviIndeks();
}

void ucitavanje_rijeci() {
    // The pass phrase the list was enciphered under comes with the configuration.
    Konfiguracija::Osiguraj();
    const auto sifra = engine::textAsset(kAsset);
    if (!sifra) {
        engine::logError("word list: asset \"s\" is missing");
        Main_menu::ukupan = Main_menu::ukupno_dugi = 0;
        ObnoviIndeks();
        return;
    }
    const std::string tekst = sifrovanje::DecryptString(*sifra);
    if (tekst.empty()) engine::logError("word list: asset \"s\" does not decipher");
    UcitajTekst(tekst);
}

bool UListi(std::string_view rijec) {
    if (indeksZa != Main_menu::ukupan) ObnoviIndeks();
    return indeks.Sadrzi(Mala(rijec), unos);
}

bool UListiLinearno(std::string_view rijec) {
    const std::string w = Mala(rijec);
    for (int i = 1; i <= Main_menu::ukupan - 1; ++i)
        if (Main_menu::tvorka[static_cast<std::size_t>(i)] == w) return true;
    return false;
}

Izvlacenje Izvuci() {
    const int n = Main_menu::ukupno_dugi;
    int a = 0;
    if (n >= 3) {
        a = engine::randomRange(1, n - 1);
    } else if (n >= 1) {
        // Too short a list for the usual range: any long word it has.
        a = engine::randomRange(1, n + 1);
    } else {
        engine::logError("word list: no long words to draw from");
        return IzvuciOko("", engine::randomRange);
    }
    return IzvuciOko(Main_menu::tvorka_duge[static_cast<std::size_t>(a)], engine::randomRange);
}

}  // namespace tvorka
