#pragma once
// Splitting of the "|"- and "#"-separated texts the web backend and the settings store hold.

#include <string>
#include <string_view>
#include <vector>

namespace tekst {

// "a|b|" gives "a", "b", "" (an empty text gives one empty field).
std::vector<std::string> Podijeli(std::string_view tekst, char znak);

}  // namespace tekst
