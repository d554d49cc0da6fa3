/*
 * Draws the symbols, their empty slot and the three small marks, all on transparent canvases. A
 * symbol made of several parts is first united into one shape and then painted by withShadow, so
 * it casts a single shadow. Details such as a face go on afterwards. drawSymbols returns the
 * pictures in list order.
 */
#include "tools/spritegen/shapes.hpp"
#include "tools/spritegen/sprites.hpp"

namespace spritegen {

namespace {

constexpr int kSize = 128;
const Color kDark = rgb(45, 40, 55);

// A soft shadow under the symbol, so it stands off the slot.
void withShadow(Canvas& c, const Shape& s, Color color) {
    // The shadow must come first; the symbol then hides all but the lower fringe.
    c.fill(moved(s, 0, 4), rgb(0, 0, 0, 0.22f));
    c.fill(s, color);
}

Sprite emptySlot() {
    // The slot is only a frame 6 pixels wide, from 14 to 20 on each side; its middle stays
    // transparent.
    Canvas c(kSize, kSize);
    c.fill(subtract(roundRect(14, 14, 114, 114, 22), roundRect(20, 20, 108, 108, 17)),
           rgb(160, 166, 180, 0.9f));
    return {"slika_praznopolje", std::move(c)};
}

Sprite blinker() {
    Canvas c(kSize, kSize);
    withShadow(c, circle(64, 64, 46), rgb(135, 95, 215));
    c.fill(circle(48, 54, 8), kWhite);
    c.fill(circle(49, 55, 4.5f), kDark);
    // Angles 20 to 160 pass through 90, which is downwards, so this curve and the mouth below both
    // sag in the middle.
    c.fill(arc(80, 50, 9, 3.5f, 20, 160), kWhite);  // the winking eye
    c.fill(arc(64, 70, 20, 4.5f, 25, 155), kWhite);
    return {"slika_trepko", std::move(c)};
}

Sprite club() {
    Canvas c(kSize, kSize);
    // The stem begins at y 46, inside the top disc, which reaches down to 61, so the parts overlap
    // and leave no hole.
    const Shape s = unite(unite(circle(64, 40, 21), unite(circle(41, 72, 21), circle(87, 72, 21))),
                          polygon({{58, 46}, {70, 46}, {80, 108}, {48, 108}}));
    withShadow(c, s, rgb(40, 150, 80));
    return {"slika_tref", std::move(c)};
}

Sprite spade() {
    Canvas c(kSize, kSize);
    const Shape s = unite(
        unite(circle(44, 70, 22), circle(84, 70, 22)),
        unite(polygon({{23, 64}, {105, 64}, {64, 18}}), polygon({{58, 76}, {70, 76}, {80, 110}, {48, 110}})));
    withShadow(c, s, rgb(45, 60, 130));
    return {"slika_pik", std::move(c)};
}

Sprite heart() {
    Canvas c(kSize, kSize);
    const Shape s =
        unite(unite(circle(44, 48, 24), circle(84, 48, 24)), polygon({{22, 58}, {106, 58}, {64, 106}}));
    withShadow(c, s, rgb(225, 50, 70));
    return {"slika_srce", std::move(c)};
}

Sprite diamond() {
    Canvas c(kSize, kSize);
    withShadow(c, polygon({{64, 16}, {102, 64}, {64, 112}, {26, 64}}), rgb(245, 140, 30));
    return {"slika_karo", std::move(c)};
}

Sprite starSymbol() {
    Canvas c(kSize, kSize);
    // Pointing up, the star reaches 50 above its centre but only about 40 below, so the centre
    // sits at 68 to balance it on the canvas.
    withShadow(c, star(64, 68, 50, 21, 5), rgb(240, 190, 20));
    return {"slika_zvijezda", std::move(c)};
}

// The marks differ in shape as well as colour, so they read without colour: right place a full
// disc, wrong place a thick ring with an open centre, no match a thin outline.
Sprite markRight() {
    Canvas c(64, 64);
    c.fill(circle(32, 32, 27), rgb(150, 20, 25));
    // The smaller disc leaves a dark rim 3 pixels wide.
    c.fill(circle(32, 32, 24), rgb(225, 40, 40));
    return {"krug_crveni", std::move(c)};
}

Sprite markMoved() {
    Canvas c(64, 64);
    c.fill(ring(32, 32, 20.5f, 6.5f), rgb(165, 120, 0));
    // Same radius but 2 less half-width, which leaves a dark line along both the inner and the
    // outer edge.
    c.fill(ring(32, 32, 20.5f, 4.5f), rgb(250, 200, 20));
    return {"krug_zuti", std::move(c)};
}

Sprite markNone() {
    Canvas c(64, 64);
    c.fill(ring(32, 32, 20, 1.8f), rgb(160, 166, 180));
    return {"krug_prazan", std::move(c)};
}

}  // namespace

std::vector<Sprite> drawSymbols() {
    std::vector<Sprite> out;
    for (auto draw :
         {emptySlot, blinker, club, spade, heart, diamond, starSymbol, markRight, markMoved, markNone}) {
        out.push_back(draw());
    }
    return out;
}

}  // namespace spritegen
