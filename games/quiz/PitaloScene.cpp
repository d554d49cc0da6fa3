/*
 * Registers the single-player quiz controller first, then the match one.
 */
#include "games/quiz/PitaloScene.hpp"

#include "games/quiz/Pitalo_multi.hpp"
#include "games/quiz/Pitalo_single.hpp"

void RegistrujPitalo() {
    Pitalo_single::Registruj();
    Pitalo_multi::Registruj();
}
