#include "social/PorukaDijalog.hpp"

#include "platform/engine/object.hpp"
#include "services/Zvuk.hpp"

namespace {
// Checks a child, then its descendants, before the next sibling. The object passed in is not
// tested itself; null means no text below it.
engine::Object* prviTekst(engine::Object* o) {
    for (std::size_t i = 0; i < o->childCount(); ++i) {
        engine::Object* c = o->child(i);
        if (c->hasText()) return c;
        if (engine::Object* t = prviTekst(c)) return t;
    }
    return nullptr;
}
}  // namespace

void PorukaDijalog::awake() {
    porukaDijalog = gameObject();
    dugme = gameObject()->firstWithButton(true);
    text = prviTekst(gameObject());
    if (dugme) dugme->button().onClick([this] { DugmeClick(); });
}

void PorukaDijalog::DugmeClick() {
    Zvuk::Play(Zvuk::Tipka);
    if (porukaDijalog) porukaDijalog->setActive(false);
}

void PorukaDijalog::Prikazi(engine::Object* box, const std::string& poruka) {
    if (!box) return;
    if (engine::Object* t = prviTekst(box)) t->text().set(poruka);
    box->setActive(true);
}
