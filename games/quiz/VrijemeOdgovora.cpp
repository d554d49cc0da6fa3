/*
 * Converts answer times between seconds, whole hundredths and text, using integer arithmetic for
 * the text so that nothing is rounded twice.
 */
#include "games/quiz/VrijemeOdgovora.hpp"

#include <cmath>

namespace pitalo {

std::int64_t Stotinke(double sekunde) {
    const double e = sekunde * 100.0;
    double cijeli = std::floor(e);
    const double ostatak = e - cijeli;
    // 212.5 stays at the even 212, while 237.5 has the odd floor 237 and goes up to 238.
    if (ostatak > 0.5 || (ostatak == 0.5 && std::fmod(cijeli, 2.0) != 0.0)) cijeli += 1.0;
    if (cijeli < 0) return 0;
    return static_cast<std::int64_t>(cijeli);
}

std::string TekstStotinki(std::int64_t stotinke) {
    if (stotinke < 0) stotinke = 0;
    const std::int64_t ostatak = stotinke % 100;
    return std::to_string(stotinke / 100) + "." + (ostatak < 10 ? "0" : "") + std::to_string(ostatak);
}

std::optional<std::int64_t> ProcitajStotinke(std::string_view tekst) {
    const std::size_t tacka = tekst.find('.');
    // For "12.34" the point is at 2 and the size is 5. Nine digits at most reach v, so it cannot
    // overflow.
    if (tacka == std::string_view::npos || tacka == 0 || tacka > 7 || tekst.size() != tacka + 3)
        return std::nullopt;
    std::int64_t v = 0;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        if (i == tacka) continue;
        const char c = tekst[i];
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace pitalo
