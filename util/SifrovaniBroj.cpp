/*
 * Each operation on a field goes through Procitaj to get the plain number, and each change
 * enciphers the result anew.
 */
#include "util/SifrovaniBroj.hpp"

#include <limits>

#include "util/Sifrovanje.hpp"
#include "util/Zbir.hpp"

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
    // A field that cannot be read counts as 0, so adding 5 to it stores and returns 5; adding 1 to
    // 2147483647 leaves that value.
    const std::int32_t nova = zbir::Saberi(Procitaj(polje), razlika);
    polje = Sifruj(nova);
    return nova;
}

int Uporedi(const std::string& a, const std::string& b) {
    const std::int32_t x = Procitaj(a), y = Procitaj(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace SifrovaniBroj
