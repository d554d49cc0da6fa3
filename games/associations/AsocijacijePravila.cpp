#include "games/associations/AsocijacijePravila.hpp"

#include <algorithm>
#include <charconv>

#include "util/PamcenjeIzvlacenja.hpp"

namespace asocijacije {

namespace {

constexpr int kPokusaja = 30;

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

bool JeTrag(int k) {
    return k >= 1 && k <= 19 && k % 5 != 0;
}

bool JeRjesenje(int k) {
    return k == 5 || k == 10 || k == 15 || k == 20 || k == kKonacno;
}

std::string Natpis(int k) {
    if (k == kKonacno) return "? ? ?";
    if (k < 1 || k > kKonacno) return "";
    const std::string kolona(1, static_cast<char>('A' + (k - 1) / 5));
    return k % 5 == 0 ? kolona : kolona + std::to_string((k - 1) % 5 + 1);
}

bool RedImaSvaPolja(std::string_view red) {
    return std::count(red.begin(), red.end(), '|') >= kPolja - 1;
}

int IzaberiRed(std::vector<std::string>& memorija, const std::vector<int>& ispravni, int m,
               const std::vector<int>& ovaIgra, slucajno::Izvor slucajno) {
    pamcenje::ObnoviPunu(memorija, ispravni, ovaIgra);
    int broj = 0;
    for (int pokusaj = 1; pokusaj <= kPokusaja; ++pokusaj) {
        broj = slucajno(1, m + 1);
        if (!std::binary_search(ispravni.begin(), ispravni.end(), broj)) {
            broj = 0;
            continue;
        }
        if (!uMemoriji(memorija, broj)) break;
    }
    if (!broj) broj = ispravni.front();
    broj = pamcenje::Slobodan(memorija, ispravni, broj);
    memorija.push_back(std::to_string(broj));
    return broj;
}

Polja Rasporedi(const Polja& red, slucajno::Izvor slucajno) {
    std::array<std::array<std::string, 5>, 5> grupe{};
    for (int c = 1; c <= 4; ++c)
        for (int j = 0; j < 5; ++j)
            grupe[static_cast<std::size_t>(c)][static_cast<std::size_t>(j)] =
                red[static_cast<std::size_t>(5 * c - 4 + j)];
    for (int c = 1; c <= 4; ++c) {
        const int r = slucajno(c, 5);
        std::swap(grupe[static_cast<std::size_t>(c)], grupe[static_cast<std::size_t>(r)]);
    }
    Polja p;
    for (int c = 1; c <= 4; ++c)
        for (int j = 0; j < 5; ++j)
            p[static_cast<std::size_t>(5 * c - 4 + j)] =
                grupe[static_cast<std::size_t>(c)][static_cast<std::size_t>(j)];
    p[kPolja] = red[kPolja];
    // Column A draws from what is left of it; the other three from the whole column each time.
    for (int i = 1; i <= 4; ++i) zamijeni(p, i, slucajno(i, 5));
    for (int prvi : {6, 11, 16})
        for (int i = prvi; i < prvi + 4; ++i) zamijeni(p, i, slucajno(prvi, prvi + 4));
    return p;
}

}  // namespace asocijacije
