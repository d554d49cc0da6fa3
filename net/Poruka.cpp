#include "net/Poruka.hpp"

#include <charconv>

#include "util/Tekst.hpp"

namespace poruka {

std::vector<std::string> Podijeli(std::string_view tekst, char separator) {
    return tekst::Podijeli(tekst, separator);
}

std::optional<int> Broj(std::string_view tekst) {
    if (tekst.empty()) return std::nullopt;
    int broj = 0;
    const char* kraj = tekst.data() + tekst.size();
    auto [p, ec] = std::from_chars(tekst.data(), kraj, broj);
    // from_chars stops at the first foreign character, so "12a" yields 12 but leaves p short of
    // kraj and is refused; overflow sets ec.
    if (ec != std::errc() || p != kraj) return std::nullopt;
    return broj;
}

std::optional<int> TacanBroj(std::string_view tekst) {
    const auto n = Broj(tekst);
    if (!n || std::to_string(*n) != tekst) return std::nullopt;
    return n;
}

std::optional<int> TacanBrojURasponu(std::string_view tekst, int od, int doKljucno) {
    const auto n = TacanBroj(tekst);
    if (!n || *n < od || *n > doKljucno) return std::nullopt;
    return n;
}

bool JeGost(std::string_view id) {
    return id.size() >= 3 && id.substr(0, 3) == "gst";
}

}  // namespace poruka
