#pragma once
// Where the encipherer takes the cipher's pass phrase from: the game's configuration file (key
// "cipherPassPhrase") or a file that holds only the phrase.

#include <string>

namespace bank_encipher {

struct PassPhrase {
    std::string phrase;
    std::string error;  // empty on success
};

PassPhrase passPhraseFromConfig(const std::string& configPath);

// The whole file, less a final line end.
PassPhrase passPhraseFromFile(const std::string& path);

}  // namespace bank_encipher
