#include "tools/bank_encipher/pass_phrase.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace bank_encipher {

namespace {

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    text = buf.str();
    return true;
}

PassPhrase failure(std::string error) {
    return PassPhrase{{}, std::move(error)};
}

}  // namespace

PassPhrase passPhraseFromConfig(const std::string& configPath) {
    std::string text;
    if (!readFile(configPath, text)) return failure("cannot read the configuration " + configPath);
    const auto config = nlohmann::json::parse(text, nullptr, false);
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
    std::string text;
    if (!readFile(path, text)) return failure("cannot read the pass phrase file " + path);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty()) return failure("the pass phrase file " + path + " is empty");
    return PassPhrase{std::move(text), {}};
}

}  // namespace bank_encipher
