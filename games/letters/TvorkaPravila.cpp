#include "games/letters/TvorkaPravila.hpp"

#include <algorithm>

#include "platform/text/alphabet.hpp"
#include "platform/text/letter_count.hpp"
#include "platform/text/utf8.hpp"

namespace tvorka {

const std::array<std::string_view, 31> kAbeceda = {"",  "A", "B", "C", "Č", "Ć", "D",  "Dž", "Đ", "E",  "F",
                                                   "G", "H", "I", "J", "K", "L", "Lj", "M",  "N", "Nj", "O",
                                                   "P", "R", "S", "Š", "T", "U", "V",  "Z",  "Ž"};

namespace {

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

bool JeDugaRijec(std::string_view unos) {
    const int n = brojSlovaUnosa(unos);
    return n >= wordtext::kLongWordMinLetters && n <= wordtext::kMaxWordLetters;
}

Izvlacenje IzvuciOko(std::string_view dugaRijec, slucajno::Izvor slucajno) {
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
            std::string(kAbeceda[static_cast<std::size_t>(slucajno(1, 31))]);
    for (int k = 0; k < kPlocica; ++k) {
        const int r = slucajno(k, kPlocica);
        std::swap(iz.slovo[static_cast<std::size_t>(k)], iz.slovo[static_cast<std::size_t>(r)]);
    }
    return iz;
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

void IndeksRijeci::Obnovi(int n, Unos unos) {
    indeks_.resize(static_cast<std::size_t>(std::max(n, 0)));
    for (std::size_t i = 0; i < indeks_.size(); ++i) indeks_[i] = static_cast<std::uint32_t>(i + 1);
    const auto manje = [unos](std::uint32_t a, std::uint32_t b) { return unos(a) < unos(b); };
    // The generated list comes sorted, so this is usually one pass.
    if (!std::is_sorted(indeks_.begin(), indeks_.end(), manje))
        std::sort(indeks_.begin(), indeks_.end(), manje);
}

bool IndeksRijeci::Sadrzi(std::string_view rijec, Unos unos) const {
    const auto it = std::lower_bound(indeks_.begin(), indeks_.end(), rijec,
                                     [unos](std::uint32_t i, std::string_view v) { return unos(i) < v; });
    return it != indeks_.end() && unos(*it) == rijec;
}

std::size_t IndeksRijeci::Bajtova() const {
    return indeks_.capacity() * sizeof(std::uint32_t);
}

void IndeksRijeci::Isprazni() {
    std::vector<std::uint32_t>().swap(indeks_);
}

}  // namespace tvorka
