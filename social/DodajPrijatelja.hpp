#pragma once
// The hub's friend-search panel: the name field is typed on the general keyboard (kind 5, into
// Main_menu::txtTrazimPrijatelja), the search button works from three characters on, and a
// search that finds players fills and shows the result panel.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/routine.hpp"

namespace engine {
class Object;
}
class Main_menu;
class Tast;

class DodajPrijatelja : public engine::Behaviour {
public:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void KorisnikClick();
    void DodajClick();
    void ProvjeraBtnDodaj();

    engine::Object* tastatura = nullptr;
    engine::Object* korisnikTxt = nullptr;
    engine::Object* btnDodaj = nullptr;
    engine::Object* btnDodajTxt = nullptr;
    engine::Object* porukaDijalog = nullptr;
    ::Tast* Tast = nullptr;
    Main_menu* MainMenu = nullptr;

private:
    engine::Routine PosaljiZahtjev();
};
