#pragma once
// One row of a player list panel (search results, incoming requests, blocked players): a copy of
// the panel's row template with the player's picture on its child "Slika" and the name in its
// first text. Values from the backend are checked before they select anything: an avatar number
// outside the set shows the empty-player picture.

#include <optional>
#include <string>

namespace engine {
class Object;
}

namespace red_korisnika {

// A copy of the template under the container, shown, the n-th row (from 0) stacked downwards
// from the template's place by `korak` canvas pixels.
engine::Object* Napravi(engine::Object* sablon, engine::Object* roditelj, std::size_t n, float korak);
// The picture of a player on an image object: an ID longer than 13 characters asks the picture
// service (a picture arriving after the row is gone is dropped); otherwise the avatar of the
// number `slika`.
void PostaviSliku(engine::Object* slikaObj, const std::string& id, const std::string& slika);
// The first text of the row (depth first) shows the name.
void PostaviIme(engine::Object* red, const std::string& ime);
// The whole row: a copy with the player's picture on its "Slika" and the name (null without a
// template or container).
engine::Object* Red(engine::Object* sablon, engine::Object* roditelj, std::size_t n, float korak,
                    const std::string& id, const std::string& slika, const std::string& ime);
// The avatar number in a text when it is a decimal number inside the avatar set.
std::optional<int> BrojAvatara(const std::string& slika);

}  // namespace red_korisnika
