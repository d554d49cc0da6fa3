#include "hub/SporedneScene.hpp"

#include <string>

#include "hub/AnimacijaXP.hpp"
#include "hub/Oglas.hpp"
#include "hub/Pomoc.hpp"
#include "hub/Rezultat_multi.hpp"
#include "hub/Rezultat_single.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"

namespace {

// The controller's object: the layout's root, or a bare one when the layout is missing.
engine::Object* nosilac(const std::string& scena) {
    if (engine::Object* o = engine::find("Pozadina")) return o;
    engine::logWarning("scene \"" + scena + "\" has no root \"Pozadina\"");
    return engine::createObject("Pozadina");
}

}  // namespace

void RegistrujSporedneScene() {
    engine::registerScene("Pomoc", [] {
        // The start page carries the promotion of the maker's other app.
        if (engine::Object* oglas = engine::find("Oglas")) oglas->addBehaviour<Oglas>();
        nosilac("Pomoc")->addBehaviour<Pomoc>();
    });
    engine::registerScene("Rezultat_single",
                          [] { nosilac("Rezultat_single")->addBehaviour<Rezultat_single>(); });
    engine::registerScene("Rezultat_multi", [] {
        // The earned-XP label carries its effect; the label starts hidden in the layout.
        if (engine::Object* xp = engine::find("osvojeniXPPoeni")) xp->addBehaviour<AnimacijaXP>();
        nosilac("Rezultat_multi")->addBehaviour<Rezultat_multi>();
    });
}
