#pragma once
// Faults of a bank's content that its line format does not show and that used to be found only by
// reading the whole bank: an item that nearly repeats another, a column that gives the final away,
// an answer so short that the tolerant check takes almost anything for it, a pairs row with two
// right partners. Each problem is one text that names the line; lines the format check refuses
// (wrong field count) are left to it.

#include <string>
#include <string_view>
#include <vector>

namespace bank_encipher {

// Two questions are worded alike when at most this share of their words (in comparison form, see
// text_key.hpp) must change, in place, to turn one into the other.
inline constexpr double kSameAnswerLikeness = 0.55;
inline constexpr double kRelatedNumberLikeness = 0.6;

// The quiz: a question whose text and right answer nearly repeat an earlier one's, so that one
// game may ask the same thing twice or give one answer away with the other. Refused: the same right
// answer to a question worded alike (kSameAnswerLikeness), and a counting question worded alike
// (kRelatedNumberLikeness) whose number follows from the other's: one a whole multiple of the
// other ("minutes in an hour", "seconds in an hour") or the same four numbers offered.
std::vector<std::string> checkQuizRepeats(std::string_view text);

// The associations: a column answer that holds a final answer, is held by one (at the start of a
// word: "POŠTAR" and "POŠTA", "ZUB" and "ZUBAR"), or lies within the tolerant check's reach of one (typed
// into the column it would solve the final's word, or the other way round); and an accepted answer of one or
// two characters, of which the tolerant check accepts nearly any short word. Answers are compared
// upper-cased, as the game shows and checks them; characters are counted as the check counts them (so "LJ" is
// two).
std::vector<std::string> checkAssociationsAnswers(std::string_view text);

// The pairs: within one half, two left items or two right items that differ only in letter case,
// marks or punctuation, and a row whose left item forms one of the set's pairs with another row's
// right item written that way. Exact repeats are the format check's.
std::vector<std::string> checkPairsRepeats(std::string_view text);

}  // namespace bank_encipher
