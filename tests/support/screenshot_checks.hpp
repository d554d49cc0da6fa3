#pragma once
// What every scene's screenshot test checks while it draws the scene offscreen: the picture lands
// in the build folder for a person to look at, no shown text is smaller than 40 px, buttons are
// large enough for a thumb and lie on the canvas, and objects a player must see apart do not
// overlap. Failures are reported as test failures of the calling test.

#include <string>
#include <utility>
#include <vector>

namespace test_support {

// Draws the current frame to <bin>/screenshots/<file>.
void saveScreenshot(const std::string& file);
// At least 120 px tall and wholly on the 1080x1920 canvas.
void expectThumbSized(const std::vector<std::string>& buttons);
void expectApart(const std::vector<std::pair<std::string, std::string>>& pairs);
// Every two of the objects are apart.
void expectAllApart(const std::vector<std::string>& names);

}  // namespace test_support
