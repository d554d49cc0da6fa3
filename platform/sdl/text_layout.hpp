#pragma once
// Breaking a text into lines: "\n" always breaks; with wrapping on, a line that is wider than the
// limit breaks at spaces, and a single word that is still too wide breaks between characters
// (never inside a UTF-8 sequence).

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

}  // namespace platform::sdl
