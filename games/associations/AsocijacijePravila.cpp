#include "games/associations/AsocijacijePravila.hpp"

namespace asocijacije {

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

}  // namespace asocijacije
