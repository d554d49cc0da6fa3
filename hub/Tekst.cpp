/*
 * Cuts a text at each separator and keeps empty fields, so there is one field more than there are
 * separators: "a||b" gives "a", "", "b".
 */
#include "hub/Tekst.hpp"

namespace tekst {

std::vector<std::string> Podijeli(std::string_view tekst, char znak) {
    std::vector<std::string> dijelovi;
    std::size_t pocetak = 0;
    for (;;) {
        const auto kraj = tekst.find(znak, pocetak);
        if (kraj == std::string_view::npos) {
            dijelovi.emplace_back(tekst.substr(pocetak));
            return dijelovi;
        }
        dijelovi.emplace_back(tekst.substr(pocetak, kraj - pocetak));
        pocetak = kraj + 1;
    }
}

}  // namespace tekst
