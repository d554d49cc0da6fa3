#pragma once
// The enciphered-number rule: scores, totals, XP and levels live only as the cipher text of their
// 32-bit value. These helpers are the four things users do with such a field: reset it, read it
// for display or a report, change it, and compare two of them. The plain value exists only inside
// one call.

#include <cstdint>
#include <string>

namespace SifrovaniBroj {

// Cipher text of a value.
std::string Sifruj(std::int32_t vrijednost);
// The value of a field; an empty or damaged field reads as 0, so a display never breaks.
std::int32_t Procitaj(const std::string& polje);
// Decimal text of the value, as displays and reports write it.
std::string Tekst(const std::string& polje);

// polje = encipher(0).
void Nula(std::string& polje);
// polje = encipher(vrijednost).
void Postavi(std::string& polje, std::int32_t vrijednost);
// polje = encipher(decipher(polje) + razlika); returns the new value. The sum saturates at the
// 32-bit limits instead of wrapping.
std::int32_t Dodaj(std::string& polje, std::int32_t razlika);

// -1, 0 or 1 as a < b, a == b, a > b.
int Uporedi(const std::string& a, const std::string& b);

}  // namespace SifrovaniBroj
