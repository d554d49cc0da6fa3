#pragma once
// The set-up of the hub scene "Pocetni_meni" once its layout is loaded: the controller on
// "Main Camera" and the components of the persistent objects placed in the scene. Modules whose
// components live on those objects add their part with DodajPostavku (a later copy of a
// persistent object destroys itself in its own awake).

#include <functional>

namespace Pocetni_meni_scena {

void Postavi();
void DodajPostavku(std::function<void()> postavka);
// Registers the scene under "Pocetni_meni".
void Registruj();

}  // namespace Pocetni_meni_scena
