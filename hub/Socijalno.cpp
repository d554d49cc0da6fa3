#include "hub/Socijalno.hpp"

#include "hub/Main_menu.hpp"
#include "hub/Pocetni_meni_scena.hpp"
#include "net/GameSceneFrame.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/scene.hpp"
#include "platform/social_sdk/social_sdk.hpp"
#include "services/LobiVeza.hpp"
#include "services/Tast.hpp"
#include "services/Tastatura.hpp"
#include "services/Zvuk.hpp"
#include "social/DodajPrijatelja.hpp"
#include "social/DrustvoUIgri.hpp"
#include "social/ListaPretragePrijatelja.hpp"
#include "social/ListaZahtjeva.hpp"
#include "social/Logovanje.hpp"
#include "social/LogovanjeFB.hpp"
#include "social/Logovanje_Avatar.hpp"
#include "social/Logovanje_Kreiraj.hpp"
#include "social/PorukaDijalog.hpp"
#include "social/Statistika.hpp"
#include "social/Tabela.hpp"

namespace socijalno {

namespace {
// Adds the component if the named object exists and does not carry one yet, so running the setup
// again on the same objects makes no duplicates.
template <class T>
void dodaj(const char* ime) {
    if (engine::Object* o = Pocetni_meni_scena::najnoviji(ime); o && !o->getBehaviour<T>())
        o->addBehaviour<T>();
}
void prikazi(const char* ime) {
    if (engine::Object* o = Pocetni_meni_scena::najnoviji(ime)) o->setActive(true);
}

// The friend search, its results and the incoming requests, from their own layout, which sits
// between the login panels and the keyboard; their two opening buttons go into the friends panel.
void dodajDrustvenePanele() {
    if (!Pocetni_meni_scena::najnoviji("DrustvoPaneli")) {
        const auto tekst = engine::readAsset("scenes/Pocetni_meni_drustvo.json");
        if (!tekst) return;
        if (auto greska = engine::loadLayout(*tekst)) engine::logError("social panels layout: " + *greska);
    }
    if (engine::Object* okvir = Pocetni_meni_scena::najnoviji("Prijatelji_Okvir")) {
        for (const char* ime : {"btnDodajPrijatelja", "btnZahtjevi"}) {
            if (engine::Object* b = Pocetni_meni_scena::najnoviji(ime)) b->setParent(okvir, true);
        }
    }
    dodaj<PorukaDijalog>("PorukaDrustvo");
    dodaj<DodajPrijatelja>("DodajPrijatelja");
    dodaj<ListaPretragePrijatelja>("ListaPretragePrijatelja");
    dodaj<ListaZahtjeva>("ListaZahtjeva");
    auto vezi = [](const char* ime, std::function<void()> f) {
        if (engine::Object* b = Pocetni_meni_scena::najnoviji(ime)) b->button().onClick(std::move(f));
    };
    vezi("btnDodajPrijatelja", [] {
        Zvuk::Play(Zvuk::Tipka);
        prikazi("DodajPrijatelja");
    });
    vezi("btnZahtjevi", [] {
        Zvuk::Play(Zvuk::Tipka);
        prikazi("ListaZahtjeva");
    });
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
    dodajDrustvenePanele();
}

// Must run before the hub or a game scene starts, because those scenes pick up the hooks during
// their own setup.
void Ukljuci() {
    LobiVeza::napraviLogovanjeFB = [] { return std::make_shared<LogovanjeFB>(); };
    // The login object is made by the factory above and held by the menu; while the menu has none,
    // this hook and the next do nothing.
    LobiVeza::UlogujFB = [](Main_menu& m) {
        if (m.logovanjeFB) m.logovanjeFB->UlogujFB(m.porukaDijalog, m.logInButton);
    };
    LobiVeza::UlogujSeFB = [](Main_menu& m) {
        if (m.logovanjeFB) m.startRoutine("UlogujSeFB", m.logovanjeFB->UlogujSeFB(m));
    };
    LobiVeza::odjaviFB = [] { platform::socialSdk().logOut(); };
    // The per-frame poll is registered on each call, whereas init() is skipped once the SDK
    // reports itself initialized.
    LobiVeza::inicijalizujFB = [] {
        engine::addFramePump("social", [] { platform::socialSdk().poll(); });
        if (!platform::socialSdk().isInitialized()) platform::socialSdk().init([] {});
    };
    Pocetni_meni_scena::DodajPostavku(PostaviHub);
    // GameSceneFrame::PokreniOkvir() calls this after binding its own objects, so the opponent
    // options can rely on the frame being in place.
    GameSceneFrame::PostaviDrustvo = [](GameSceneFrame& okvir) { drustvo::PostaviUIgri(okvir); };
    Tabela::Registruj();
    Statistika::Registruj();
}

}  // namespace socijalno
