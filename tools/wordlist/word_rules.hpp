#pragma once
// Which dictionary headwords the letters game takes.

#include <string>
#include <string_view>
#include <vector>

namespace wordlist {

// Lower case alphabet letters only (so no names), 2 to 12 letters with the digraphs counted as
// one, and not an abbreviation.
bool isGameWord(std::string_view word);

// Without a vowel and without an "r" that can carry the syllable (one before the last letter, as
// in "crn", "prst", "rt"), a lower-case headword is a unit or an abbreviation ("km", "npr", "dr").
bool looksLikeAbbreviation(std::string_view word);

// The ijekavian forms of an ekavian word: each "e" in turn read as "ije" or "je" ("reka" gives
// "rijeka" and "rjeka").
std::vector<std::string> ijekavianForms(const std::string& word);

}  // namespace wordlist
