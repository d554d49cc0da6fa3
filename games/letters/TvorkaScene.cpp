#include "games/letters/TvorkaScene.hpp"

#include "games/letters/Tvorka_multi.hpp"
#include "games/letters/Tvorka_single.hpp"

void RegistrujTvorku() {
    tvorka::Tvorka_single::Registruj();
    Tvorka_multi::Registruj();
}
