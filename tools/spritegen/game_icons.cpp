/*
 * Draws the six game icons, each a mostly white symbol on a coloured badge. Every function takes a
 * fresh badge, adds its symbol and hands the canvas over with its name; drawGameIcons collects
 * them in order.
 */
#include "tools/spritegen/shapes.hpp"
#include "tools/spritegen/sprites.hpp"

namespace spritegen {

namespace {

constexpr int kSize = 160;

Canvas badge(Color color) {
    Canvas c(kSize, kSize);
    // The last two numbers repeat the top and bottom of the rectangle, so change them together.
    drawRaised(c, roundRect(6, 6, 154, 152, 34), 6, color, 6, 152);
    return c;
}

Sprite letters() {
    Canvas c = badge(rgb(60, 120, 230));
    c.fill(roundRect(40, 36, 120, 116, 16), kWhite);
    const Color ink = rgb(50, 50, 50);
    // Two legs meet at 80, 50 and a bar joins them at y = 84, forming an A.
    c.fill(segment(58, 102, 80, 50, 6), ink);
    c.fill(segment(80, 50, 102, 102, 6), ink);
    c.fill(segment(67, 84, 93, 84, 5), ink);
    return {"igra_slova", std::move(c)};
}

Sprite numbers() {
    Canvas c = badge(rgb(245, 150, 30));
    c.fill(segment(34, 80, 74, 80, 8), kWhite);
    c.fill(segment(54, 60, 54, 100, 8), kWhite);
    c.fill(segment(90, 68, 126, 68, 8), kWhite);
    c.fill(segment(90, 92, 126, 92, 8), kWhite);
    return {"igra_brojevi", std::move(c)};
}

Sprite codebreak() {
    Canvas c = badge(rgb(135, 95, 215));
    // Two circles and a triangle joined into one heart.
    c.fill(unite(unite(circle(50, 62, 15), circle(76, 62, 15)), polygon({{36, 68}, {90, 68}, {63, 98}})),
           kWhite);
    c.fill(star(108, 80, 24, 10, 5), kWhite);
    for (float x : {48.0f, 70.0f, 92.0f, 114.0f}) c.fill(circle(x, 122, 6), rgb(255, 255, 255, 0.7f));
    return {"igra_kombinacije", std::move(c)};
}

Sprite quiz() {
    Canvas c = badge(rgb(40, 175, 120));
    // The hook of the question mark ends at 60 degrees, 80 + 22 * 0.5 = 91 and 62 + 22 * 0.87 =
    // 81, where the first segment takes over.
    c.fill(arc(80, 62, 22, 8, -180, 60), kWhite);
    c.fill(segment(91, 81, 80, 94, 8), kWhite);
    c.fill(segment(80, 94, 80, 100, 8), kWhite);
    c.fill(circle(80, 122, 9), kWhite);
    return {"igra_pitalo", std::move(c)};
}

Sprite pairs() {
    Canvas c = badge(rgb(230, 90, 80));
    for (float y : {48.0f, 80.0f, 112.0f}) {
        c.fill(roundRect(30, y - 10, 66, y + 10, 6), kWhite);
        c.fill(roundRect(94, y - 10, 130, y + 10, 6), kWhite);
    }
    // The lines link rows 1 to 3, 2 to 1 and 3 to 2, so each box has one partner.
    c.fill(segment(66, 48, 94, 112, 3.5f), kWhite);
    c.fill(segment(66, 80, 94, 48, 3.5f), kWhite);
    c.fill(segment(66, 112, 94, 80, 3.5f), kWhite);
    return {"igra_parovi", std::move(c)};
}

Sprite associations() {
    Canvas c = badge(rgb(200, 150, 30));
    for (float x : {34.0f, 84.0f}) {
        for (float y : {30.0f, 66.0f}) c.fill(roundRect(x, y, x + 42, y + 28, 6), kWhite);
    }
    c.fill(roundRect(50, 104, 110, 132, 8), rgb(255, 255, 255, 0.85f));
    return {"igra_asocijacije", std::move(c)};
}

}  // namespace

std::vector<Sprite> drawGameIcons() {
    std::vector<Sprite> out;
    // The list compiles only while all functions share one signature.
    for (auto draw : {letters, numbers, codebreak, quiz, pairs, associations}) out.push_back(draw());
    return out;
}

}  // namespace spritegen
