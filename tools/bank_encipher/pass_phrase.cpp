/*
 * Obtains the cipher's pass phrase from a JSON configuration or from a plain text file. Both ways
 * return either a phrase with an empty error or an empty phrase with an error text, so callers
 * test the error first.
 */
#include "tools/bank_encipher/pass_phrase.hpp"

#include <nlohmann/json.hpp>

#include "tools/tool_io/text_file.hpp"

namespace bank_encipher {

namespace {

PassPhrase failure(std::string error) {
    return PassPhrase{{}, std::move(error)};
}

}  // namespace

PassPhrase passPhraseFromConfig(const std::string& configPath) {
    const auto text = tool_io::readFile(configPath);
    if (!text) return failure("cannot read the configuration " + configPath);
    // With exceptions turned off by the last argument, malformed JSON comes back as a discarded
    // value, which the next test catches.
    const auto config = nlohmann::json::parse(*text, nullptr, false);
    if (config.is_discarded() || !config.is_object()) {
        return failure("the configuration " + configPath + " is not a JSON object");
    }
    const auto it = config.find("cipherPassPhrase");
    if (it == config.end() || !it->is_string()) {
        return failure("the configuration " + configPath + " has no text \"cipherPassPhrase\"");
    }
    auto phrase = it->get<std::string>();
    if (phrase.empty())
        return failure("the configuration " + configPath + " has an empty \"cipherPassPhrase\"");
    return PassPhrase{std::move(phrase), {}};
}

PassPhrase passPhraseFromFile(const std::string& path) {
    auto read = tool_io::readFile(path);
    if (!read) return failure("cannot read the pass phrase file " + path);
    std::string text = std::move(*read);
    // Strips one line end, line feed first, so "abc\r\n" gives "abc"; other spaces remain part of
    // the phrase. A file holding only a line end then counts as empty.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty()) return failure("the pass phrase file " + path + " is empty");
    return PassPhrase{std::move(text), {}};
}

}  // namespace bank_encipher
