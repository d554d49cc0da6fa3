#pragma once
// What every scene's screenshot test checks while it draws the scene offscreen: the picture lands
// in the build folder for a person to look at, no shown text is smaller than 40 px, buttons are
// large enough for a thumb and lie on the canvas, objects a player must see apart do not overlap,
// and texts stay inside their boxes. Failures are reported as test failures of the calling test.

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
// Each object's text, broken into lines as the renderer breaks it in DejaVu Sans at its font size,
// is no taller than the object's box: a text that spills out of its box runs into its neighbours.
void expectTextFits(const std::vector<std::string>& names);
// The object's box covers none of the letters of the other texts shown, each measured in DejaVu
// Sans as the renderer lays it out in its own box (lines, shrinking, alignment).
void expectCoversNoText(const std::string& name);
// The letters of the object's text, laid out as the renderer lays them out in its box (lines,
// shrinking), lie inside the face of `plate` at least `margin` pixels from its edges: a text
// shrunk to a box wider than the face it is written on runs over the frame around it.
void expectLettersInside(const std::string& name, const std::string& plate, float margin);
// The object's text stands on a plate of its own (its image) with a contrast of at least 3:1, the
// least for large text to read.
void expectReadableOnItsPlate(const std::string& name);

}  // namespace test_support
