/*
 * Ties one named close timer to the notice's visibility: enabling starts it unless one is pending,
 * disabling cancels it, and its firing hides the notice.
 */
#include "social/PozivZaPrijateljstvo.hpp"

#include "platform/engine/object.hpp"

void PozivZaPrijateljstvo::awake() {
    pozivPoruka = gameObject()->firstWithText(true);
    pozivBtn = gameObject()->firstWithButton(true);
}

void PozivZaPrijateljstvo::onEnable() {
    if (!isInvoking("ZatvoriPoziv")) invoke("ZatvoriPoziv", kSekundi, [this] { ZatvoriPoziv(); });
}

void PozivZaPrijateljstvo::onDisable() {
    cancelInvoke("ZatvoriPoziv");
}

void PozivZaPrijateljstvo::ZatvoriPoziv() {
    gameObject()->setActive(false);
}
