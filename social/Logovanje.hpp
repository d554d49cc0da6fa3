#pragma once
// The login form of an own account: the user name and password are typed on the general
// keyboard, which writes them straight into the identity statics of Main_menu; the login button
// marks the login as an own account and hands over to the hub's login step.

#include <functional>

#include "platform/engine/behaviour.hpp"

namespace engine {
class Object;
}
class Main_menu;
class Tast;

class Logovanje : public engine::Behaviour {
public:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void KorisnikClick();
    void SifraClick();
    void SakrijSifruClick();
    void AutomatskoLogovanjeClick();
    void UlogujSe();
    void KreirajNovi();
    void ProvjeraBtnUloguj();

    engine::Object* osnovniEkran = nullptr;
    engine::Object* tastatura = nullptr;
    engine::Object* korisnikTxt = nullptr;
    engine::Object* sifraTxt = nullptr;
    engine::Object* btnUloguj = nullptr;
    engine::Object* btnKorisnik = nullptr;
    engine::Object* btnSifra = nullptr;
    engine::Object* btnUlogujTxt = nullptr;
    engine::Object* btnKreirajTxt = nullptr;
    engine::Object* btnIzadjiTxt = nullptr;
    engine::Object* korisnikPodlogaTxt = nullptr;
    engine::Object* sifraPodlogaTxt = nullptr;
    engine::Object* autoLogButt = nullptr;
    engine::Object* prikSifruButt = nullptr;
    ::Tast* Tast = nullptr;
    Main_menu* MainMenu = nullptr;

private:
    // The keyboard runs ProvjeraBtnUloguj after every key, so the button follows the text at once.
    std::function<void()> provjera();
    void Izadji();
};
