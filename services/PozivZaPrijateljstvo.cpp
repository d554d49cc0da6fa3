/*
 * Shows the friend-request notice for a limited time and turns a click on it into opening the
 * request list.
 */
#include "services/PozivZaPrijateljstvo.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"

void PozivZaPrijateljstvo::awake() {
    if (gameObject()->hasButton()) gameObject()->button().onClick([this] { PozivClick(); });
}

void PozivZaPrijateljstvo::onEnable() {
    // Without the cancel, a timer left from an earlier showing could cut this one short.
    cancelInvoke("ZatvoriPoziv");
    invoke("ZatvoriPoziv", kVidljivSekundi, [this] { ZatvoriPoziv(); });
}

void PozivZaPrijateljstvo::onDisable() {
    cancelInvoke("ZatvoriPoziv");
}

void PozivZaPrijateljstvo::ZatvoriPoziv() {
    gameObject()->setActive(false);
}

void PozivZaPrijateljstvo::PozivClick() {
    engine::Object* lista = engine::find("ListaZahtjeva");
    // The notice then stays up until its timer hides it.
    if (!lista) return;  // the scene has no request list
    lista->setActive(true);
    ZatvoriPoziv();
}
