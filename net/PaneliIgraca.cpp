/*
 * Binds the panels of players 1 and 2 into arrays indexed by panel number and fills them from
 * Multiplayer::igrac. Vezi runs first; Popuni and PopuniPoene then work out which index is the own
 * one from Strana and write through the stored pointers.
 */
#include "net/PaneliIgraca.hpp"

#include <string>

#include "net/Multiplayer.hpp"
#include "net/Pomocnici.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "state/Main_menu.hpp"
#include "util/ObjektiScene.hpp"
#include "util/SifrovaniBroj.hpp"

namespace {

using scena::napisi;

// A loaded picture wins; the avatar number is used only while the picture pointer is null.
void slikaNa(engine::Object* o, const platform::PicturePtr& slika, int avatar) {
    if (!o) return;
    if (slika) {
        o->image().setPicture(slika);
    } else {
        pomocnici::Avatar(avatar).PrikaziNa(o->image());
    }
}

}  // namespace

void PaneliIgraca::Vezi() {
    // The index equals the number in the object names, so slot 0 of each array stays null and must
    // not be used.
    for (int n = 1; n <= 2; ++n) {
        const std::string b = std::to_string(n);
        ime[n] = engine::find("Igrac" + b + "_Ime");
        slika[n] = engine::find("Igrac" + b + "_Slika");
        level[n] = engine::find("txtLevel" + b);
        znacka[n] = engine::find("LevelZnacka" + b);
        dugme[n] = engine::find("Igrac" + b + "_Btn");
        poeni[n] = engine::find("Igrac" + b + "_Poeni");
    }
}

void PaneliIgraca::Popuni() const {
    const Igrac& ig = Multiplayer::igrac;
    // The two panel numbers add up to 3: with Strana true the own panel is 1 and the opponent's 3
    // - 1 = 2, otherwise 2 and 1.
    const int moj = ig.Strana ? 1 : 2, njegov = 3 - moj;
    if (dugme[moj]) dugme[moj]->button().interactable = false;
    if (dugme[njegov]) dugme[njegov]->button().interactable = true;
    napisi(ime[moj], ig.Ime);
    napisi(ime[njegov], ig.Suparnik_Ime);
    slikaNa(slika[moj], ig.Slika, ig.Slika_Nova);
    slikaNa(slika[njegov], ig.Suparnik_Slika, ig.Suparnik_Slika_Nova);
    napisi(level[moj], ig.Level);
    napisi(level[njegov], ig.SuparnikLevel);
    // A guest has no level badge.
    if (znacka[moj]) znacka[moj]->setActive(!Main_menu::ulogovanKaoGost);
    if (znacka[njegov]) znacka[njegov]->setActive(!Main_menu::suparnikJeGost);
    PopuniPoene();
}

void PaneliIgraca::PopuniPoene() const {
    const Igrac& ig = Multiplayer::igrac;
    const int moj = ig.Strana ? 1 : 2;
    napisi(poeni[moj], SifrovaniBroj::Tekst(ig.Poeni));
    napisi(poeni[3 - moj], SifrovaniBroj::Tekst(ig.Suparnik_Poeni));
}
