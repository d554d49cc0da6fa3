#include "games/letters/RijecnikTvorke.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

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

const std::array<std::string_view, 31> kAbeceda = {"",  "A", "B", "C", "Č", "Ć", "D",  "Dž", "Đ", "E",  "F",
                                                   "G", "H", "I", "J", "K", "L", "Lj", "M",  "N", "Nj", "O",
                                                   "P", "R", "S", "Š", "T", "U", "V",  "Z",  "Ž"};

namespace {

// Entries 1 to ukupan - 1 of the list, sorted by their bytes.
std::vector<std::uint32_t> indeks;
int indeksZa = -1;

const engine::StateReset resetIndeksa{"tvorka.indeks", [] {
                                          std::vector<std::uint32_t>().swap(indeks);
                                          indeksZa = -1;
                                      }};

// Letter count of a list entry (lower-case digraphs), without building a copy: code points less
// one for each "lj", "nj" and "dž". The pairs cannot overlap, so the order of replacement the
// count is defined by gives the same figure.
int brojSlovaUnosa(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) ++n;
        const bool dvoznak = ((b == 'l' || b == 'n') && i + 1 < s.size() && s[i + 1] == 'j') ||
                             (b == 'd' && s.compare(i + 1, 2, "\xC5\xBE") == 0);
        if (dvoznak) --n;
    }
    return n;
}

bool jeDuga(std::string_view s) {
    const int n = brojSlovaUnosa(s);
    return n >= wordtext::kLongWordMinLetters && n <= wordtext::kMaxWordLetters;
}

bool manje(std::uint32_t a, std::uint32_t b) {
    return Main_menu::tvorka[a] < Main_menu::tvorka[b];
}

std::string plocicaZa(char32_t c) {
    switch (c) {
        case U'1':
            return "Lj";
        case U'2':
            return "Nj";
        case U'3':
            return "Dž";
        default: {
            std::string t;
            wordtext::appendUtf8(t, c);
            return t;
        }
    }
}

}  // namespace

std::string Velika(std::string_view tekst) {
    return wordtext::toUpper(tekst);
}

std::string Mala(std::string_view tekst) {
    std::string out;
    out.reserve(tekst.size());
    for (char32_t c : wordtext::decodeUtf8(tekst)) wordtext::appendUtf8(out, wordtext::toLowerChar(c));
    return out;
}

int BrojSlova(std::string_view rijec) {
    return wordtext::letterCount(Mala(rijec));
}

void ObnoviIndeks() {
    const int n = std::max(0, Main_menu::ukupan - 1);
    indeks.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) indeks[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i + 1);
    // The generated list comes sorted, so this is usually one pass.
    if (!std::is_sorted(indeks.begin(), indeks.end(), manje)) std::sort(indeks.begin(), indeks.end(), manje);
    indeksZa = Main_menu::ukupan;
}

std::size_t VelicinaIndeksa() {
    return indeks.capacity() * sizeof(std::uint32_t);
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
            if (jeDuga(komad) && d < mjestaDugih) duge[static_cast<std::size_t>(++d)] = std::string(komad);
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
    const std::string w = Mala(rijec);
    const auto it =
        std::lower_bound(indeks.begin(), indeks.end(), w,
                         [](std::uint32_t i, const std::string& v) { return Main_menu::tvorka[i] < v; });
    return it != indeks.end() && Main_menu::tvorka[*it] == w;
}

bool UListiLinearno(std::string_view rijec) {
    const std::string w = Mala(rijec);
    for (int i = 1; i <= Main_menu::ukupan - 1; ++i)
        if (Main_menu::tvorka[static_cast<std::size_t>(i)] == w) return true;
    return false;
}

Izvlacenje IzvuciOko(std::string_view dugaRijec) {
    Izvlacenje iz;
    iz.izabrana_rijec = Velika(dugaRijec);
    const std::u32string slova =
        wordtext::decodeUtf8(wordtext::replaceDigraphs(iz.izabrana_rijec, wordtext::DigraphCase::Upper));
    iz.broj_slova = static_cast<int>(slova.size());
    const int rijeci = std::min(iz.broj_slova, kPlocica);
    for (int p = 0; p < rijeci; ++p)
        iz.slovo[static_cast<std::size_t>(p)] = plocicaZa(slova[static_cast<std::size_t>(p)]);
    for (int p = rijeci; p < kPlocica; ++p)
        iz.slovo[static_cast<std::size_t>(p)] =
            std::string(kAbeceda[static_cast<std::size_t>(engine::randomRange(1, 31))]);
    for (int k = 0; k < kPlocica; ++k) {
        const int r = engine::randomRange(k, kPlocica);
        std::swap(iz.slovo[static_cast<std::size_t>(k)], iz.slovo[static_cast<std::size_t>(r)]);
    }
    return iz;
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
        return IzvuciOko("");
    }
    return IzvuciOko(Main_menu::tvorka_duge[static_cast<std::size_t>(a)]);
}

bool JePlocica(std::string_view tekst) {
    return std::find(kAbeceda.begin() + 1, kAbeceda.end(), tekst) != kAbeceda.end();
}

bool OdPlocica(std::string_view rijec, const std::string* plocice, int broj) {
    const std::u32string z = wordtext::decodeUtf8(rijec);
    if (z.empty()) return false;
    std::vector<bool> uzeta(static_cast<std::size_t>(std::max(broj, 0)), false);
    for (std::size_t i = 0; i < z.size(); ++i) {
        std::string tile;
        wordtext::appendUtf8(tile, z[i]);
        const bool dvoznak = i + 1 < z.size() && (((z[i] == U'L' || z[i] == U'N') && z[i + 1] == U'j') ||
                                                  (z[i] == U'D' && z[i + 1] == U'\u017E'));
        if (dvoznak) wordtext::appendUtf8(tile, z[++i]);
        bool nasao = false;
        for (int t = 0; t < broj && !nasao; ++t) {
            if (!uzeta[static_cast<std::size_t>(t)] && plocice[t] == tile)
                nasao = uzeta[static_cast<std::size_t>(t)] = true;
        }
        if (!nasao) return false;
    }
    return true;
}

}  // namespace tvorka
