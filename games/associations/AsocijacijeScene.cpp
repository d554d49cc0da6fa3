/*
 * Calls the static Registruj of each scene class, single first, then multi.
 */
#include "games/associations/AsocijacijeScene.hpp"

#include "games/associations/Asocijacije_multi.hpp"
#include "games/associations/Asocijacije_single.hpp"

void RegistrujAsocijacije() {
    Asocijacije_single::Registruj();
    Asocijacije_multi::Registruj();
}
