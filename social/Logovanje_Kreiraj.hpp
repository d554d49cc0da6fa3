#pragma once
// The new-account form: a user name and a password typed twice on the general keyboard, the
// reserved-name check, the backend's device check and then the account creation. On success the
// new identity becomes the player's and the avatar panel opens.

#include <functional>
#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/routine.hpp"
#include "services/Tast.hpp"
#include "util/Util.hpp"

namespace engine {
class Object;
}
class Main_menu;

class Logovanje_Kreiraj : public engine::Behaviour, public TastCilj {
public:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void KorisnikClick();
    void Sifra1Click();
    void Sifra2Click();
    void KreirajNalog();
    void ProvjeraBtnKreiraj();
    void UpisiIzTastature(int vrsta, const std::string& tekst) override;

    engine::Object* tastatura = nullptr;
    engine::Object* korisnikTxt = nullptr;
    engine::Object* sifra1Txt = nullptr;
    engine::Object* sifra2Txt = nullptr;
    engine::Object* btnKreiraj = nullptr;
    engine::Object* btnKorisnik = nullptr;
    engine::Object* btnSifra1 = nullptr;
    engine::Object* btnSifra2 = nullptr;
    engine::Object* objKreiraj = nullptr;
    engine::Object* objAvatar = nullptr;
    engine::Object* btnKreirajTxt = nullptr;
    engine::Object* btnIzadjiTxt = nullptr;
    engine::Object* korisnikPodlogaTxt = nullptr;
    engine::Object* sifra1PodlogaTxt = nullptr;
    engine::Object* sifra2PodlogaTxt = nullptr;
    engine::Object* porukaDijalog = nullptr;
    ::Tast* Tast = nullptr;
    Main_menu* MainMenu = nullptr;
    ::Util Util;

    std::string korisnik;
    std::string sifra1;
    std::string sifra2;

    // A request of this form is on its way; the create button waits for its reply.
    bool zahtjevUToku() const { return zahtjevUToku_; }

private:
    // The keyboard runs ProvjeraBtnKreiraj after every key, so the button follows the text at once.
    std::function<void()> provjera();
    engine::Routine ProvjeraUredjaja();
    engine::Routine KreiranjeNaloga();
    void ZahtjevGotov();
    void Izadji();
    void Boje(engine::Object* aktivno);
    bool zahtjevUToku_ = false;
};
