#include "tools/wordlist/dictionary_reader.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

#include "tools/tool_io/text_file.hpp"
#include "tools/wordlist/latin2.hpp"

namespace wordlist {

namespace {

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

std::string affixPath(const std::string& dicPath) {
    std::string affPath = dicPath;
    const auto dot = affPath.rfind('.');
    const auto slash = affPath.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) affPath.resize(dot);
    return affPath + ".aff";
}

// "UTF-8" by default; the SET value otherwise.
std::string affixEncoding(const std::string& affText) {
    std::istringstream in(affText);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("SET", 0) == 0 && line.size() > 3 &&
            std::isspace(static_cast<unsigned char>(line[3]))) {
            std::istringstream fields(line.substr(3));
            std::string value;
            fields >> value;
            return upper(value);
        }
    }
    return "UTF-8";
}

// The text in UTF-8, or nothing for an encoding this reader does not know.
std::optional<std::string> toUtf8(std::string raw, const std::string& encoding) {
    if (encoding == "UTF-8" || encoding == "UTF8") {
        tool_io::dropByteOrderMark(raw);
        return raw;
    }
    if (encoding == "ISO8859-2" || encoding == "ISO-8859-2") return latin2ToUtf8(raw);
    return std::nullopt;
}

}  // namespace

Headwords readHeadwords(const std::string& dicPath) {
    Headwords result;
    auto read = tool_io::readFile(dicPath);
    if (!read) {
        result.error = "cannot read the dictionary " + dicPath;
        return result;
    }
    const std::string affRaw = tool_io::readFile(affixPath(dicPath)).value_or("");
    const std::string encoding = affixEncoding(affRaw);
    auto text = toUtf8(std::move(*read), encoding);
    if (!text) {
        result.error = "the dictionary " + dicPath + " is in the unsupported encoding " + encoding;
        return result;
    }
    result.affixText = toUtf8(affRaw, encoding).value_or("");

    std::size_t pos = 0;
    bool countLine = true;
    while (pos < text->size()) {
        std::size_t end = text->find('\n', pos);
        if (end == std::string::npos) end = text->size();
        std::string_view line(text->data() + pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (countLine) {
            countLine = false;
            continue;
        }
        const std::size_t cut = line.find_first_of("/\t ");
        const std::string_view head = line.substr(0, cut);
        if (head.empty()) continue;
        result.words.emplace_back(head);
        std::string_view flags;
        if (cut != std::string_view::npos && line[cut] == '/') {
            flags = line.substr(cut + 1);
            flags = flags.substr(0, flags.find_first_of("\t "));
        }
        result.flagFields.emplace_back(flags);
    }
    return result;
}

}  // namespace wordlist
