/*
 * Splits message text into fields and reads the numbers and guest IDs found in them.
 */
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

bool JeGost(std::string_view id) {
    return id.size() >= 3 && id.substr(0, 3) == "gst";
}

}  // namespace poruka
