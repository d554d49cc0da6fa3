#pragma once
// What several scenes of the match do alike: avatars and network pictures, the lobby connection
// closed on the way to the background and made again on return.

#include <functional>
#include <string>

#include "util/Slika.hpp"

namespace engine {
class Behaviour;
class Object;
}  // namespace engine

namespace pomocnici {

// The built-in avatar of a number (empty outside the set).
Slika Avatar(int broj);
// An ID longer than 13 characters is a social-network ID whose picture is fetched.
bool DugiID(const std::string& id);
// Asks the picture service for the picture of an ID; the callback runs when it is ready.
void SlikaSaMreze(const std::string& id, std::function<void(const Slika&)> gotovo);

// Closes the lobby connection and forgets it.
void ZatvoriLobi();
// Makes the lobby connection again for an account or guest login that lost it; true when
// connected and subscribed.
bool PonovoSpojiLobi();

}  // namespace pomocnici
