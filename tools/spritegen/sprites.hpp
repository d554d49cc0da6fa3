#pragma once
// The game's pictures, by file name (without ".png") under assets/sprites.

#include <string>
#include <vector>

#include "tools/spritegen/canvas.hpp"

namespace spritegen {

struct Sprite {
    std::string name;
    Canvas canvas;
};

// "avatar_<n>": n = 0 (the plain figure, never offered for choice) and 1 to 16.
std::vector<Sprite> drawAvatars();
// "ikona_<what>" for the menus.
std::vector<Sprite> drawIcons();
// "igra_<game>": one badge for each of the six games.
std::vector<Sprite> drawGameIcons();
// Player pictures, level badge, experience bar, tile and button.
std::vector<Sprite> drawPieces();
// The code-breaking game's six symbols and empty slot ("slika_<what>") and its three marks
// ("krug_<what>").
std::vector<Sprite> drawSymbols();
// "oglas_<k>": the frames of the promotion clip.
std::vector<Sprite> drawPromo();

// A head-and-shoulders figure on a round background; the avatars, the guest and the empty
// picture share it.
void drawFigure(Canvas& c, Color background, Color figure);

}  // namespace spritegen
