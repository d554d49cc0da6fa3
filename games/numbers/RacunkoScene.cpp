/*
 * Forwards to each scene class's own registration, single-player first.
 */
#include "games/numbers/RacunkoScene.hpp"

#include "games/numbers/Racunko_multi.hpp"
#include "games/numbers/Racunko_single.hpp"

void RegistrujRacunko() {
    Racunko_single::Registruj();
    Racunko_multi::Registruj();
}
