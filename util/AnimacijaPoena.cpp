#include "util/AnimacijaPoena.hpp"

#include <cstdint>

#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "util/AnimacijaRast.hpp"
#include "util/SlobodnoMjesto.hpp"

namespace {

// The plate: the figures' width and a margin, lines' height; white, nearly opaque.
constexpr float kRubPlocice = 0.3f;
constexpr float kVisinaPlocice = 1.25f;
constexpr float kNeprozirnostPlocice = 0.9f;

engine::Vec2 velicinaPlocice(const engine::Text& t, float font) {
    engine::Text sa = t;
    sa.fontSize = font;
    const engine::Rect slova = slobodno_mjesto::Slova(sa, {0, 0, 0, 0});
    return {slova.w + 2 * kRubPlocice * font, kVisinaPlocice * font};
}

}  // namespace

void AnimacijaPoena::start() {
    // A copy carries the template's pointer; the label is always the copy's own object.
    poenAnim = gameObject();
    if (canvas) poenAnim->setParent(canvas, true);
    auto& t = poenAnim->text();
    if (boja == "cr") {
        t.color = engine::kRed;
    } else if (boja == "pl") {
        t.color = engine::kBlue;
    }
    c = BojaF::Iz(t.color);
    c.a = 1;
    t.set(po > 0 ? "+" + std::to_string(po) : std::to_string(po));
    t.fontSize = kPocetniFont;
    t.wrap = false;
    poenAnim->setPosition(x, y);
    NaSlobodnoMjesto();
    Plocica();
    startRoutine("Animacija", Animacija());
}

void AnimacijaPoena::Plocica() {
    const engine::Text& t = poenAnim->text();
    poenAnim->setSize(velicinaPlocice(t, t.fontSize).x, velicinaPlocice(t, t.fontSize).y);
    engine::Image& im = poenAnim->image();
    im.sprite.clear();
    im.raycastTarget = false;  // the label lets taps through to what it floats over
    im.cornerRadius = poenAnim->size().y / 2;
    im.color = engine::Color{255, 255, 255, static_cast<std::uint8_t>(255 * kNeprozirnostPlocice * c.a)};
}

void AnimacijaPoena::NaSlobodnoMjesto() {
    const engine::Vec2 vel = velicinaPlocice(poenAnim->text(), kNajveciFont);
    const engine::Rect sada = poenAnim->canvasRect();
    const float cx = sada.x + sada.w / 2, cy = sada.y + sada.h / 2;
    // Canvas pixels per unit of the parent's placement.
    const float mjera = poenAnim->size().x > 0 ? sada.w / poenAnim->size().x : 1;
    const engine::Vec2 pomak = slobodno_mjesto::Pomak({cx - vel.x / 2, cy - vel.y / 2, vel.x, vel.y},
                                                      slobodno_mjesto::Tekstovi(poenAnim));
    if (mjera > 0) poenAnim->setPosition(x + pomak.x / mjera, y - pomak.y / mjera);
}

engine::Routine AnimacijaPoena::Animacija() {
    auto& t = poenAnim->text();
    for (int i = 0; i < 10; ++i) {
        t.fontSize += static_cast<float>(i);
        Plocica();
        co_await animacija_rast::Korak();
        co_await animacija_rast::Korak();
    }
    co_await engine::seconds(0.5);
    for (int i = 0; i < 10; ++i) {
        t.fontSize += static_cast<float>(i);
        c.a -= 0.1f;
        t.color = c.UBoju();
        Plocica();
        co_await animacija_rast::Korak();
        co_await animacija_rast::Korak();
    }
    poenAnim->setActive(false);
    if (!poenAnim->isDestroyed()) engine::destroy(poenAnim);
}
