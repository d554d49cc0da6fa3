/*
 * Binds one board field to its scene objects by name and passes text, on/off state and colour on
 * to them. Each setter stores its value first, so the getters answer even when an object was not
 * found.
 */
#include "games/associations/MojeDugme.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"

void MojeDugme::Init(const std::string& b) {
    naziv_str = b;
    a = engine::find(b);
    q = engine::find(b + "_text");
    pozadina = a ? a->findChild(b + "_pozadina") : nullptr;
    if (!pozadina) pozadina = a;
}

void MojeDugme::Text(const std::string& tekst) {
    ttx = tekst;
    if (q) q->text().set(tekst);
}

void MojeDugme::Aktivno(bool da) {
    aktivirano = da;
    if (a) a->button().interactable = da;
}

void MojeDugme::Boja(engine::Color c) {
    bboja = c;
    if (pozadina) pozadina->image().color = c;
}

void MojeDugme::TextBoja(engine::Color c) {
    bboja = c;
    if (q) q->text().color = c;
}
