#include "tools/bank_encipher/text_key.hpp"

#include "platform/text/alphabet.hpp"
#include "platform/text/utf8.hpp"

namespace bank_encipher {

namespace {

struct Bare {
    char32_t marked;
    const char* bare;
};

// Marked Latin letters (lower case) the banks' foreign names use, and what they read as here.
constexpr Bare kBareLetters[] = {
    {U'à', "a"},  {U'á', "a"}, {U'â', "a"},  {U'ã', "a"},  {U'ä', "a"}, {U'å', "a"}, {U'ā', "a"},
    {U'ă', "a"},  {U'ą', "a"}, {U'æ', "ae"}, {U'ç', "c"},  {U'ć', "c"}, {U'č', "c"}, {U'ď', "d"},
    {U'đ', "dj"}, {U'è', "e"}, {U'é', "e"},  {U'ê', "e"},  {U'ë', "e"}, {U'ē', "e"}, {U'ė', "e"},
    {U'ę', "e"},  {U'ě', "e"}, {U'ğ', "g"},  {U'ì', "i"},  {U'í', "i"}, {U'î', "i"}, {U'ï', "i"},
    {U'ī', "i"},  {U'į', "i"}, {U'ı', "i"},  {U'ł', "l"},  {U'ľ', "l"}, {U'ĺ', "l"}, {U'ñ', "n"},
    {U'ń', "n"},  {U'ň', "n"}, {U'ò', "o"},  {U'ó', "o"},  {U'ô', "o"}, {U'õ', "o"}, {U'ö', "o"},
    {U'ø', "o"},  {U'ō', "o"}, {U'ő', "o"},  {U'œ', "oe"}, {U'ŕ', "r"}, {U'ř', "r"}, {U'ś', "s"},
    {U'ş', "s"},  {U'ș', "s"}, {U'š', "s"},  {U'ß', "ss"}, {U'ţ', "t"}, {U'ț', "t"}, {U'ť', "t"},
    {U'ù', "u"},  {U'ú', "u"}, {U'û', "u"},  {U'ü', "u"},  {U'ū', "u"}, {U'ů', "u"}, {U'ű', "u"},
    {U'ų', "u"},  {U'ý', "y"}, {U'ÿ', "y"},  {U'ź', "z"},  {U'ż', "z"}, {U'ž', "z"},
};

// Appends the lower-case letter without its marks; false for a character that is neither letter
// nor digit.
bool appendBare(std::string& word, char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9')) {
        word += static_cast<char>(c);
        return true;
    }
    for (const auto& [marked, bare] : kBareLetters) {
        if (marked == c) {
            word += bare;
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::string> textKeyWords(std::string_view text) {
    std::vector<std::string> words(1);
    for (char32_t c : wordtext::decodeUtf8(text)) {
        if (!appendBare(words.back(), wordtext::toLowerChar(c)) && !words.back().empty())
            words.emplace_back();
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

std::string textKey(std::string_view text) {
    std::string key;
    for (const auto& word : textKeyWords(text)) {
        if (!key.empty()) key += ' ';
        key += word;
    }
    return key;
}

}  // namespace bank_encipher
