/*
 * Fills panels whose object pointers the owner has already set; nothing is looked up here, and a
 * pointer left null just skips that part. Each value is chosen by Strana, so panel 1 shows the
 * player whose side is set. Match totals are not handled.
 */
#include "net/PaneliMeca.hpp"

#include "state/Main_menu.hpp"
#include "net/Multiplayer.hpp"
#include "net/Pomocnici.hpp"
#include "platform/engine/object.hpp"

namespace {

void prikazi(engine::Object* o, bool da) {
    if (o) o->setActive(da);
}

void napisi(engine::Object* o, const std::string& tekst) {
    if (o) o->text().set(tekst);
}

// The avatar number matters only when there is no picture.
void slikaNa(engine::Object* o, const platform::PicturePtr& slika, int avatar) {
    if (!o) return;
    if (slika) {
        o->image().setPicture(slika);
    } else {
        pomocnici::Avatar(avatar).PrikaziNa(o->image());
    }
}

}  // namespace

void PaneliMeca::Popuni() const {
    const Igrac& ig = Multiplayer::igrac;
    const bool prvi = ig.Strana;
    if (dugme1) dugme1->button().interactable = !prvi;
    if (dugme2) dugme2->button().interactable = prvi;
    napisi(ime1, prvi ? ig.Ime : ig.Suparnik_Ime);
    napisi(ime2, prvi ? ig.Suparnik_Ime : ig.Ime);
    // Picture and avatar number are chosen by the same test; if they differed, a player without a
    // picture would show the other one's avatar.
    slikaNa(slika1, prvi ? ig.Slika : ig.Suparnik_Slika, prvi ? ig.Slika_Nova : ig.Suparnik_Slika_Nova);
    slikaNa(slika2, prvi ? ig.Suparnik_Slika : ig.Slika, prvi ? ig.Suparnik_Slika_Nova : ig.Slika_Nova);
    napisi(level1, prvi ? ig.Level : ig.SuparnikLevel);
    napisi(level2, prvi ? ig.SuparnikLevel : ig.Level);
    // A guest has no level badge.
    prikazi(znacka1, prvi ? !Main_menu::ulogovanKaoGost : !Main_menu::suparnikJeGost);
    prikazi(znacka2, prvi ? !Main_menu::suparnikJeGost : !Main_menu::ulogovanKaoGost);
}
