#pragma once
// The word list "s": one word per line, each line ended by a line feed. The game keeps the pieces
// of the text 1-based (slot 0 empty) and the piece after the final line feed, which is empty, takes
// no part in lookups; so a table of C slots holds C - 2 words, and a long-word table of L slots
// holds L - 1 long words.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wordlist {

inline constexpr std::size_t kWordSlots = 230000;
inline constexpr std::size_t kLongWordSlots = 200000;

struct Capacity {
    std::size_t wordSlots = kWordSlots;
    std::size_t longWordSlots = kLongWordSlots;
};

struct WordList {
    std::vector<std::string> words;  // sorted, unique
    std::size_t longWords = 0;
};

// Keeps the game words, sorted by their UTF-8 bytes, each once. One list of headwords per
// dictionary: a lower-case headword that only one dictionary lists while some dictionary spells
// it with a capital is a name written small ("portugal" beside "Portugal") and is left out; a
// word two dictionaries list in lower case stays ("vuk" beside the name "Vuk"), and so does an
// ekavian word whose ijekavian form another dictionary lists ("reka" beside "rijeka").
WordList buildWordList(const std::vector<std::vector<std::string>>& dictionaries);

// Takes `dropped` out of the list and puts `added` in, keeping it sorted and each word once, and
// counts its long words again.
void amendWordList(WordList& list, const std::vector<std::string>& dropped,
                   const std::vector<std::string>& added);

// The words of a hand-kept word file: one per line; "#" begins a comment, blank lines are skipped.
std::vector<std::string> wordFileWords(std::string_view text);

// Empty when the list fits, else the reason it does not.
std::string checkCapacity(const WordList& list, const Capacity& capacity);

std::string wordListText(const WordList& list);

}  // namespace wordlist
