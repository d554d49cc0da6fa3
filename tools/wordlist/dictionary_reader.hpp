#pragma once
// Headwords of a hunspell dictionary: the part of each entry line before "/" (or before the first
// tab or space, where morphological fields follow), after the entry-count line, in UTF-8. The
// encoding comes from the SET line of the affix file beside the .dic; without one, UTF-8. The
// affix file is read along, in the same encoding, for its rules.

#include <string>
#include <vector>

namespace wordlist {

struct Headwords {
    std::vector<std::string> words;
    std::vector<std::string> flagFields;  // each word's affix flags as written after "/", or empty
    std::string affixText;                // the affix file in UTF-8; empty without one
    std::string error;                    // empty on success
};

Headwords readHeadwords(const std::string& dicPath);

}  // namespace wordlist
