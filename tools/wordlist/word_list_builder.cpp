#include "tools/wordlist/word_list_builder.hpp"

#include <algorithm>
#include <bit>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/text/alphabet.hpp"
#include "platform/text/letter_count.hpp"
#include "platform/text/utf8.hpp"
#include "tools/wordlist/word_rules.hpp"

namespace wordlist {

namespace {

// "Portugal" gives "portugal"; a headword without a capital first letter gives nothing.
std::optional<std::string> smallFirstLetter(const std::string& word) {
    auto chars = wordtext::decodeUtf8(word);
    if (chars.empty()) return std::nullopt;
    const char32_t lower = wordtext::toLowerChar(chars[0]);
    // An unchanged first character means it was small already or has no lower-case form in
    // toLowerChar, such as a digit.
    if (lower == chars[0]) return std::nullopt;
    chars[0] = lower;
    return wordtext::encodeUtf8(chars);
}

}  // namespace

WordList buildWordList(const std::vector<std::vector<std::string>>& dictionaries) {
    std::unordered_set<std::string> capitalised;
    std::unordered_map<std::string, unsigned> listedBy;  // lower-case headword -> dictionaries, one bit each
    for (std::size_t d = 0; d < dictionaries.size(); ++d) {
        // The remainder keeps the shift below the 32 bits of the mask; a shift by the full width
        // would be undefined.
        const unsigned bit = 1u << (d % 32);
        for (const auto& w : dictionaries[d]) {
            // A capitalised headword is kept only as evidence against its small twin and never
            // becomes a candidate itself.
            if (auto small = smallFirstLetter(w)) {
                capitalised.insert(std::move(*small));
            } else {
                listedBy[w] |= bit;
            }
        }
    }
    const auto isName = [&](const std::string& word, unsigned dictionaries) {
        if (std::popcount(dictionaries) != 1 || !capitalised.count(word)) return false;
        // An ekavian word whose ijekavian form another dictionary lists small is a word ("zvezda").
        for (const auto& form : ijekavianForms(word)) {
            const auto it = listedBy.find(form);
            // Masking out the word's own dictionary leaves the others: "zvezda" in dictionary 0
            // has mask 1, and "zvijezda" in dictionary 1 has mask 2, so 2 & ~1 is not 0 and
            // "zvezda" stays.
            if (it != listedBy.end() && (it->second & ~dictionaries) != 0) return false;
        }
        return true;
    };
    WordList list;
    for (const auto& [word, dictionariesListing] : listedBy) {
        if (isGameWord(word) && !isName(word, dictionariesListing)) list.words.push_back(word);
    }
    // The map yields its keys in no set order; sorting makes the same input give the same file.
    std::sort(list.words.begin(), list.words.end());
    list.longWords = static_cast<std::size_t>(std::count_if(
        list.words.begin(), list.words.end(), [](const auto& w) { return wordtext::isLongWord(w); }));
    return list;
}

void amendWordList(WordList& list, const std::vector<std::string>& dropped,
                   const std::vector<std::string>& added) {
    const std::unordered_set<std::string> out(dropped.begin(), dropped.end());
    std::erase_if(list.words, [&](const std::string& w) { return out.count(w) > 0; });
    list.words.insert(list.words.end(), added.begin(), added.end());
    std::sort(list.words.begin(), list.words.end());
    list.words.erase(std::unique(list.words.begin(), list.words.end()), list.words.end());
    list.longWords = static_cast<std::size_t>(std::count_if(
        list.words.begin(), list.words.end(), [](const auto& w) { return wordtext::isLongWord(w); }));
}

std::vector<std::string> wordFileWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        line = line.substr(0, line.find('#'));
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (!line.empty()) words.emplace_back(line);
    }
    return words;
}

std::string checkCapacity(const WordList& list, const Capacity& capacity) {
    // The guard stops the unsigned subtraction from wrapping to a huge limit when there are fewer
    // than 2 slots. With 230000 slots the limit is 229998 words.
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
