#include "net/Pomocnici.hpp"

#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/SlanjePrimanjeSlika.hpp"
#include "state/Main_menu.hpp"
#include "util/AvatariHolder.hpp"

namespace pomocnici {

Slika Avatar(int broj) {
    if (engine::Object* o = engine::find("Avatari")) {
        if (auto* a = o->getBehaviour<AvatariHolder>()) return a->Avatar(broj);
    }
    if (broj < 0) return {};
    return Slika{AvatariHolder::ImeSprajta(broj), nullptr};
}

bool DugiID(const std::string& id) {
    return id.size() > 13;
}

void SlikaSaMreze(const std::string& id, std::function<void(const Slika&)> gotovo) {
    engine::Object* o = engine::find("SkidanjeFBSlike");
    auto* s = o ? o->getBehaviour<SlanjePrimanjeSlika>() : nullptr;
    if (!s) return;
    s->SkiniSliku([gotovo = std::move(gotovo)](const Slika& slika, const std::vector<std::string>&,
                                               engine::Object*) { gotovo(slika); },
                  {id}, nullptr);
}

namespace {

void slikaNa(engine::Object* o, const platform::PicturePtr& slika, int avatar) {
    if (!o) return;
    if (slika) {
        o->image().setPicture(slika);
    } else {
        Avatar(avatar).PrikaziNa(o->image());
    }
}

}  // namespace

void PopuniPanele(const PaneliIgraca& p) {
    const Igrac& ig = Multiplayer::igrac;
    const bool prvi = ig.Strana;
    // Slot 0 is the left panel: the own one on player 1's phone.
    const int ja = prvi ? 0 : 1, on = 1 - ja;
    if (p.dugme[ja]) p.dugme[ja]->button().interactable = false;
    if (p.dugme[on]) p.dugme[on]->button().interactable = true;
    if (p.ime[ja]) p.ime[ja]->text().set(ig.Ime);
    if (p.ime[on]) p.ime[on]->text().set(ig.Suparnik_Ime);
    slikaNa(p.slika[ja], ig.Slika, ig.Slika_Nova);
    slikaNa(p.slika[on], ig.Suparnik_Slika, ig.Suparnik_Slika_Nova);
    if (p.level[ja]) p.level[ja]->text().set(ig.Level);
    if (p.level[on]) p.level[on]->text().set(ig.SuparnikLevel);
    if (p.znacka[ja]) p.znacka[ja]->setActive(!Main_menu::ulogovanKaoGost);
    if (p.znacka[on]) p.znacka[on]->setActive(!Main_menu::suparnikJeGost);
}

void ZatvoriLobi() {
    Main_menu::serverPovezan = false;
    Main_menu::povezanServer = false;
    if (Main_menu::server) {
        Main_menu::server->closeSocket();
        Main_menu::server = nullptr;
    }
}

bool PonovoSpojiLobi() {
    if (Main_menu::serverPovezan || !(Main_menu::ulogovanBaza || Main_menu::ulogovanKaoGost)) return false;
    Main_menu::server = std::make_shared<NoobHub>();
    Main_menu::serverPovezan = Main_menu::server->setupSocket();
    if (!Main_menu::serverPovezan) return false;
    Main_menu::server->subscribe("Tvorka|" + Main_menu::igrac_ID);
    Main_menu::povezanServer = true;
    return true;
}

}  // namespace pomocnici
