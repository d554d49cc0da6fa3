// kviz-wordlist: builds the letters game's plain word list from spelling dictionaries.
//
//   kviz-wordlist [--output FILE] [--word-slots N] [--long-word-slots N] [DICTIONARY.dic ...]
//
// Without dictionaries it reads the installed Bosnian, Croatian and Serbian (Latin) ones. A list
// that would not fit the game's tables is refused and nothing is written.

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/tool_io/text_file.hpp"
#include "tools/wordlist/dictionary_reader.hpp"
#include "tools/wordlist/word_list_builder.hpp"

namespace {

int usage() {
    std::cerr << "usage: kviz-wordlist [--output FILE] [--word-slots N] [--long-word-slots N] "
                 "[DICTIONARY.dic ...]\n";
    return 2;
}

// The whole text must be a decimal number: "12k" stops the parser before the k, so ptr differs
// from end. A minus sign, an empty text or a number too large for size_t fails as well.
bool parseSize(const std::string& text, std::size_t& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// The exit status is 0 when the list is written, 1 when a dictionary, the capacity or the writing
// fails, and 2 for a wrong command line.
int main(int argc, char** argv) {
    std::string output = "s.txt";
    wordlist::Capacity capacity;
    std::vector<std::string> dictionaries;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last has no value, so it misses its own branch and reaches the "--" one,
        // which prints the usage.
        const bool hasValue = i + 1 < argc;
        if (arg == "--output" && hasValue) {
            output = argv[++i];
        } else if (arg == "--word-slots" && hasValue) {
            if (!parseSize(argv[++i], capacity.wordSlots)) return usage();
        } else if (arg == "--long-word-slots" && hasValue) {
            if (!parseSize(argv[++i], capacity.longWordSlots)) return usage();
        } else if (arg.rfind("--", 0) == 0) {
            // Only a double dash marks an option; "-x" is taken as a dictionary path.
            return usage();
        } else {
            dictionaries.push_back(arg);
        }
    }
    if (dictionaries.empty()) {
        dictionaries = {"/usr/share/hunspell/bs_BA.dic", "/usr/share/hunspell/hr_HR.dic",
                        "/usr/share/hunspell/sr_Latn_RS.dic"};
    }

    std::vector<std::vector<std::string>> headwords;
    for (const auto& dic : dictionaries) {
        auto read = wordlist::readHeadwords(dic);
        // One unreadable dictionary stops the run, since names are told from words by comparing
        // the dictionaries and a shorter set could change the outcome.
        if (!read.error.empty()) {
            std::cerr << "kviz-wordlist: " << read.error << "\n";
            return 1;
        }
        headwords.push_back(std::move(read.words));
    }

    const auto list = wordlist::buildWordList(headwords);
    // The counts are printed before the capacity check, so a refused list still shows its size.
    std::cout << "words: " << list.words.size() << "\n";
    std::cout << "long words: " << list.longWords << "\n";
    if (const auto refusal = wordlist::checkCapacity(list, capacity); !refusal.empty()) {
        std::cerr << "kviz-wordlist: word list refused: " << refusal << "; nothing written\n";
        return 1;
    }
    if (std::string error; !tool_io::writeFileAtomically(output, wordlist::wordListText(list), &error)) {
        std::cerr << "kviz-wordlist: " << error << "\n";
        return 1;
    }
    return 0;
}
