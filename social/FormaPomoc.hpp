#pragma once
// Small steps the login and new-account forms share.

#include <string>

namespace engine {
class Object;
}
class Main_menu;

namespace forma {

// The hub controller on "Main Camera" (null outside the hub).
Main_menu* Hub();
void Interaktivno(engine::Object* o, bool da);
void Prikazi(engine::Object* o, bool da);
// The text an object shows (empty without one).
std::string Tekst(const engine::Object* o);
// The button image colour of a field button.
void BojaDugmeta(engine::Object* dugme, bool aktivno);
// After a form is left without a login, the hub's login entry works again.
void VratiPrijavu();

}  // namespace forma
