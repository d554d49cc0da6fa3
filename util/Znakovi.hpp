#pragma once
// Texts counted and cut by characters, not bytes: names and passwords may hold the letters
// Č, Ć, Đ, Š and Ž, which take two bytes each in UTF-8.

#include <cstddef>
#include <string>

namespace znakovi {

// Number of characters.
std::size_t Duzina(const std::string& s);
// The first n characters (the whole text when it is shorter).
std::string Prvih(const std::string& s, std::size_t n);
// The text without its last character (the empty text stays empty).
std::string BezZadnjeg(const std::string& s);
// Lower case of the ASCII letters and of the game's own letters Č Ć Đ Š Ž; other text unchanged.
std::string Malo(const std::string& s);

}  // namespace znakovi
