#include "hub/Socijalno.hpp"

#include "hub/Main_menu.hpp"
#include "hub/Pocetni_meni_scena.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/social_sdk/social_sdk.hpp"
#include "services/LobiVeza.hpp"
#include "services/Tast.hpp"
#include "services/Tastatura.hpp"
#include "social/Logovanje.hpp"
#include "social/LogovanjeFB.hpp"
#include "social/Logovanje_Avatar.hpp"
#include "social/Logovanje_Kreiraj.hpp"
#include "social/PorukaDijalog.hpp"

namespace socijalno {

namespace {
template <class T>
void dodaj(const char* ime) {
    if (engine::Object* o = Pocetni_meni_scena::najnoviji(ime); o && !o->getBehaviour<T>())
        o->addBehaviour<T>();
}
}  // namespace

void PostaviHub() {
    // The keyboards first: the forms look theirs up when they wake.
    dodaj<Tast>("Tast");
    dodaj<Tastatura>("TastaturaGost");
    dodaj<PorukaDijalog>("PorukaDijalog");
    dodaj<PorukaDijalog>("PorukaKreiraj");
    dodaj<Logovanje_Avatar>("LogovanjeAvatar");
    dodaj<Logovanje_Kreiraj>("LogovanjeKreiraj");
    dodaj<Logovanje>("Logovanje");
}

void Ukljuci() {
    LobiVeza::napraviLogovanjeFB = [] { return std::make_shared<LogovanjeFB>(); };
    LobiVeza::UlogujFB = [](Main_menu& m) {
        if (m.logovanjeFB) m.logovanjeFB->UlogujFB(m.porukaDijalog, m.logInButton);
    };
    LobiVeza::UlogujSeFB = [](Main_menu& m) {
        if (m.logovanjeFB) m.startRoutine("UlogujSeFB", m.logovanjeFB->UlogujSeFB(m));
    };
    LobiVeza::odjaviFB = [] { platform::socialSdk().logOut(); };
    LobiVeza::inicijalizujFB = [] {
        engine::addFramePump("social", [] { platform::socialSdk().poll(); });
        if (!platform::socialSdk().isInitialized()) platform::socialSdk().init([] {});
    };
    Pocetni_meni_scena::DodajPostavku(PostaviHub);
}

}  // namespace socijalno
