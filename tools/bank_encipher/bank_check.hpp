#pragma once
// Checks that a bank source is in the line format its game loads. The game's loaders take the
// banks as they are, so a bad line must be caught here, before it ships. Each problem is one text
// that names the line.

#include <string>
#include <string_view>
#include <vector>

namespace bank_encipher {

// "k": "<question>|<right answer 1-4>|<answer 1>|<answer 2>|<answer 3>|<answer 4>" per line,
// no empty line, none at the end, at most 8999 lines; questions of at most 160 characters and
// answers of at most 40, without spaces at either end.
inline constexpr std::size_t kMaxQuestionChars = 160;
inline constexpr std::size_t kMaxAnswerChars = 40;
std::vector<std::string> checkQuizBank(std::string_view text);

// "p": "<heading>|<left>=<right>|..." with 16 pairs per line, no empty line, none at the end, at
// most 399 lines.
std::vector<std::string> checkPairsBank(std::string_view text);

// "a": 21 fields per line (four columns of four clues and a solution, then the final), the text
// ending in a line feed so that every line can be drawn, at most 1598 lines. Solutions list their
// accepted answers separated by ","; each must be typeable on the game's answer keyboard. No final
// word (its first answer, in any letter case) is the final of two lines.
std::vector<std::string> checkAssociationsBank(std::string_view text);

}  // namespace bank_encipher
