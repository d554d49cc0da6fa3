#include "tools/wordlist/word_list_builder.hpp"

#include <algorithm>

#include "tools/wordlist/word_rules.hpp"
#include "tools/wordtext/letter_count.hpp"

namespace wordlist {

WordList buildWordList(const std::vector<std::string>& headwords) {
    WordList list;
    for (const auto& w : headwords) {
        if (isGameWord(w)) list.words.push_back(w);
    }
    std::sort(list.words.begin(), list.words.end());
    list.words.erase(std::unique(list.words.begin(), list.words.end()), list.words.end());
    list.longWords = static_cast<std::size_t>(std::count_if(
        list.words.begin(), list.words.end(), [](const auto& w) { return wordtext::isLongWord(w); }));
    return list;
}

std::string checkCapacity(const WordList& list, const Capacity& capacity) {
    const std::size_t maxWords = capacity.wordSlots >= 2 ? capacity.wordSlots - 2 : 0;
    const std::size_t maxLong = capacity.longWordSlots >= 1 ? capacity.longWordSlots - 1 : 0;
    if (list.words.size() > maxWords) {
        return "the list has " + std::to_string(list.words.size()) + " words, but the game's table of " +
               std::to_string(capacity.wordSlots) + " slots holds at most " + std::to_string(maxWords);
    }
    if (list.longWords > maxLong) {
        return "the list has " + std::to_string(list.longWords) + " long words, but the game's table of " +
               std::to_string(capacity.longWordSlots) + " slots holds at most " + std::to_string(maxLong);
    }
    return {};
}

std::string wordListText(const WordList& list) {
    std::string text;
    for (const auto& w : list.words) {
        text += w;
        text += '\n';
    }
    return text;
}

}  // namespace wordlist
