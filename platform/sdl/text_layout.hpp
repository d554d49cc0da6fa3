#pragma once
// Breaking a text into lines: "\n" always breaks; with wrapping on, a line that is wider than the
// limit breaks at spaces, and a single word that is still too wide breaks between characters
// (never inside a UTF-8 sequence).
//
// fitLines() keeps words whole: it picks the largest font size, down to a floor, at which every
// word fits the field and a text that wraps fits the field's height. Only at the floor does a
// word still too wide break between characters.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sdl {

// Width in pixels of a run of UTF-8 text in the font being laid out.
using MeasureText = std::function<int(std::string_view)>;

// maxWidth <= 0 means no limit.
std::vector<std::string> layoutLines(std::string_view text, int maxWidth, bool wrap,
                                     const MeasureText& measure);

// The same font at another pixel size: a text's width, and the distance from line to line.
using MeasureAt = std::function<int(int pixelSize, std::string_view)>;
using LineSkipAt = std::function<int(int pixelSize)>;

struct FittedLines {
    int pixelSize = 0;
    std::vector<std::string> lines;
};

// The smallest size fitLines shrinks a text of this size to.
int smallestFittedSize(int pixelSize);

// Without wrapping, or without a width, the text keeps its size. maxHeight <= 0 means no limit;
// a text on one line is never shrunk for the height (its field centres it).
FittedLines fitLines(std::string_view text, int maxWidth, int maxHeight, bool wrap, int pixelSize,
                     const MeasureAt& measure, const LineSkipAt& lineSkip);

}  // namespace platform::sdl
