#include "platform/text/letter_count.hpp"

#include <utility>

#include "platform/text/utf8.hpp"

namespace wordtext {

namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = text.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(text, pos, hit - pos);
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text, pos, std::string::npos);
    text = std::move(out);
}

}  // namespace

std::string replaceDigraphs(std::string_view word, DigraphCase digraphs) {
    std::string text(word);
    if (digraphs == DigraphCase::Lower) {
        replaceAll(text, "lj", "1");
        replaceAll(text, "nj", "2");
        replaceAll(text, "d\u017E", "3");
    } else {
        replaceAll(text, "LJ", "1");
        replaceAll(text, "NJ", "2");
        replaceAll(text, "D\u017D", "3");
    }
    return text;
}

int letterCount(std::string_view word, DigraphCase digraphs) {
    return static_cast<int>(decodeUtf8(replaceDigraphs(word, digraphs)).size());
}

bool isLongWord(std::string_view entry) {
    const int n = letterCount(entry);
    return n >= kLongWordMinLetters && n <= kMaxWordLetters;
}

}  // namespace wordtext
