#include "platform/sdl/text_layout.hpp"

#include <algorithm>

namespace platform::sdl {

namespace {

// Judges by the lead byte alone: 0xC5 gives 2, 0xE2 gives 3. Continuation bytes and 0xF8 upwards
// count as 1.
std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;  // ASCII, or a stray byte that is kept on its own
}

// Byte length of the character starting at i, cut short at the end of the text.
std::size_t charAt(std::string_view s, std::size_t i) {
    std::size_t n = utf8Length(static_cast<unsigned char>(s[i]));
    if (i + n > s.size()) n = s.size() - i;
    // Stops at the first byte that is not a continuation, so a broken sequence does not swallow
    // the character after it.
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return k;
    return n;
}

// Splits a word that is wider than the limit; every piece holds at least one character.
void breakWord(std::string_view word, int maxWidth, const MeasureText& measure,
               std::vector<std::string>& lines, std::string& rest) {
    std::string piece;
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t n = charAt(word, i);
        std::string longer = piece;
        longer.append(word.substr(i, n));
        // With a limit of 30 and characters 10 wide, "abcdefgh" gives the lines "abc" and "def"
        // and leaves "gh" in rest. The empty test lets a character wider than the limit stand
        // alone.
        if (!piece.empty() && measure(longer) > maxWidth) {
            lines.push_back(piece);
            piece.assign(word.substr(i, n));
        } else {
            piece = std::move(longer);
        }
        i += n;
    }
    rest = std::move(piece);
}

void wrapParagraph(std::string_view para, int maxWidth, const MeasureText& measure,
                   std::vector<std::string>& lines) {
    // A paragraph that fits is kept as it is, with its runs of spaces.
    if (measure(para) <= maxWidth) {
        lines.emplace_back(para);
        return;
    }
    std::string current;
    std::size_t pos = 0;
    while (pos <= para.size()) {
        std::size_t end = para.find(' ', pos);
        if (end == std::string_view::npos) end = para.size();
        const std::string_view word = para.substr(pos, end - pos);
        pos = end + 1;
        if (word.empty()) continue;  // runs of spaces collapse where the text has to wrap
        std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
        if (measure(candidate) <= maxWidth) {
            current = std::move(candidate);
            continue;
        }
        if (!current.empty()) lines.push_back(std::move(current));
        current.clear();
        if (measure(word) <= maxWidth)
            current.assign(word);
        else
            breakWord(word, maxWidth, measure, lines, current);
    }
    if (!current.empty() || lines.empty()) lines.push_back(std::move(current));
}

}  // namespace

std::vector<std::string> layoutLines(std::string_view text, int maxWidth, bool wrap,
                                     const MeasureText& measure) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (true) {
        std::size_t end = text.find('\n', pos);
        std::string_view para =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (!wrap || maxWidth <= 0)
            lines.emplace_back(para);
        else
            wrapParagraph(para, maxWidth, measure, lines);
        if (end == std::string_view::npos) break;
        // After a final "\n" this equals the text's size, which substr still accepts, so "a\n"
        // gives "a" and an empty line.
        pos = end + 1;
    }
    return lines;
}

namespace {

// Whether every word of the text fits the width and, once wrapped, the lines fit the height.
bool fitsAt(std::string_view text, int maxWidth, int maxHeight, int size, const MeasureAt& measure,
            const LineSkipAt& lineSkip, std::vector<std::string>& lines) {
    const MeasureText atSize = [&](std::string_view s) { return measure(size, s); };
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find_first_of(" \n\r", pos), text.size());
        if (end > pos && atSize(text.substr(pos, end - pos)) > maxWidth) return false;
        pos = end + 1;
    }
    lines = layoutLines(text, maxWidth, true, atSize);
    if (maxHeight <= 0 || lines.size() < 2) return true;
    return static_cast<long>(lineSkip(size)) * static_cast<long>(lines.size()) <= maxHeight;
}

}  // namespace

int smallestFittedSize(int pixelSize) {
    return std::max(1, pixelSize / 2);
}

FittedLines fitLines(std::string_view text, int maxWidth, int maxHeight, bool wrap, int pixelSize,
                     const MeasureAt& measure, const LineSkipAt& lineSkip) {
    FittedLines out{pixelSize, {}};
    if (!wrap || maxWidth <= 0) {
        out.lines =
            layoutLines(text, maxWidth, wrap, [&](std::string_view s) { return measure(pixelSize, s); });
        return out;
    }
    if (fitsAt(text, maxWidth, maxHeight, pixelSize, measure, lineSkip, out.lines)) return out;
    // Smaller sizes fit more: the largest that fits, by halving the range between.
    int fits = smallestFittedSize(pixelSize), tooBig = pixelSize;
    std::vector<std::string> lines;
    if (!fitsAt(text, maxWidth, maxHeight, fits, measure, lineSkip, lines)) {
        // The floor: a word still too wide breaks inside, lines still too many overflow.
        out.pixelSize = fits;
        out.lines = layoutLines(text, maxWidth, true, [&](std::string_view s) { return measure(fits, s); });
        return out;
    }
    out.lines = lines;
    while (tooBig - fits > 1) {
        const int mid = fits + (tooBig - fits) / 2;
        if (fitsAt(text, maxWidth, maxHeight, mid, measure, lineSkip, lines)) {
            fits = mid;
            out.lines = lines;
        } else {
            tooBig = mid;
        }
    }
    out.pixelSize = fits;
    return out;
}

}  // namespace platform::sdl
