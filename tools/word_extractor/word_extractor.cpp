#include "tools/word_extractor/word_extractor.hpp"

#include <algorithm>
#include <utility>

#include "platform/text/alphabet.hpp"
#include "platform/text/letter_count.hpp"
#include "platform/text/utf8.hpp"

namespace word_extractor {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (true) {
        // pos may equal the text size here, after a final line feed or for an empty text; find
        // then gives npos and substr an empty part.
        const std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            parts.emplace_back(text.substr(pos));
            return parts;
        }
        parts.emplace_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
}

WordExtractor::WordExtractor(std::vector<std::string> oldWords) : stareRijeci_(std::move(oldWords)) {
    sortedOld_ = stareRijeci_;
    std::sort(sortedOld_.begin(), sortedOld_.end());
}

void WordExtractor::scan(std::string_view corpus) {
    std::u32string run;
    for (char32_t c : wordtext::decodeUtf8(corpus)) {
        const char32_t lower = wordtext::toLowerChar(c);
        if (wordtext::isAlphabetLetter(lower)) {
            run.push_back(lower);
            continue;
        }
        // A character outside the alphabet ends the run, so "Newton" gives "ne" and "ton", the w
        // being no alphabet letter.
        if (run.size() > 1) offer(wordtext::encodeUtf8(run));
        run.clear();
    }
    // A text that ends in a letter leaves its last run open, so it is offered here.
    if (run.size() > 1) offer(wordtext::encodeUtf8(run));
}

void WordExtractor::offer(const std::string& candidate) {
    if (std::binary_search(sortedNew_.begin(), sortedNew_.end(), candidate)) return;
    if (std::binary_search(sortedOld_.begin(), sortedOld_.end(), candidate)) return;
    if (wordtext::letterCount(candidate) > wordtext::kMaxWordLetters) return;
    noveRijeci_.push_back(candidate);
    // Inserting at the upper bound keeps sortedNew_ ordered, which the binary search above relies
    // on.
    sortedNew_.insert(std::upper_bound(sortedNew_.begin(), sortedNew_.end(), candidate), candidate);
}

std::string WordExtractor::newWordsText() const {
    std::string text;
    for (const auto& w : noveRijeci_) {
        text += w;
        text += '\n';
    }
    return text;
}

}  // namespace word_extractor
