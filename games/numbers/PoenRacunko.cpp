/*
 * Moves the image's alpha by 0.05 per update until it has been above 1 in three updates, then
 * leaves it alone.
 */
#include "games/numbers/PoenRacunko.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/object.hpp"

void PoenRacunko::UzmiSliku() {
    if (uzeta_) return;
    uzeta_ = true;
    slika = gameObject();
    if (slika) c = slika->image().color;
}

void PoenRacunko::start() {
    UzmiSliku();
}

void PoenRacunko::onEnable() {
    ukupno = 0;
}

void PoenRacunko::update() {
    UzmiSliku();
    if (ukupno > 2 || !slika) return;
    brojac += broj;
    if (brojac > 1) {
        ++ukupno;
        broj = -0.05f;
    }
    if (brojac < 0.05f) broj = 0.05f;
    engine::Color boja = c;
    // The third time ends the updates with brojac above 1, so the clamp leaves alpha at 255.
    boja.a = static_cast<std::uint8_t>(std::lround(std::clamp(brojac, 0.0f, 1.0f) * 255.0f));
    slika->image().color = boja;
}
