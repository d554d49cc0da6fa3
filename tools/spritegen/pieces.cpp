/*
 * Draws the player pictures, level badge, experience bar, tile and buttons, each on a transparent
 * canvas of its own size. Layers are painted from back to front: shadow, face, then trim. The
 * experience bar comes as two pictures of equal size, so the fill can be laid straight over the
 * track. drawPieces collects the results in list order.
 */
#include "tools/spritegen/shapes.hpp"
#include "tools/spritegen/sprites.hpp"

namespace spritegen {

namespace {

Sprite guestPicture() {
    Canvas c(256, 256);
    drawFigure(c, rgb(60, 100, 200), rgb(240, 244, 255));
    return {"slika_gost", std::move(c)};
}

Sprite emptyPicture() {
    Canvas c(256, 256);
    drawFigure(c, rgb(214, 218, 226), rgb(188, 194, 206));
    // Drawn after the figure so that it stays on top; it covers radii 119 to 125, inside the 128
    // pixel half-width.
    c.fill(ring(128, 128, 122, 3), rgb(170, 176, 190));
    return {"slika_prazna", std::move(c)};
}

// A rosette; the level number is written over its centre.
Sprite levelBadge() {
    Canvas c(160, 160);
    c.fill(star(80, 84, 76, 62, 14, 0), rgb(0, 0, 0, 0.2f));
    c.fill(star(80, 80, 76, 62, 14, 0), rgb(214, 150, 20));
    // Radius 58 stays within the star's inner radius of 62, so a darker rim shows all round. The
    // gradient covers the disc's height, 80 - 58 to 80 + 58.
    c.fill(circle(80, 80, 58), verticalGradient(rgb(255, 224, 110), rgb(240, 176, 30), 22, 138));
    c.fill(ring(80, 80, 50, 2.5f), rgb(255, 245, 200, 0.9f));
    return {"level_znacka", std::move(c)};
}

Sprite xpTrack() {
    Canvas c(512, 48);
    c.fill(roundRect(0, 0, 512, 48, 24), rgb(20, 30, 70, 0.55f));
    // Inset by 3 with the radius also cut by 3, from 24 to 21, the border keeps one width around
    // the ends.
    c.fill(subtract(roundRect(0, 0, 512, 48, 24), roundRect(3, 3, 509, 45, 21)), rgb(255, 255, 255, 0.8f));
    return {"xp_traka_pozadina", std::move(c)};
}

Sprite xpFill() {
    Canvas c(512, 48);
    // The same rectangle as the hole in the track's border, so the two must change together.
    c.fill(roundRect(3, 3, 509, 45, 21), verticalGradient(rgb(120, 235, 140), rgb(30, 160, 80), 3, 45));
    c.fill(roundRect(14, 8, 498, 18, 5), rgb(255, 255, 255, 0.35f));
    return {"xp_traka_puna", std::move(c)};
}

// Light, so the scene's colour tints it; the letters are drawn over it.
Sprite tile() {
    Canvas c(160, 160);
    c.fill(roundRect(4, 10, 156, 158, 26), rgb(0, 0, 0, 0.3f));
    c.fill(roundRect(4, 4, 156, 152, 26), verticalGradient(kWhite, rgb(232, 234, 240), 4, 152));
    return {"plocica", std::move(c)};
}

Sprite buttonPicture() {
    Canvas c(320, 128);
    c.fill(roundRect(4, 10, 316, 126, 40), rgb(0, 0, 0, 0.3f));
    c.fill(roundRect(4, 4, 316, 120, 40), verticalGradient(kWhite, rgb(225, 228, 236), 4, 120));
    return {"dugme", std::move(c)};
}

// The quiz answer both players chose: the button split into player 1's red and player 2's blue.
Sprite sharedButtonPicture() {
    Canvas c(320, 128);
    c.fill(roundRect(4, 10, 316, 126, 40), rgb(0, 0, 0, 0.3f));
    const Shape face = roundRect(4, 4, 316, 120, 40);
    // The slanted edge crosses mid-height, y 64, at x 160, the centre of the button. The other
    // sides lie beyond the face, so only the slant cuts it.
    const Shape left = polygon({{0, 0}, {190, 0}, {130, 128}, {0, 128}});
    c.fill(intersect(face, left), verticalGradient(rgb(255, 120, 120), rgb(225, 60, 60), 4, 120));
    c.fill(subtract(face, left), verticalGradient(rgb(120, 150, 255), rgb(40, 90, 242), 4, 120));
    return {"dugme_dupli", std::move(c)};
}

}  // namespace

std::vector<Sprite> drawPieces() {
    std::vector<Sprite> out;
    for (auto draw : {guestPicture, emptyPicture, levelBadge, xpTrack, xpFill, tile, buttonPicture,
                      sharedButtonPicture}) {
        out.push_back(draw());
    }
    return out;
}

}  // namespace spritegen
