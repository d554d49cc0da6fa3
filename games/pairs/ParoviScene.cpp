/*
 * Registers both pairs scenes through one call, single-player first.
 */
#include "games/pairs/ParoviScene.hpp"

#include "games/pairs/Parovi_multi.hpp"
#include "games/pairs/Parovi_single.hpp"

void RegistrujParove() {
    Parovi_single::Registruj();
    Parovi_multi::Registruj();
}
