/*
 * Builds twelve 128 by 128 menu icons in memory. Each picture function starts from a raised round
 * button, paints its glyph over it and moves the canvas into a named Sprite. Later fills cover
 * earlier ones, so the order of the calls is part of each drawing. drawIcons runs the functions in
 * list order and hands the sprites to its caller.
 */
#include "tools/spritegen/shapes.hpp"
#include "tools/spritegen/sprites.hpp"

namespace spritegen {

namespace {

constexpr int kSize = 128;
const Color kOff = rgb(140, 146, 160);

Canvas button(Color color) {
    Canvas c(kSize, kSize);
    // The disc spans y 2 to 122, the same range as its gradient, and the shadow 4 pixels lower
    // ends at 126, still on the canvas.
    drawRaised(c, circle(64, 62, 60), 4, color, 2, 122);
    return c;
}

void note(Canvas& c) {
    c.fill(rotated(ellipse(44, 88, 14, 10), 44, 88, -20), kWhite);
    c.fill(rotated(ellipse(82, 80, 14, 10), 82, 80, -20), kWhite);
    // The stem at x 56 overlaps the tilted head, whose raised right end lies near x 57, so the two
    // join without a gap.
    c.fill(segment(56, 86, 56, 40, 4), kWhite);
    c.fill(segment(94, 78, 94, 32, 4), kWhite);
    c.fill(segment(56, 40, 94, 32, 7), kWhite);
}

void speaker(Canvas& c) {
    c.fill(polygon({{30, 52}, {46, 52}, {68, 32}, {68, 92}, {46, 72}, {30, 72}}), kWhite);
}

// A slash across the glyph, with a gap in the button's colour so it reads at any size.
void slash(Canvas& c, Color gap) {
    // The wide stroke goes first: half-widths 9 and 5 leave 4 pixels of gap on either side of the
    // white one.
    c.fill(segment(30, 30, 98, 94, 9), gap);
    c.fill(segment(30, 30, 98, 94, 5), kWhite);
}

Sprite musicOn() {
    Canvas c = button(rgb(120, 90, 220));
    note(c);
    return {"ikona_muzika_ukljucena", std::move(c)};
}

Sprite musicOff() {
    Canvas c = button(kOff);
    note(c);
    slash(c, kOff);
    return {"ikona_muzika_iskljucena", std::move(c)};
}

Sprite effectsOn() {
    Canvas c = button(rgb(40, 170, 220));
    speaker(c);
    // Both waves are centred on the middle of the speaker's mouth, x 68 and y 62, and open to the
    // right.
    c.fill(arc(68, 62, 16, 4, -45, 45), kWhite);
    c.fill(arc(68, 62, 30, 4, -45, 45), kWhite);
    return {"ikona_efekti_ukljuceni", std::move(c)};
}

Sprite effectsOff() {
    Canvas c = button(kOff);
    speaker(c);
    c.fill(segment(80, 50, 100, 74, 4.5f), kWhite);
    c.fill(segment(100, 50, 80, 74, 4.5f), kWhite);
    return {"ikona_efekti_iskljuceni", std::move(c)};
}

Sprite help() {
    Canvas c = button(rgb(40, 180, 120));
    c.fill(arc(64, 48, 18, 7, -180, 60), kWhite);
    // Starts where the arc ends: 64 + 18 cos 60 = 73 and 48 + 18 sin 60 = about 64.
    c.fill(segment(73, 64, 64, 74, 7), kWhite);
    c.fill(segment(64, 74, 64, 80, 7), kWhite);
    c.fill(circle(64, 98, 7.5f), kWhite);
    return {"ikona_pomoc", std::move(c)};
}

Sprite share() {
    Canvas c = button(rgb(60, 120, 230));
    c.fill(segment(84, 38, 42, 62, 4), kWhite);
    c.fill(segment(42, 62, 84, 86, 4), kWhite);
    for (auto [x, y] : {Point{84, 38}, Point{42, 62}, Point{84, 86}}) c.fill(circle(x, y, 12), kWhite);
    return {"ikona_podijeli", std::move(c)};
}

Sprite rate() {
    Canvas c = button(rgb(245, 170, 30));
    c.fill(star(64, 66, 40, 17, 5), kWhite);
    return {"ikona_ocijeni", std::move(c)};
}

Sprite statistics() {
    Canvas c = button(rgb(230, 90, 80));
    c.fill(roundRect(30, 70, 48, 94, 3), kWhite);
    c.fill(roundRect(55, 50, 73, 94, 3), kWhite);
    c.fill(roundRect(80, 30, 98, 94, 3), kWhite);
    c.fill(segment(26, 100, 102, 100, 2.5f), kWhite);
    return {"ikona_statistika", std::move(c)};
}

Sprite leaderboard() {
    Canvas c = button(rgb(200, 150, 30));
    // Neighbouring bars overlap by one pixel, 51 to 52 and 76 to 77, so no seam shows between
    // them.
    c.fill(roundRect(26, 70, 52, 98, 2), kWhite);
    c.fill(roundRect(51, 54, 77, 98, 2), kWhite);
    c.fill(roundRect(76, 80, 102, 98, 2), kWhite);
    c.fill(star(64, 36, 14, 6, 5), kWhite);
    return {"ikona_rang_lista", std::move(c)};
}

Sprite friends() {
    Canvas c = button(rgb(230, 100, 160));
    const Color back = rgb(255, 255, 255, 0.75f);
    const Shape inside = circle(64, 62, 56);
    c.fill(circle(82, 46, 13), back);
    // The lambda is a half-plane, negative above y 94, which cuts the shoulders off flat.
    c.fill(intersect(ellipse(82, 86, 24, 22), [](float, float y) { return y - 94; }), back);
    c.fill(circle(52, 52, 15), kWhite);
    // The circle trims the lower left corner of the shoulders, which would otherwise come closer
    // to the button's rim.
    c.fill(intersect(intersect(ellipse(52, 96, 28, 26), [](float, float y) { return y - 104; }), inside),
           kWhite);
    return {"ikona_prijatelji", std::move(c)};
}

Sprite exitIcon() {
    Canvas c = button(rgb(220, 60, 60));
    // The sweep of 280 degrees leaves 80 open around the top, where the upright stroke passes
    // through.
    c.fill(arc(64, 68, 28, 6, -50, 230), kWhite);
    c.fill(segment(64, 30, 64, 64, 6), kWhite);
    return {"ikona_izlaz", std::move(c)};
}

Sprite back() {
    Canvas c = button(rgb(90, 110, 150));
    c.fill(segment(38, 62, 92, 62, 7), kWhite);
    c.fill(segment(38, 62, 60, 40, 7), kWhite);
    c.fill(segment(38, 62, 60, 84, 7), kWhite);
    return {"ikona_nazad", std::move(c)};
}

}  // namespace

std::vector<Sprite> drawIcons() {
    std::vector<Sprite> out;
    // A picture is made only if its function is in this list.
    for (auto draw : {musicOn, musicOff, effectsOn, effectsOff, help, share, rate, statistics, leaderboard,
                      friends, exitIcon, back}) {
        out.push_back(draw());
    }
    return out;
}

}  // namespace spritegen
