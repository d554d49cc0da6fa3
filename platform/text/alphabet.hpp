#pragma once
// The 27 single letters words are made of: the 30-letter Latin alphabet of the game's language
// less its digraphs lj, nj and dž (each spelled with two of these letters), in keyboard order.
// No q, w, x or y.

#include <string>
#include <string_view>

namespace wordtext {

inline constexpr std::string_view kAlphabet = "ertzuiopšđasdfghjklčćžcvbnm";
inline constexpr int kAlphabetLetters = 27;

bool isAlphabetLetter(char32_t c);

// Simple one-character lower-case mapping for the Latin letters (Basic Latin, Latin-1, Latin
// Extended-A, and the Kelvin sign); other characters come back unchanged.
char32_t toLowerChar(char32_t c);
// Upper case of a Latin letter (ASCII, Latin-1 and Latin Extended-A); other characters unchanged.
char32_t toUpperChar(char32_t c);
// The text with every letter upper-cased (UTF-8).
std::string toUpper(std::string_view utf8);

// Non-empty and made only of alphabet letters (so lower case only).
bool isAlphabetWord(std::string_view utf8);

}  // namespace wordtext
