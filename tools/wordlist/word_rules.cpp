#include "tools/wordlist/word_rules.hpp"

#include "platform/text/alphabet.hpp"
#include "platform/text/letter_count.hpp"

namespace wordlist {

bool looksLikeAbbreviation(std::string_view word) {
    if (word.find_first_of("aeiou") != std::string_view::npos) return false;
    // "npr" has its r at 2 and 2 + 1 is its size, so it counts as an abbreviation; "crn" has it at
    // 1 and passes.
    const std::size_t r = word.find('r');
    return r == std::string_view::npos || r + 1 == word.size();
}

std::vector<std::string> ijekavianForms(const std::string& word) {
    std::vector<std::string> forms;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != 'e') continue;
        for (const char* r : {"ije", "je"}) forms.push_back(word.substr(0, i) + r + word.substr(i + 1));
    }
    return forms;
}

bool isGameWord(std::string_view word) {
    if (!wordtext::isAlphabetWord(word)) return false;
    const int letters = wordtext::letterCount(word);
    // A lone digraph such as "nj" counts as one letter and is refused.
    if (letters < 2 || letters > wordtext::kMaxWordLetters) return false;
    return !looksLikeAbbreviation(word);
}

}  // namespace wordlist
