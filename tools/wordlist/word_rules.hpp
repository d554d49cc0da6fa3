#pragma once
// Which dictionary headwords the letters game takes.

#include <string_view>

namespace wordlist {

// Lower case alphabet letters only (so no names), 2 to 12 letters with the digraphs counted as
// one, and not an abbreviation.
bool isGameWord(std::string_view word);

// Without a vowel and without an "r" that can carry the syllable (one before the last letter, as
// in "crn", "prst", "rt"), a lower-case headword is a unit or an abbreviation ("km", "npr", "dr").
bool looksLikeAbbreviation(std::string_view word);

}  // namespace wordlist
