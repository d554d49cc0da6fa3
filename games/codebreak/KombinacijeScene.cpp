/*
 * Hands registration to each controller's own Registruj, the single-player scene first.
 */
#include "games/codebreak/KombinacijeScene.hpp"

#include "games/codebreak/Kombinacije_multi.hpp"
#include "games/codebreak/Kombinacije_single.hpp"

void RegistrujKombinacije() {
    Kombinacije_single::Registruj();
    Kombinacije_multi::Registruj();
}
