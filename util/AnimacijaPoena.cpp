/*
 * Shows a points label that animates and then removes itself. start sets the text, colour, size
 * and place from the fields, so these must be filled beforehand, and then launches the Animacija
 * routine, which changes the size and fades the working colour c frame by frame.
 */
#include "util/AnimacijaPoena.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "util/AnimacijaRast.hpp"

void AnimacijaPoena::start() {
    // A copy carries the template's pointer; the label is always the copy's own object.
    poenAnim = gameObject();
    if (canvas) poenAnim->setParent(canvas, true);
    auto& t = poenAnim->text();
    if (boja == "cr") {
        t.color = engine::Color{255, 0, 0, 255};
    } else if (boja == "pl") {
        t.color = engine::Color{0, 0, 255, 255};
    }
    c = BojaF::Iz(t.color);
    c.a = 1;
    // A negative number brings its own minus sign and zero is shown bare.
    t.set(po > 0 ? "+" + std::to_string(po) : std::to_string(po));
    t.fontSize = kPocetniFont;
    poenAnim->setPosition(x, y);
    startRoutine("Animacija", Animacija());
}

engine::Routine AnimacijaPoena::Animacija() {
    auto& t = poenAnim->text();
    for (int i = 0; i < 10; ++i) {
        // The steps 0 to 9 add up to 45, so the size goes from 8 to 53 here and to 98 by the end
        // of the fade.
        t.fontSize += static_cast<float>(i);
        co_await animacija_rast::Korak();
        co_await animacija_rast::Korak();
    }
    co_await engine::seconds(0.5);
    for (int i = 0; i < 10; ++i) {
        t.fontSize += static_cast<float>(i);
        c.a -= 0.1f;
        t.color = c.UBoju();
        co_await animacija_rast::Korak();
        co_await animacija_rast::Korak();
    }
    poenAnim->setActive(false);
    if (!poenAnim->isDestroyed()) engine::destroy(poenAnim);
}
