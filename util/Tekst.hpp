#pragma once
// Splitting of the "|"- and "#"-separated texts the web backend and the settings store hold, and
// replacing every occurrence of a text.

#include <string>
#include <string_view>
#include <vector>

namespace tekst {

// "a|b|" gives "a", "b", "" (an empty text gives one empty field).
std::vector<std::string> Podijeli(std::string_view tekst, char znak);
// The same fields as views into tekst, which must outlive them.
std::vector<std::string_view> PodijeliPogled(std::string_view tekst, char znak);

// Every non-overlapping occurrence of sta in s, left to right, becomes sa.
void Zamijeni(std::string& s, const std::string& sta, const std::string& sa);

}  // namespace tekst
