// kviz-bank-encipher: turns the plain banks into the enciphered text assets the games load.
//
//   kviz-bank-encipher [--data-dir DIR] [--word-list FILE] [--output-dir DIR]
//                      [--config FILE | --pass-phrase-file FILE] [--check-banks]
//                      [--content-warnings]
//
// DIR (default "Baza za igru") holds "Asocijacije.csv", "Pitalo.csv", "Parovi.csv" and, unless
// --word-list names it elsewhere, the word list "s.txt". The assets "a.txt", "k.txt", "p.txt" and
// "s.txt" go to the output folder (default the working folder), each the string encipherment of
// its whole source. The pass phrase is "cipherPassPhrase" of the configuration (default
// "assets/config/kviz.json"). --check-banks refuses, before writing anything, banks whose lines
// the games could not load and banks with content faults (near repeats, give-aways, answers the
// tolerant check takes too loosely); with --content-warnings the content faults are only reported.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/crypto/string_cipher.hpp"
#include "tools/bank_encipher/bank_check.hpp"
#include "tools/bank_encipher/bank_content_check.hpp"
#include "tools/bank_encipher/pass_phrase.hpp"
#include "tools/tool_io/text_file.hpp"

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path dataDir = "Baza za igru";
    std::optional<fs::path> wordList;
    fs::path outputDir = ".";
    std::optional<std::string> config;
    std::optional<std::string> passPhraseFile;
    bool checkBanks = false;
    bool contentWarnings = false;
};

struct BankFile {
    const char* asset;
    const char* source;
};

// The order of work.
constexpr BankFile kBanks[] = {
    {"a.txt", "Asocijacije.csv"},
    {"k.txt", "Pitalo.csv"},
    {"p.txt", "Parovi.csv"},
    {"s.txt", "s.txt"},
};

int usage() {
    std::cerr << "usage: kviz-bank-encipher [--data-dir DIR] [--word-list FILE] [--output-dir DIR]\n"
                 "                          [--config FILE | --pass-phrase-file FILE] [--check-banks]\n"
                 "                          [--content-warnings]\n";
    return 2;
}

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--check-banks") {
            o.checkBanks = true;
        } else if (arg == "--content-warnings") {
            o.contentWarnings = true;
        } else if (arg == "--data-dir" && hasValue) {
            o.dataDir = argv[++i];
        } else if (arg == "--word-list" && hasValue) {
            o.wordList = argv[++i];
        } else if (arg == "--output-dir" && hasValue) {
            o.outputDir = argv[++i];
        } else if (arg == "--config" && hasValue) {
            o.config = argv[++i];
        } else if (arg == "--pass-phrase-file" && hasValue) {
            o.passPhraseFile = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    if (o.config && o.passPhraseFile) return std::nullopt;
    return o;
}

bool readText(const fs::path& path, std::string& text) {
    std::string error;
    auto read = tool_io::readFile(path, &error);
    if (!read) {
        std::cerr << "kviz-bank-encipher: " << error << "\n";
        return false;
    }
    text = std::move(*read);
    tool_io::dropByteOrderMark(text);
    return true;
}

bool writeAsset(const fs::path& path, const std::string& text) {
    std::string error;
    if (tool_io::writeFileAtomically(path, text, &error)) return true;
    std::cerr << "kviz-bank-encipher: " << error << "\n";
    return false;
}

fs::path sourcePath(const Options& o, const BankFile& bank) {
    if (o.wordList && std::strcmp(bank.source, "s.txt") == 0) return *o.wordList;
    return o.dataDir / bank.source;
}

bool checkBanks(const Options& o) {
    using Check = std::vector<std::string> (*)(std::string_view);
    const struct {
        const char* name;
        Check format;
        Check content;
    } checks[] = {
        {"Asocijacije.csv", bank_encipher::checkAssociationsBank, bank_encipher::checkAssociationsAnswers},
        {"Pitalo.csv", bank_encipher::checkQuizBank, bank_encipher::checkQuizRepeats},
        {"Parovi.csv", bank_encipher::checkPairsBank, bank_encipher::checkPairsRepeats},
    };
    bool good = true;
    for (const auto& check : checks) {
        std::string text;
        const auto path = (o.dataDir / check.name).string();
        if (!readText(o.dataDir / check.name, text)) return false;
        for (const auto& problem : check.format(text)) {
            std::cerr << path << ": " << problem << "\n";
            good = false;
        }
        for (const auto& problem : check.content(text)) {
            std::cerr << path << ": " << (o.contentWarnings ? "warning: " : "") << problem << "\n";
            if (!o.contentWarnings) good = false;
        }
    }
    if (!good) std::cerr << "kviz-bank-encipher: banks refused; nothing written\n";
    return good;
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    const auto options = parse(argc, argv);
    if (!options) return usage();

    const auto pass =
        options->passPhraseFile
            ? bank_encipher::passPhraseFromFile(*options->passPhraseFile)
            : bank_encipher::passPhraseFromConfig(options->config.value_or("assets/config/kviz.json"));
    if (!pass.error.empty()) {
        std::cerr << "kviz-bank-encipher: " << pass.error << "\n";
        return 1;
    }
    if (options->checkBanks && !checkBanks(*options)) return 1;

    const platform::StringCipher cipher(pass.phrase);
    for (const auto& bank : kBanks) {
        std::string plain;
        if (!readText(sourcePath(*options, bank), plain)) return 1;
        if (!writeAsset(options->outputDir / bank.asset, cipher.encryptString(plain))) return 1;
    }

    std::cout << "Kriptovanje zavrseno" << std::endl;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::printf("%.3f\n", took.count());
    return 0;
}
