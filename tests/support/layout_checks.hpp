#pragma once
// Layout checks the scene screenshot tests share: buttons large enough for a thumb and on the
// canvas, objects a player must see apart, and no shown text below 40 px.

#include <string>
#include <utility>
#include <vector>

namespace test_support {

// Each named object is at least 120 px tall and lies on the 1080x1920 canvas.
void ExpectButtonsFit(const std::vector<std::string>& names);
// The two objects of each pair do not overlap.
void ExpectApart(const std::vector<std::pair<std::string, std::string>>& pairs);
// Every text of the current frame's draw list is at least 40 px; the floating points labels ("+6",
// "-3"), which grow from a small size, are left out.
void ExpectReadableTexts();

}  // namespace test_support
