#include "net/PanelIgraca.hpp"

#include "net/Multiplayer.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "util/Objekti.hpp"
#include "util/SifrovaniBroj.hpp"

using objekti::napisi;
using objekti::prikazi;

namespace {

// A panel without its picture object is skipped.
void slikaNa(engine::Object* o, const Slika& slika) {
    if (o) slika.PrikaziNa(o->image());
}

}  // namespace

void PanelIgraca::Vezi() {
    igrac1_ime = engine::find("Igrac1_Ime");
    igrac2_ime = engine::find("Igrac2_Ime");
    igrac1_slika = engine::find("Igrac1_Slika");
    igrac2_slika = engine::find("Igrac2_Slika");
    txtLevel1 = engine::find("txtLevel1");
    txtLevel2 = engine::find("txtLevel2");
    slikaLevelIgrac = engine::find("LevelZnacka1");
    slikaLevelSuparnik = engine::find("LevelZnacka2");
    btnIgrac1 = engine::find("Igrac1_Btn");
    btnIgrac2 = engine::find("Igrac2_Btn");
    // Only the opponent's button is interactable once the panels are filled.
    for (engine::Object* b : {btnIgrac1, btnIgrac2}) {
        // The handler captures nothing, because OtvoriProtivnikOpcije is static, so it does not
        // depend on this PanelIgraca staying alive.
        if (b) b->button().onClick([] { OtvoriProtivnikOpcije(); });
    }
    igrac1_poeni = engine::find("Igrac1_Poeni");
    igrac2_poeni = engine::find("Igrac2_Poeni");
}

void PanelIgraca::OtvoriProtivnikOpcije() {
    Zvuk::Play(Zvuk::Tipka);
    if (engine::Object* o = engine::find("ProtivnikOpcije")) o->setActive(true);
}

void PanelIgraca::Popuni() const {
    const Igrac& ig = Multiplayer::igrac;
    const bool prvi = ig.Strana;
    if (btnIgrac1) btnIgrac1->button().interactable = !prvi;
    if (btnIgrac2) btnIgrac2->button().interactable = prvi;
    napisi(igrac1_ime, prvi ? ig.Ime : ig.Suparnik_Ime);
    napisi(igrac2_ime, prvi ? ig.Suparnik_Ime : ig.Ime);
    slikaNa(igrac1_slika, prvi ? ig.Slika : ig.Suparnik_Slika);
    slikaNa(igrac2_slika, prvi ? ig.Suparnik_Slika : ig.Slika);
    napisi(txtLevel1, prvi ? ig.Level : ig.SuparnikLevel);
    napisi(txtLevel2, prvi ? ig.SuparnikLevel : ig.Level);
    // The guest flags come from Main_menu, not from the match record, so they must be current
    // before this call.
    prikazi(slikaLevelIgrac, prvi ? !Main_menu::ulogovanKaoGost : !Main_menu::suparnikJeGost);
    prikazi(slikaLevelSuparnik, prvi ? !Main_menu::suparnikJeGost : !Main_menu::ulogovanKaoGost);
    PopuniPoene();
}

void PanelIgraca::PopuniPoene() const {
    const Igrac& ig = Multiplayer::igrac;
    // The totals go through SifrovaniBroj::Tekst to become readable text; writing the record's
    // fields directly would bypass that conversion.
    const std::string moji = SifrovaniBroj::Tekst(ig.Poeni);
    const std::string njegovi = SifrovaniBroj::Tekst(ig.Suparnik_Poeni);
    napisi(igrac1_poeni, ig.Strana ? moji : njegovi);
    napisi(igrac2_poeni, ig.Strana ? njegovi : moji);
}
