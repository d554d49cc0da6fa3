#include "util/SifrovaniBroj.hpp"

#include <limits>

#include "util/Sifrovanje.hpp"

namespace SifrovaniBroj {

std::string Sifruj(std::int32_t vrijednost) {
    return sifrovanje::EncryptInt(vrijednost);
}

std::int32_t Procitaj(const std::string& polje) {
    if (polje.empty()) return 0;
    return sifrovanje::DecryptInt(polje).value_or(0);
}

std::string Tekst(const std::string& polje) {
    return std::to_string(Procitaj(polje));
}

void Nula(std::string& polje) {
    polje = Sifruj(0);
}

void Postavi(std::string& polje, std::int32_t vrijednost) {
    polje = Sifruj(vrijednost);
}

std::int32_t Dodaj(std::string& polje, std::int32_t razlika) {
    const std::int64_t zbir = static_cast<std::int64_t>(Procitaj(polje)) + razlika;
    constexpr std::int64_t najmanje = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t najvise = std::numeric_limits<std::int32_t>::max();
    const auto nova = static_cast<std::int32_t>(zbir < najmanje ? najmanje : zbir > najvise ? najvise : zbir);
    polje = Sifruj(nova);
    return nova;
}

int Uporedi(const std::string& a, const std::string& b) {
    const std::int32_t x = Procitaj(a), y = Procitaj(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace SifrovaniBroj
