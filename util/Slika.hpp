#pragma once
// A picture as the game passes it around: a sprite from assets/sprites (the built-in avatars, the
// guest picture) or a picture in memory (downloaded profile pictures). Either may be empty.

#include <string>

#include "platform/engine/widgets.hpp"
#include "platform/base/picture.hpp"

struct Slika {
    std::string sprite;
    platform::PicturePtr slika;

    bool prazna() const { return sprite.empty() && !slika; }
    // Shows it on an image part: the picture in memory wins over the sprite.
    void PrikaziNa(engine::Image& image) const {
        image.sprite = sprite;
        image.picture = slika;
    }
    static Slika IzSlike(const engine::Image& image) { return Slika{image.sprite, image.picture}; }
    friend bool operator==(const Slika&, const Slika&) = default;
};
