/*
 * Builds list rows by copying a template, then fills in picture and name. Red chains Napravi,
 * PostaviSliku and PostaviIme, and each of them returns quietly when its object is missing. The
 * picture comes from the network for long IDs and from the avatar set otherwise.
 */
#include "social/RedKorisnika.hpp"

#include "net/Pomocnici.hpp"
#include "net/Poruka.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "state/Main_menu.hpp"
#include "util/AvatariHolder.hpp"

namespace red_korisnika {

namespace {

// Falls back to kNajmanjeAvatara when no holder is found in the scene.
int velicinaSeta() {
    if (engine::Object* o = engine::find("Avatari")) {
        if (auto* a = o->getBehaviour<AvatariHolder>()) return static_cast<int>(a->AvatariSlike.size());
    }
    return AvatariHolder::kNajmanjeAvatara;
}

engine::Object* slikaDio(engine::Object* o) {
    return o ? o->firstWithImage(true) : nullptr;
}

}  // namespace

std::optional<int> BrojAvatara(const std::string& slika) {
    const auto broj = poruka::Broj(slika);
    // Valid numbers run from 0 to the set size minus 1: with 30 avatars, 29 passes and 30 gives no
    // value.
    if (!broj || *broj < 0 || *broj >= velicinaSeta()) return std::nullopt;
    return broj;
}

engine::Object* Napravi(engine::Object* sablon, engine::Object* roditelj, std::size_t n, float korak) {
    if (!sablon || !roditelj) return nullptr;
    engine::Object* red = engine::instantiate(sablon, roditelj);
    red->setActive(true);
    // With the template at y = 100 and korak = 60, row 2 lands at 100 - 120 = -20.
    red->setPosition(sablon->position().x, sablon->position().y - korak * static_cast<float>(n));
    return red;
}

void PostaviSliku(engine::Object* slikaObj, const std::string& id, const std::string& slika) {
    engine::Object* img = slikaDio(slikaObj);
    if (!img) return;
    if (pomocnici::DugiID(id)) {
        // The picture may arrive after the row was destroyed. The Ref then tests false, where a
        // raw pointer would dangle.
        const engine::Ref<engine::Object> cilj = img->ref();
        pomocnici::SlikaSaMreze(id, [cilj](const Slika& s) {
            if (cilj) s.PrikaziNa(cilj->image());
        });
        return;
    }
    const auto broj = BrojAvatara(slika);
    (broj ? pomocnici::Avatar(*broj) : Main_menu::slikaIgracaPrazna).PrikaziNa(img->image());
}

engine::Object* Red(engine::Object* sablon, engine::Object* roditelj, std::size_t n, float korak,
                    const std::string& id, const std::string& slika, const std::string& ime) {
    engine::Object* red = Napravi(sablon, roditelj, n, korak);
    if (!red) return nullptr;
    PostaviSliku(red->findChild("Slika"), id, slika);
    PostaviIme(red, ime);
    return red;
}

void PostaviIme(engine::Object* red, const std::string& ime) {
    if (!red) return;
    if (engine::Object* t = red->firstWithText(true)) t->text().set(ime);
}

}  // namespace red_korisnika
