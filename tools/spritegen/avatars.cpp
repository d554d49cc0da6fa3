/*
 * Draws the player pictures: one plain figure and sixteen characters, each a stack of flat shapes
 * on a shaded disc. Later fills cover earlier ones, so the order of calls is the depth order:
 * backdrop, ears, head, muzzle, then eyes, nose and mouth. Coordinates are pixels on a 256 by 256
 * canvas with y growing downward, and faces are laid out around the middle line x = 128, so a
 * point at x has its mirror at 256 - x. drawAvatars runs the drawing functions and gives their
 * results numbered names.
 */
#include <cmath>

#include "tools/spritegen/shapes.hpp"
#include "tools/spritegen/sprites.hpp"

namespace spritegen {

namespace {

constexpr int kSize = 256;
const Color kDark = rgb(45, 40, 55);
const Color kPink = rgb(255, 150, 170);
const Color kCheek = rgb(255, 120, 140, 0.35f);

// Radius 126 on a half-width of 128 leaves a 2 px clear margin, so the smooth edge is not cut off
// by the canvas.
Shape background() {
    return circle(128, 128, 126);
}

// Has to come first, as it paints over the whole disc. Nothing clips later shapes to the disc, so
// a feature moved too far out shows beyond its edge.
void backdrop(Canvas& c, Color color) {
    c.fill(background(), litFromAbove(color, 0, kSize, 0.25f));
}

void dotEyes(Canvas& c, float lx, float rx, float y, float r) {
    for (float x : {lx, rx}) {
        c.fill(circle(x, y, r), kDark);
        // The glint goes up and to the right in both eyes, not mirrored, as if lit from one side.
        // Its far edge lies about 0.85 r from the centre, so it stays inside the eye.
        c.fill(circle(x + r * 0.35f, y - r * 0.35f, r * 0.35f), kWhite);
    }
}

// Draws from the outside in: white, iris, pupil, glint. The iris sits 0.1 r low and reaches 0.7 r
// at most, which keeps a white rim all round; the glint straddles the pupil's edge.
void bigEyes(Canvas& c, float lx, float rx, float y, float r, Color iris) {
    for (float x : {lx, rx}) {
        c.fill(circle(x, y, r), kWhite);
        c.fill(circle(x, y + r * 0.1f, r * 0.6f), iris);
        c.fill(circle(x, y + r * 0.1f, r * 0.32f), kDark);
        c.fill(circle(x + r * 0.22f, y - r * 0.12f, r * 0.16f), kWhite);
    }
}

void smile(Canvas& c, float cx, float cy, float r, float width = 4.5f) {
    // Angles are in degrees and, with y downward, 25 to 155 is the lower part of the circle, so
    // the curve sags in the middle. Its lowest point is cy + r, which helps when placing it
    // against a nose or muzzle.
    c.fill(arc(cx, cy, r, width, 25, 155), kDark);
}

// The colour has an alpha of 0.35 and tints what is below it, so the face must already be there.
void cheeks(Canvas& c, float lx, float rx, float y, float r) {
    c.fill(circle(lx, y, r), kCheek);
    c.fill(circle(rx, y, r), kCheek);
}

void whiskers(Canvas& c, float cx, float y, float gap, float length) {
    for (float side : {-1.0f, 1.0f}) {
        // Both whiskers of a side start at the same point and spread to 11.2 px above and 8.4 px
        // below it. For the cat the left pair runs from x = 92 to 50.
        for (float dy : {-8.0f, 6.0f}) {
            const float x0 = cx + side * gap;
            c.fill(segment(x0, y, x0 + side * length, y + dy * 1.4f, 1.6f), kDark);
        }
    }
}

Canvas cat() {
    Canvas c(kSize, kSize);
    backdrop(c, rgb(255, 196, 140));
    const Color fur = rgb(247, 148, 29);
    // Each ear is the mirror of the other, 62 and 194 for example. The head drawn later covers
    // their lower corners, so only the tips stand out.
    c.fill(polygon({{62, 110}, {70, 40}, {118, 80}}), fur);
    c.fill(polygon({{194, 110}, {186, 40}, {138, 80}}), fur);
    c.fill(polygon({{74, 95}, {78, 58}, {104, 80}}), kPink);
    c.fill(polygon({{182, 95}, {178, 58}, {152, 80}}), kPink);
    c.fill(ellipse(128, 146, 82, 72), fur);
    c.fill(ellipse(128, 178, 40, 26), rgb(255, 230, 200));
    dotEyes(c, 98, 158, 136, 11);
    c.fill(polygon({{118, 160}, {138, 160}, {128, 170}}), kPink);
    // Two arcs of radius 8 centred 16 px apart nearly touch at x = 128, and their stroke closes
    // the gap, which gives a mouth of two curves under the nose.
    c.fill(arc(120, 170, 8, 2.5f, 20, 160), kDark);
    c.fill(arc(136, 170, 8, 2.5f, 20, 160), kDark);
    whiskers(c, 128, 170, 36, 42);
    return c;
}

Canvas dog() {
    Canvas c(kSize, kSize);
    backdrop(c, rgb(150, 200, 235));
    const Color fur = rgb(205, 150, 95);
    const Color ear = rgb(120, 75, 45);
    // The ears go in before the head, whose left edge at 54 hides their inner part and leaves them
    // hanging at the sides. Opposite angles keep the tilt mirrored.
    c.fill(rotated(ellipse(62, 130, 26, 56), 62, 130, 18), ear);
    c.fill(rotated(ellipse(194, 130, 26, 56), 194, 130, -18), ear);
    c.fill(ellipse(128, 136, 74, 78), fur);
    // A patch around the left eye only; the one deliberate break in the symmetry of this face, so
    // it has no mirror.
    c.fill(ellipse(96, 120, 22, 20), rgb(240, 225, 205));
    c.fill(ellipse(128, 176, 44, 32), rgb(240, 225, 205));
    dotEyes(c, 100, 156, 122, 10);
    c.fill(ellipse(128, 160, 15, 11), kDark);
    // The tongue's top at 184 is the lowest point of the smile, 168 + 16. The mouth is drawn after
    // it, so its line runs across the tongue.
    c.fill(roundRect(118, 184, 138, 208, 9), rgb(240, 100, 120));
    smile(c, 128, 168, 16, 3.5f);
    return c;
}

Canvas bear() {
    Canvas c(kSize, kSize);
    backdrop(c, rgb(175, 215, 140));
    const Color fur = rgb(150, 98, 58);
    for (float x : {66.0f, 190.0f}) {
        c.fill(circle(x, 68, 30), fur);
        c.fill(circle(x, 68, 16), rgb(215, 160, 115));
    }
    // Covers the lower part of both ears, so they need no shaping of their own.
    c.fill(circle(128, 138, 84), fur);
    c.fill(ellipse(128, 170, 42, 32), rgb(230, 190, 145));
    dotEyes(c, 98, 158, 126, 10);
    c.fill(ellipse(128, 156, 16, 11), kDark);
    smile(c, 128, 164, 18);
    return c;
}

Canvas rabbit() {
    Canvas c(kSize, kSize);
    backdrop(c, rgb(255, 185, 210));
    const Color fur = rgb(246, 246, 250);
    for (float x : {96.0f, 160.0f}) {
        const float tilt = x < 128 ? -10.0f : 10.0f;
        // Outer and inner ear turn about the same point, which keeps the pink centred in the fur.
        // That point, at y = 108, lies below the head's top edge at 90, so the joint is hidden.
        c.fill(rotated(ellipse(x, 70, 20, 54), x, 108, tilt), fur);
        c.fill(rotated(ellipse(x, 74, 10, 40), x, 108, tilt), kPink);
    }
    c.fill(ellipse(128, 160, 76, 70), fur);
    dotEyes(c, 100, 156, 148, 10);
    cheeks(c, 84, 172, 172, 14);
    c.fill(polygon({{118, 170}, {138, 170}, {128, 180}}), kPink);
    // The teeth start at 188, where the two mouth arcs below reach their lowest point, 180 + 8.
    // The thin line after them splits the block in two.
    c.fill(roundRect(119, 188, 137, 206, 3), kWhite);
    c.fill(segment(128, 188, 128, 206, 0.8f), rgb(200, 200, 210));
    c.fill(arc(120, 180, 8, 2.5f, 20, 160), kDark);
    c.fill(arc(136, 180, 8, 2.5f, 20, 160), kDark);
    whiskers(c, 128, 180, 30, 36);
    return c;
}

Canvas fox() {
    Canvas c(kSize, kSize);
    backdrop(c, rgb(140, 205, 215));
    const Color fur = rgb(236, 104, 40);
    c.fill(polygon({{58, 120}, {62, 34}, {118, 86}}), fur);
    c.fill(polygon({{198, 120}, {194, 34}, {138, 86}}), fur);
    // The dark tips reuse the outer corner of each ear, so moving an ear means moving its tip as
    // well.
    c.fill(polygon({{66, 62}, {62, 34}, {86, 56}}), kDark);
    c.fill(polygon({{190, 62}, {194, 34}, {170, 56}}), kDark);
    // A diamond gives the pointed chin and the ellipse after it rounds the forehead and cheeks.
    c.fill(polygon({{40, 120}, {128, 70}, {216, 120}, {128, 214}}), fur);
    c.fill(ellipse(128, 118, 80, 50), fur);
    // Both white cheeks end in the diamond's lowest corner, 128, 214. Their inner corners at 118
    // and 138 leave a strip of fur, and the ellipse that follows covers its lower end for the
    // snout.
    c.fill(polygon({{48, 132}, {118, 150}, {128, 214}}), kWhite);
    c.fill(polygon({{208, 132}, {138, 150}, {128, 214}}), kWhite);
    c.fill(ellipse(128, 186, 22, 26), kWhite);
    dotEyes(c, 98, 158, 128, 10);
    c.fill(ellipse(128, 196, 12, 9), kDark);
    return c;
}

Canvas panda() {
    Canvas c(kSize, kSize);
    backdrop(c, rgb(150, 220, 180));
    for (float x : {66.0f, 190.0f}) c.fill(circle(x, 70, 28), kDark);
    c.fill(ellipse(128, 140, 86, 80), kWhite);
    c.fill(rotated(ellipse(96, 130, 22, 28), 96, 130, 30), kDark);
    c.fill(rotated(ellipse(160, 130, 22, 28), 160, 130, -30), kDark);
    // dotEyes would vanish here, since its kDark dots would lie on kDark patches, so each eye gets
    // a white disc with a smaller dark one on it.
    for (float x : {98.0f, 158.0f}) {
        c.fill(circle(x, 128, 9), kWhite);
        c.fill(circle(x + 1, 129, 5), kDark);
    }
    c.fill(ellipse(128, 164, 13, 9), kDark);
    smile(c, 128, 170, 14, 3.5f);
    cheeks(c, 78, 178, 170, 13);
    return c;
}

Canvas owl() {
    Canvas c(kSize, kSize);
    backdrop(c, rgb(200, 180, 240));
    const Color body = rgb(125, 90, 165);
    c.fill(polygon({{54, 90}, {60, 38}, {100, 74}}), body);
    c.fill(polygon({{202, 90}, {196, 38}, {156, 74}}), body);
    c.fill(roundRect(50, 60, 206, 230, 70), body);
    c.fill(ellipse(128, 196, 52, 40), rgb(230, 210, 245));
    // The rings have radius 34 and centres 68 px apart, so they meet exactly at x = 128; the beak
    // is drawn last to lie over the eyes.
    c.fill(circle(94, 120, 34), rgb(255, 190, 70));
    c.fill(circle(162, 120, 34), rgb(255, 190, 70));
    bigEyes(c, 94, 162, 120, 26, rgb(90, 60, 30));
    c.fill(polygon({{116, 146}, {140, 146}, {128, 170}}), rgb(255, 150, 40));
    return c;
}

Canvas frog() {
    Canvas c(kSize, kSize);
    backdrop(c, rgb(255, 235, 150));
    const Color skin = rgb(96, 190, 90);
    // The domes rise to y = 54 while the head's top is at 90, so the eyes placed on them stand
    // above the face.
    for (float x : {86.0f, 170.0f}) c.fill(circle(x, 88, 34), skin);
    c.fill(ellipse(128, 156, 96, 66), skin);
    bigEyes(c, 86, 170, 86, 22, rgb(140, 90, 30));
    // Drawn directly because smile paints in kDark and this mouth is green.
    c.fill(arc(128, 138, 52, 5, 25, 155), rgb(40, 90, 40));
    cheeks(c, 66, 190, 170, 15);
    c.fill(circle(118, 146, 3), rgb(40, 90, 40));
    c.fill(circle(138, 146, 3), rgb(40, 90, 40));
    return c;
}

Canvas penguin() {
    Canvas c(kSize, kSize);
    backdrop(c, rgb(160, 210, 250));
    const Color navy = rgb(40, 52, 86);
    c.fill(ellipse(128, 140, 88, 92), navy);
    // The two circles overlap by 20 px and join the belly as one outline, filled in a single pass.
    c.fill(unite(unite(circle(100, 130, 38), circle(156, 130, 38)), ellipse(128, 176, 62, 52)), kWhite);
    dotEyes(c, 102, 154, 128, 10);
    c.fill(polygon({{110, 152}, {146, 152}, {128, 176}}), rgb(255, 160, 40));
    cheeks(c, 82, 174, 162, 12);
    return c;
}

Canvas mouse() {
    Canvas c(kSize, kSize);
    backdrop(c, rgb(255, 215, 180));
    const Color fur = rgb(165, 165, 178);
    for (float x : {62.0f, 194.0f}) {
        c.fill(circle(x, 82, 46), fur);
        c.fill(circle(x, 82, 30), kPink);
    }
    c.fill(ellipse(128, 152, 70, 68), fur);
    dotEyes(c, 102, 154, 142, 10);
    c.fill(circle(128, 176, 11), kPink);
    // Shares its centre with the nose: radius 14 against 11 puts the mouth 3 px below the nose's
    // edge.
    smile(c, 128, 176, 14, 3);
    whiskers(c, 128, 176, 24, 40);
    return c;
}

Canvas pig() {
    Canvas c(kSize, kSize);
    backdrop(c, rgb(175, 225, 250));
    const Color skin = rgb(250, 170, 190);
    c.fill(polygon({{52, 100}, {64, 40}, {112, 72}}), skin);
    c.fill(polygon({{204, 100}, {192, 40}, {144, 72}}), skin);
    c.fill(ellipse(128, 142, 86, 80), skin);
    dotEyes(c, 96, 160, 122, 10);
    c.fill(ellipse(128, 162, 32, 22), rgb(236, 120, 150));
    c.fill(ellipse(117, 162, 5, 8), rgb(150, 60, 90));
    c.fill(ellipse(139, 162, 5, 8), rgb(150, 60, 90));
    // The curve's ends lie near y = 189, clear of the snout, which stops at 184.
    smile(c, 128, 182, 16, 3.5f);
    cheeks(c, 74, 182, 160, 13);
    return c;
}

Canvas lion() {
    Canvas c(kSize, kSize);
    backdrop(c, rgb(140, 190, 250));
    // The valleys between the mane's 16 points lie 86 px from its centre and the head reaches at
    // most 76, so mane shows all round.
    c.fill(star(128, 132, 114, 86, 16, 0), rgb(196, 110, 35));
    for (float x : {78.0f, 178.0f}) c.fill(circle(x, 82, 20), rgb(245, 190, 70));
    c.fill(circle(128, 136, 72), rgb(250, 202, 80));
    c.fill(ellipse(128, 168, 36, 26), rgb(255, 235, 180));
    dotEyes(c, 102, 154, 126, 10);
    c.fill(polygon({{116, 152}, {140, 152}, {128, 166}}), rgb(120, 70, 40));
    smile(c, 128, 166, 14, 3.5f);
    return c;
}

Canvas koala() {
    Canvas c(kSize, kSize);
    backdrop(c, rgb(185, 230, 205));
    const Color fur = rgb(150, 155, 168);
    for (float x : {58.0f, 198.0f}) {
        c.fill(circle(x, 92, 44), fur);
        c.fill(circle(x, 96, 26), rgb(225, 225, 232));
    }
    c.fill(ellipse(128, 146, 80, 76), fur);
    dotEyes(c, 98, 158, 130, 9);
    c.fill(ellipse(128, 162, 20, 28), rgb(60, 58, 70));
    c.fill(circle(122, 150, 4), rgb(120, 118, 130));
    // The nose reaches down to 190, so the mouth, lowest at 196, shows just below it.
    smile(c, 128, 184, 12, 3);
    return c;
}

Canvas chick() {
    Canvas c(kSize, kSize);
    backdrop(c, rgb(175, 220, 255));
    const Color feathers = rgb(255, 214, 50);
    // The outer feathers turn about y = 70, inside the head that starts at 60, so the head covers
    // the roots of the tuft.
    c.fill(rotated(ellipse(116, 54, 10, 24), 116, 70, -25), feathers);
    c.fill(ellipse(128, 48, 10, 26), feathers);
    c.fill(rotated(ellipse(140, 54, 10, 24), 140, 70, 25), feathers);
    c.fill(circle(128, 146, 86), feathers);
    dotEyes(c, 100, 156, 128, 11);
    c.fill(polygon({{110, 150}, {128, 138}, {146, 150}, {128, 170}}), rgb(255, 140, 30));
    c.fill(segment(112, 151, 144, 151, 1.2f), rgb(200, 90, 20));
    cheeks(c, 76, 180, 160, 15);
    return c;
}

Canvas robot() {
    Canvas c(kSize, kSize);
    backdrop(c, rgb(255, 205, 160));
    const Color metal = rgb(62, 178, 170);
    c.fill(segment(128, 70, 128, 36, 4), rgb(90, 100, 110));
    c.fill(circle(128, 32, 12), rgb(235, 70, 70));
    for (float x : {42.0f, 214.0f}) c.fill(roundRect(x - 12, 116, x + 12, 164, 6), rgb(90, 100, 110));
    c.fill(roundRect(52, 70, 204, 214, 30), metal);
    c.fill(roundRect(72, 102, 184, 146, 18), rgb(30, 50, 60));
    for (float x : {100.0f, 156.0f}) {
        c.fill(circle(x, 124, 13), rgb(120, 240, 255));
        c.fill(circle(x + 4, 120, 4), kWhite);
    }
    c.fill(roundRect(90, 166, 166, 192, 8), kWhite);
    // The plate is 76 px wide, and lines every 19 px from 90 split it into four equal parts.
    for (float x : {109.0f, 128.0f, 147.0f}) c.fill(segment(x, 168, x, 190, 1.5f), rgb(150, 160, 170));
    return c;
}

Canvas monkey() {
    Canvas c(kSize, kSize);
    backdrop(c, rgb(255, 230, 170));
    const Color fur = rgb(140, 90, 60);
    const Color face = rgb(240, 205, 165);
    for (float x : {46.0f, 210.0f}) {
        c.fill(circle(x, 132, 30), fur);
        c.fill(circle(x, 132, 17), face);
    }
    c.fill(circle(128, 132, 84), fur);
    // One outline from three shapes: two circles around the eyes and an ellipse for the muzzle.
    c.fill(unite(unite(circle(104, 122, 30), circle(152, 122, 30)), ellipse(128, 168, 58, 40)), face);
    dotEyes(c, 106, 150, 122, 10);
    c.fill(circle(121, 152, 3.5f), rgb(90, 55, 35));
    c.fill(circle(135, 152, 3.5f), rgb(90, 55, 35));
    smile(c, 128, 164, 22, 4);
    return c;
}

}  // namespace

// Scales the 256 px design to the canvas width, so at 512 the disc's radius is 252. The height is
// not read, so the canvas should be square. The shoulders reach below the disc and are cut to it
// by intersect.
void drawFigure(Canvas& c, Color backgroundColor, Color figure) {
    const float s = static_cast<float>(c.width()) / kSize;
    const Shape bg = circle(128 * s, 128 * s, 126 * s);
    c.fill(bg, litFromAbove(backgroundColor, 0, 256 * s));
    c.fill(circle(128 * s, 100 * s, 44 * s), figure);
    c.fill(intersect(ellipse(128 * s, 236 * s, 88 * s, 76 * s), bg), figure);
}

std::vector<Sprite> drawAvatars() {
    std::vector<Sprite> out;
    Canvas plain(kSize, kSize);
    drawFigure(plain, rgb(150, 160, 178), rgb(236, 239, 244));
    out.push_back({"avatar_0", std::move(plain)});
    // The order fixes the names: cat becomes avatar_1 and monkey avatar_16. Add new ones at the
    // end, or the pictures behind the existing numbers change.
    Canvas (*const animals[])() = {cat,     dog,   bear, rabbit, fox,   panda, owl,   frog,
                                   penguin, mouse, pig,  lion,   koala, chick, robot, monkey};
    int n = 1;
    for (auto draw : animals) out.push_back({"avatar_" + std::to_string(n++), draw()});
    return out;
}

}  // namespace spritegen
