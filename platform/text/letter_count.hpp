#pragma once
// Letter count: the number of letters of a word when each digraph counts as one letter. Every
// occurrence of the pair counts, also where the language would read two letters. Word-list
// entries are lower case ("lj", "nj", "dž"); the computer's word is upper case ("LJ", "NJ", "DŽ").
// Any other character, a carriage return included, counts as one.

#include <string>
#include <string_view>

namespace wordtext {

enum class DigraphCase { Lower, Upper };

inline constexpr int kMaxWordLetters = 12;
inline constexpr int kLongWordMinLetters = 9;

// The word with "lj", "nj", "dž" (or their upper-case pairs) replaced by "1", "2", "3", in that
// order. Its characters are the word's letters.
std::string replaceDigraphs(std::string_view word, DigraphCase digraphs = DigraphCase::Lower);

int letterCount(std::string_view word, DigraphCase digraphs = DigraphCase::Lower);

// A word-list entry of 9 to 12 letters.
bool isLongWord(std::string_view entry);

}  // namespace wordtext
