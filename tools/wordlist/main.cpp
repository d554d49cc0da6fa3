// kviz-wordlist: builds the letters game's plain word list from spelling dictionaries.
//
//   kviz-wordlist [--output FILE] [--word-slots N] [--long-word-slots N] [--keep-inflected]
//                 [--list-inflected FILE] [--drop-words FILE] [--add-words FILE] [DICTIONARY.dic ...]
//
// Without dictionaries it reads the installed Bosnian, Croatian and Serbian (Latin) ones. The
// headwords that the dictionaries' affix rules make from other headwords by inflection are left
// out (unless --keep-inflected), then the words of the drop file and the add file (hand-kept
// lists) are taken out and put in. --list-inflected writes the words left out as inflected, each
// with its kind, for review. A list that would not fit the game's tables is refused and
// nothing is written.

#include <charconv>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tools/tool_io/text_file.hpp"
#include "tools/wordlist/dictionary_reader.hpp"
#include "tools/wordlist/inflected_forms.hpp"
#include "tools/wordlist/word_list_builder.hpp"
#include "tools/wordlist/word_rules.hpp"

namespace {

int usage() {
    std::cerr << "usage: kviz-wordlist [--output FILE] [--word-slots N] [--long-word-slots N] "
                 "[--keep-inflected]\n"
                 "                     [--list-inflected FILE] [--drop-words FILE] [--add-words FILE]\n"
                 "                     [DICTIONARY.dic ...]\n";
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

int main(int argc, char** argv) {
    std::string output = "s.txt";
    wordlist::Capacity capacity;
    std::vector<std::string> dictionaries;
    std::string dropFile, addFile, inflectedFile;
    bool keepInflected = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--output" && hasValue) {
            output = argv[++i];
        } else if (arg == "--word-slots" && hasValue) {
            if (!parseSize(argv[++i], capacity.wordSlots)) return usage();
        } else if (arg == "--long-word-slots" && hasValue) {
            if (!parseSize(argv[++i], capacity.longWordSlots)) return usage();
        } else if (arg == "--drop-words" && hasValue) {
            dropFile = argv[++i];
        } else if (arg == "--add-words" && hasValue) {
            addFile = argv[++i];
        } else if (arg == "--list-inflected" && hasValue) {
            inflectedFile = argv[++i];
        } else if (arg == "--keep-inflected") {
            keepInflected = true;
        } else if (arg.rfind("--", 0) == 0) {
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
    std::vector<wordlist::Dictionary> morphology;
    for (const auto& dic : dictionaries) {
        auto read = wordlist::readHeadwords(dic);
        if (!read.error.empty()) {
            std::cerr << "kviz-wordlist: " << read.error << "\n";
            return 1;
        }
        headwords.push_back(read.words);
        morphology.push_back(
            {std::move(read.words), std::move(read.flagFields), wordlist::AffixRules::parse(read.affixText)});
    }

    auto list = wordlist::buildWordList(headwords);
    std::vector<std::string> dropped;
    if (!keepInflected) {
        std::map<wordlist::InflectedKind, std::size_t> perKind;
        std::string listing;
        for (const auto& [word, kind] : wordlist::findInflectedForms(morphology, list.words)) {
            dropped.push_back(word);
            ++perKind[kind];
            listing += word + "\t" + wordlist::kindName(kind) + "\n";
        }
        if (std::string error;
            !inflectedFile.empty() && !tool_io::writeFileAtomically(inflectedFile, listing, &error)) {
            std::cerr << "kviz-wordlist: " << error << "\n";
            return 1;
        }
        for (const auto& [kind, count] : perKind)
            std::cout << "inflected " << wordlist::kindName(kind) << ": " << count << "\n";
    }
    std::vector<std::string> added;
    for (const auto& [file, words] : {std::pair{&dropFile, &dropped}, std::pair{&addFile, &added}}) {
        if (file->empty()) continue;
        std::string error;
        const auto text = tool_io::readFile(*file, &error);
        if (!text) {
            std::cerr << "kviz-wordlist: " << error << "\n";
            return 1;
        }
        for (auto& w : wordlist::wordFileWords(*text)) words->push_back(std::move(w));
    }
    for (const auto& w : added) {
        if (!wordlist::isGameWord(w)) {
            std::cerr << "kviz-wordlist: \"" << w << "\" in " << addFile << " is not a word of the game\n";
            return 1;
        }
    }
    wordlist::amendWordList(list, dropped, added);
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
