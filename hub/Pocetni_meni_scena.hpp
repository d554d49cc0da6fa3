#pragma once
// The set-up of the hub scene "Pocetni_meni" once its layout is loaded: the controller on
// "Main Camera" and the components of the persistent objects placed in the scene. Modules whose
// components live on those objects add their part with DodajPostavku (a later copy of a
// persistent object destroys itself in its own awake).

#include <functional>
#include <string>

namespace engine {
class Object;
}

namespace Pocetni_meni_scena {

void Postavi();
void DodajPostavku(std::function<void()> postavka);
// The object of that name the latest layout made (null when there is none).
engine::Object* najnoviji(const std::string& ime);
// Registers the scene under "Pocetni_meni".
void Registruj();

}  // namespace Pocetni_meni_scena
