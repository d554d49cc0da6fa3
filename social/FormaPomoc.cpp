#include "social/FormaPomoc.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "social/Boje.hpp"
#include "state/Main_menu.hpp"

namespace forma {

Main_menu* Hub() {
    const auto kamere = engine::findAll("Main Camera");
    // Searched from the last match back, skipping cameras without the controller or with a
    // destroyed one. With two live hubs, the later one in the list is returned.
    for (auto it = kamere.rbegin(); it != kamere.rend(); ++it) {
        if (auto* m = (*it)->getBehaviour<Main_menu>(); m && !m->isDestroyed()) return m;
    }
    return nullptr;
}

void Interaktivno(engine::Object* o, bool da) {
    if (!o) return;
    if (o->hasButton()) o->button().interactable = da;
    if (o->hasToggle()) o->toggle().interactable = da;
}

void Prikazi(engine::Object* o, bool da) {
    if (o) o->setActive(da);
}

std::string Tekst(const engine::Object* o) {
    const engine::Text* t = o ? o->textPart() : nullptr;
    return t ? t->text : std::string();
}

void BojaDugmeta(engine::Object* dugme, bool aktivno) {
    if (dugme) dugme->image().color = aktivno ? boje_forme::kPoljeAktivno : engine::kWhite;
}

void VratiPrijavu() {
    Main_menu* m = Hub();
    // A player who is already logged in keeps the buttons as they are.
    if (m && !Main_menu::ulogovan) {
        Interaktivno(m->logInButton, true);
        Interaktivno(m->jedanIgracButton, true);
    }
}

}  // namespace forma
