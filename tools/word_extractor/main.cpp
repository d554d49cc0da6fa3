// kviz-word-extractor: writes the words of a running text that are not yet in the word list, as
// candidates for it.
//
//   kviz-word-extractor [--data-dir DIR]
//
// DIR (default "Baza za igru") holds the list "s.txt" and the corpus "text.txt"; the candidates go
// to "NoveRijeci.txt" there. The list itself is not changed.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/word_extractor/word_extractor.hpp"

namespace {

void log(const std::string& line) {
    std::cout << line << std::endl;
}

bool readFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "kviz-word-extractor: cannot read " << path.string() << ": " << std::strerror(errno)
                  << "\n";
        return false;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    text = buf.str();
    // Read as UTF-8 text: a byte-order mark is the encoding's, not part of the text.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return true;
}

bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    if (!out || !out.flush()) {
        std::cerr << "kviz-word-extractor: cannot write " << path.string() << ": " << std::strerror(errno)
                  << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dataDir = "Baza za igru";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
        } else {
            std::cerr << "usage: kviz-word-extractor [--data-dir DIR]\n";
            return 2;
        }
    }

    log("Pocinjem ....");
    log("Ucitavam stare rijeci...");
    std::string oldText;
    if (!readFile(dataDir / "s.txt", oldText)) return 1;
    word_extractor::WordExtractor extractor(word_extractor::splitLines(oldText));
    log("Ukupno starih rijeci: " + std::to_string(extractor.oldWordCount()));

    log("Ucitavam text iz koga cu vaditi rijeci ...");
    std::string corpus;
    if (!readFile(dataDir / "text.txt", corpus)) return 1;
    log("Vadim nove rijeci...");
    extractor.scan(corpus);
    log("Ukupno novih rijeci: " + std::to_string(extractor.newWords().size()));

    log("Snimam nove rijeci ...");
    if (!writeFile(dataDir / "NoveRijeci.txt", extractor.newWordsText())) return 1;
    log("Zavrsio...");
    return 0;
}
