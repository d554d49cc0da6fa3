/*
 * Reads a spelling dictionary into a list of UTF-8 headwords. readHeadwords loads the whole file,
 * asks affixEncoding for the encoding named beside it, brings the text to UTF-8 and then cuts it
 * line by line. A file that cannot be read or an encoding it does not handle ends the work early
 * with error set and no words.
 */
#include "tools/wordlist/dictionary_reader.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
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

// "UTF-8" by default; the SET value otherwise.
std::string affixEncoding(const std::string& dicPath) {
    std::string affPath = dicPath;
    const auto dot = affPath.rfind('.');
    const auto slash = affPath.rfind('/');
    // Only a dot after the last slash starts an extension: "dict.d/bs" becomes "dict.d/bs.aff",
    // not "dict.aff".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) affPath.resize(dot);
    affPath += ".aff";
    std::ifstream in(affPath, std::ios::binary);
    std::string line;
    // An affix file that cannot be opened skips the loop and so gives the default.
    while (in && std::getline(in, line)) {
        if (line.rfind("SET", 0) == 0 && line.size() > 3 &&
            std::isspace(static_cast<unsigned char>(line[3]))) {
            // Reading a field stops at white space, so the carriage return of a CRLF line does not
            // end up in the encoding name.
            std::istringstream fields(line.substr(3));
            std::string value;
            fields >> value;
            return upper(value);
        }
    }
    return "UTF-8";
}

}  // namespace

Headwords readHeadwords(const std::string& dicPath) {
    Headwords result;
    auto read = tool_io::readFile(dicPath);
    if (!read) {
        result.error = "cannot read the dictionary " + dicPath;
        return result;
    }
    std::string raw = std::move(*read);
    const std::string encoding = affixEncoding(dicPath);
    std::string text;
    if (encoding == "UTF-8" || encoding == "UTF8") {
        text = std::move(raw);
        tool_io::dropByteOrderMark(text);
    } else if (encoding == "ISO8859-2" || encoding == "ISO-8859-2") {
        text = latin2ToUtf8(raw);
    } else {
        result.error = "the dictionary " + dicPath + " is in the unsupported encoding " + encoding;
        return result;
    }

    std::size_t pos = 0;
    bool countLine = true;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // The last line may lack a line feed; it then runs to the end of the text.
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The first line is dropped whatever it holds, so a word standing there would be lost.
        if (countLine) {
            countLine = false;
            continue;
        }
        // Without a separator cut is npos and substr takes the whole line; "trava/AB" gives
        // "trava", and a line that starts with a separator gives nothing.
        const std::size_t cut = line.find_first_of("/\t ");
        const std::string_view head = line.substr(0, cut);
        if (!head.empty()) result.words.emplace_back(head);
    }
    return result;
}

}  // namespace wordlist
