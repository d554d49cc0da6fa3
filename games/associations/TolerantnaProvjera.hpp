#pragma once
// The tolerant answer check of the associations game: a typed answer counts when it is at most one
// edit away from an accepted answer, or two edits when it is longer than six characters.
// Characters are compared exactly as they are (no case folding, no trimming), one edit per
// character of the game's alphabet, whatever its UTF-8 length. Standard library and wordtext only,
// so that the bank tools can apply the same check to the bank's answers.

#include <string>
#include <string_view>
#include <vector>

namespace asocijacije {

// The Levenshtein distance between the two texts, counted in characters.
int Udaljenost(std::string_view source, std::string_view target);
// The typed text `source` is accepted as the answer `target`.
bool RazlikaIzmedjuRijeci(std::string_view source, std::string_view target);
// The typed text is accepted as one of the field's answers (its content split at ",").
bool Prihvacen(std::string_view otkucano, const std::string& sadrzaj);

// Field k's accepted answers: its content split at ",".
std::vector<std::string> Odgovori(const std::string& sadrzaj);
// The shown form of a solution: its first accepted answer.
std::string PrviOdgovor(const std::string& sadrzaj);

// Characters of a text (code points).
int BrojZnakova(std::string_view tekst);
// The text less its last character.
std::string BezZadnjeg(std::string_view tekst);

}  // namespace asocijacije
