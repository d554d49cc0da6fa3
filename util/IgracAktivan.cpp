/*
 * Pulses an image's opacity in equal steps. start must run first, as it fetches the image and sets
 * the counters; update then counts down the frame time and calls Korak at most once per frame.
 */
#include "util/IgracAktivan.hpp"

#include "platform/engine/clock.hpp"
#include "platform/engine/object.hpp"

void IgracAktivanPuls::start() {
    vrijeme = interval_;
    brojac = vrh_;
    boja = korak_;
    broj = 1;
    slika = &gameObject()->image();
    // The pulse works on one unclamped alpha: fold the colour's alpha into the opacity.
    slika->opacity = slika->opacity * (slika->color.a / 255.0f);
    slika->color.a = 255;
}

void IgracAktivanPuls::update() {
    vrijeme -= engine::deltaTime();
    if (vrijeme < 0) {
        vrijeme = interval_;
        Korak();
    }
}

void IgracAktivanPuls::Korak() {
    // The turn takes effect in the same step. With vrh_ at 3 the counter goes 2, 1, 0, 1, 2, 3 and
    // the opacity moves down, down, up, up, up, down, ending where it began.
    brojac -= broj;
    if (brojac <= 0) {
        broj = -1;
        boja = -korak_;
    } else if (brojac >= vrh_) {
        broj = 1;
        boja = korak_;
    }
    slika->opacity -= boja;
}

float IgracAktivanPuls::Alfa() const {
    return slika ? slika->opacity * (slika->color.a / 255.0f) : 0;
}
