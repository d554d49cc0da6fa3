#pragma once
// Candidate words for the word list: the runs of alphabet letters in a running text that are not
// yet in the list and have at most 12 letters.

#include <string>
#include <string_view>
#include <vector>

namespace word_extractor {

// The list split at every line feed, nothing trimmed: a carriage return stays part of its word and
// a text ending in a line feed gives an empty last part.
std::vector<std::string> splitLines(std::string_view text);

class WordExtractor {
public:
    explicit WordExtractor(std::vector<std::string> oldWords);

    std::size_t oldWordCount() const { return stareRijeci_.size(); }

    // Scans the text; each character is lower-cased alone, and a run of more than one character
    // is offered as a candidate.
    void scan(std::string_view corpus);

    // In order of acceptance.
    const std::vector<std::string>& newWords() const { return noveRijeci_; }

    // Every new word followed by a line feed.
    std::string newWordsText() const;

private:
    void offer(const std::string& candidate);

    std::vector<std::string> stareRijeci_;
    std::vector<std::string> noveRijeci_;
    // Lookups in place of scans over the lists above; the answers are the same.
    std::vector<std::string> sortedOld_;
    std::vector<std::string> sortedNew_;
};

}  // namespace word_extractor
