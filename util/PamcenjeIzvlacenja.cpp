#include "util/PamcenjeIzvlacenja.hpp"

#include <algorithm>
#include <charconv>
#include <unordered_set>

namespace pamcenje {

namespace {

// The entries that are item numbers; a damaged entry is no item.
std::unordered_set<int> Brojevi(const std::vector<std::string>& memorija) {
    std::unordered_set<int> out;
    for (const auto& u : memorija) {
        int broj = 0;
        const auto [kraj, greska] = std::from_chars(u.data(), u.data() + u.size(), broj);
        if (!u.empty() && greska == std::errc() && kraj == u.data() + u.size()) out.insert(broj);
    }
    return out;
}

}  // namespace

bool ObnoviPunu(std::vector<std::string>& memorija, const std::vector<int>& sva,
                const std::vector<int>& ovaIgra) {
    const auto vidjeni = Brojevi(memorija);
    if (sva.empty() || !std::all_of(sva.begin(), sva.end(), [&](int b) { return vidjeni.contains(b); }))
        return false;
    memorija.assign(1, "0");
    for (int b : ovaIgra) memorija.push_back(std::to_string(b));
    return true;
}

int Slobodan(const std::vector<std::string>& memorija, const std::vector<int>& sva, int broj) {
    const auto vidjeni = Brojevi(memorija);
    if (!vidjeni.contains(broj)) return broj;
    const auto od = std::find(sva.begin(), sva.end(), broj);
    const std::size_t start = od == sva.end() ? 0 : static_cast<std::size_t>(od - sva.begin()) + 1;
    for (std::size_t i = 0; i < sva.size(); ++i) {
        const int b = sva[(start + i) % sva.size()];
        if (!vidjeni.contains(b)) return b;
    }
    return broj;
}

}  // namespace pamcenje
