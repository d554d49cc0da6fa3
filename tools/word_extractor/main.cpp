// kviz-word-extractor: writes the words of a running text that are not yet in the word list, as
// candidates for it.
//
//   kviz-word-extractor [--data-dir DIR]
//
// DIR (default "Baza za igru") holds the list "s.txt" and the corpus "text.txt"; the candidates go
// to "NoveRijeci.txt" there. The list itself is not changed.

#include <filesystem>
#include <iostream>
#include <string>

#include "tools/tool_io/dir_option.hpp"
#include "tools/tool_io/text_file.hpp"
#include "tools/word_extractor/word_extractor.hpp"

namespace {

void log(const std::string& line) {
    std::cout << line << std::endl;
}

bool readText(const std::filesystem::path& path, std::string& text) {
    std::string error;
    auto read = tool_io::readFile(path, &error);
    if (!read) {
        std::cerr << "kviz-word-extractor: " << error << "\n";
        return false;
    }
    text = std::move(*read);
    tool_io::dropByteOrderMark(text);
    return true;
}

bool writeText(const std::filesystem::path& path, const std::string& text) {
    std::string error;
    if (tool_io::writeFileAtomically(path, text, &error)) return true;
    std::cerr << "kviz-word-extractor: " << error << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const auto option = tool_io::dirOption(argc, argv, "kviz-word-extractor", "--data-dir", "Baza za igru");
    if (!option) return 2;
    const std::filesystem::path& dataDir = *option;

    log("Pocinjem ....");
    log("Ucitavam stare rijeci...");
    std::string oldText;
    if (!readText(dataDir / "s.txt", oldText)) return 1;
    word_extractor::WordExtractor extractor(word_extractor::splitLines(oldText));
    log("Ukupno starih rijeci: " + std::to_string(extractor.oldWordCount()));

    log("Ucitavam text iz koga cu vaditi rijeci ...");
    std::string corpus;
    if (!readText(dataDir / "text.txt", corpus)) return 1;
    log("Vadim nove rijeci...");
    extractor.scan(corpus);
    log("Ukupno novih rijeci: " + std::to_string(extractor.newWords().size()));

    log("Snimam nove rijeci ...");
    if (!writeText(dataDir / "NoveRijeci.txt", extractor.newWordsText())) return 1;
    log("Zavrsio...");
    return 0;
}
