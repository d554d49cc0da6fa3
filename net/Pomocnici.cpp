/*
 * Gives match scenes their avatars and network pictures through services found by object name, and
 * closes or remakes the lobby connection held in Main_menu.
 */
#include "net/Pomocnici.hpp"

#include "net/NoobHub.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/SlanjePrimanjeSlika.hpp"
#include "state/Main_menu.hpp"
#include "util/AvatariHolder.hpp"

namespace pomocnici {

// Asks the scene's AvatariHolder first. Without one, the result carries just a sprite name and no
// picture, or is empty for a negative number.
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
    // With no picture service in the scene gotovo is not called, so the caller needs something to
    // show beforehand.
    if (!s) return;
    s->SkiniSliku([gotovo = std::move(gotovo)](const Slika& slika, const std::vector<std::string>&,
                                               engine::Object*) { gotovo(slika); },
                  {id}, nullptr);
}

void ZatvoriLobi() {
    // Clearing serverPovezan is what lets PonovoSpojiLobi work later, since it returns at once
    // while the flag is set.
    Main_menu::serverPovezan = false;
    Main_menu::povezanServer = false;
    if (Main_menu::server) {
        Main_menu::server->closeSocket();
        Main_menu::server = nullptr;
    }
}

bool PonovoSpojiLobi() {
    // False also means that the lobby was already connected, so it is not proof of being offline.
    if (Main_menu::serverPovezan || !(Main_menu::ulogovanBaza || Main_menu::ulogovanKaoGost)) return false;
    Main_menu::server = std::make_shared<NoobHub>();
    Main_menu::serverPovezan = Main_menu::server->setupSocket();
    if (!Main_menu::serverPovezan) return false;
    Main_menu::server->subscribe("Tvorka|" + Main_menu::igrac_ID);
    Main_menu::povezanServer = true;
    return true;
}

}  // namespace pomocnici
