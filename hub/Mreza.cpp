/*
 * Fills the function hooks of the lobby services with calls to the relay client, the send queue
 * and the hub controller, so those services need not know the concrete types. It also adds a
 * set-up step that runs at each hub visit, completing the friends panel and binding buttons, and
 * registers the match scene. The hooks must be filled before the lobby uses them. Button handlers
 * look the controller up at click time, because the set-up step runs before the controller is
 * added to the camera.
 */
#include "hub/Mreza.hpp"

#include "hub/LobiEkrana.hpp"
#include "hub/Main_menu.hpp"
#include "hub/Pocetni_meni_scena.hpp"
#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "net/Pomocnici.hpp"
#include "net/Slanje.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/scene.hpp"
#include "services/LobiVeza.hpp"

namespace mreza {

namespace {

// Searches from the back because a camera kept from an earlier visit comes first in tree order;
// cameras without the controller are passed over.
hub::Main_menu* hub() {
    const auto kamere = engine::findAll("Main Camera");
    for (auto it = kamere.rbegin(); it != kamere.rend(); ++it) {
        if (auto* m = (*it)->getBehaviour<hub::Main_menu>()) return m;
    }
    return nullptr;
}

// Stores only the method pointer, not a controller, so a click after a scene change reaches the
// current hub or does nothing.
void vezi(const char* ime, void (hub::Main_menu::*metoda)()) {
    if (engine::Object* o = engine::find(ime)) {
        o->button().onClick([metoda] {
            if (hub::Main_menu* m = hub()) (m->*metoda)();
        });
    }
}

// The friends panel's rows, no-friends text and delete dialog, placed into the hub's friends
// panel when the hub layout does not hold them itself.
void dodajPrijateljePanelu() {
    // An existing "friendParent" means the rows are already in place, so the layout is not loaded
    // twice.
    if (engine::find("friendParent")) return;
    engine::Object* okvir = engine::find("Prijatelji_Okvir");
    engine::Object* panel = engine::find("Prijatelji");
    if (!okvir || !panel) return;
    const auto tekst = engine::readAsset("scenes/Pocetni_meni_prijatelji.json");
    if (!tekst) return;
    // A layout error is logged and the work goes on: each object below is looked up separately,
    // and those that were created still get moved.
    if (auto greska = engine::loadLayout(*tekst)) engine::logError("friends panel layout: " + *greska);
    for (const char* ime : {"friendParent", "nemasPrijatelja"}) {
        if (engine::Object* o = engine::find(ime)) o->setParent(okvir, true);
    }
    // The dialog goes under the whole panel, while the rows and the empty-list text go inside its
    // frame.
    if (engine::Object* d = engine::find("BrisanjeDijalog")) d->setParent(panel, true);
    if (engine::Object* ne = engine::find("brisanjeBtnNe")) {
        ne->button().onClick([] {
            if (engine::Object* d = engine::find("BrisanjeDijalog")) d->setActive(false);
        });
    }
}

void postaviHub() {
    dodajPrijateljePanelu();
    const auto slanja = engine::findAll("Slanje");
    // The newest "Slanje" object gets the queue component only if it has none, so a repeated
    // set-up does not add a second one.
    if (!slanja.empty() && !slanja.back()->getBehaviour<Slanje>()) slanja.back()->addBehaviour<Slanje>();
    vezi("PrihvatiPozivBtn", &hub::Main_menu::PrihvatiPozivClick);
    vezi("OdbijPozivBtn", &hub::Main_menu::OdbijPozivClick);
    vezi("btnPrijatelji", &hub::Main_menu::ZatvoriPrijateljeClick);
}

}  // namespace

// A layout without a camera still gets a match controller, because the object is created when
// missing.
void RegistrujScenu() {
    engine::registerScene("Multiplayer", [] {
        engine::Object* kamera = engine::find("Main Camera");
        if (!kamera) kamera = engine::createObject("Main Camera");
        kamera->addBehaviour<Multiplayer>();
    });
}

void Ukljuci() {
    LobiVeza::napravi = [] { return std::make_shared<NoobHub>(); };
    LobiVeza::setupSocket = [](NoobHub& h) { return h.setupSocket(); };
    LobiVeza::subscribe = [](NoobHub& h, const std::string& kanal) { h.subscribe(kanal); };
    LobiVeza::closeSocket = [](NoobHub& h) { h.closeSocket(); };
    // Only the hub's controller calls these, with itself.
    LobiVeza::ReceiveData = [](Main_menu& m) { static_cast<hub::Main_menu&>(m).ReceiveData(); };
    LobiVeza::ZahtjevZaBrojIgraca = [](Main_menu& m) {
        static_cast<hub::Main_menu&>(m).ZahtjevZaBrojIgraca();
    };
    LobiVeza::PrijateljBtnClick = [](Main_menu& m) { static_cast<hub::Main_menu&>(m).OtvoriPrijatelje(); };
    LobiVeza::unistiPrijatelje = [](Main_menu& m) { static_cast<hub::Main_menu&>(m).UnistiPrijatelje(); };
    LobiVeza::zatvoriMatchVezu = [] {
        // Only a ready socket is closed, but the shared pointer is dropped either way, so the next
        // match cannot pick up the old connection.
        if (Multiplayer::server2 && Multiplayer::server2->socket_ready) Multiplayer::server2->closeSocket();
        Multiplayer::server2 = nullptr;
    };
    LobiVeza::isprazniPoslatePoruke = [] { Slanje::poslatePoruke.clear(); };
    LobiEkrana::socketReady = [](const NoobHub& h) { return h.socket_ready; };
    LobiEkrana::sendData = [](NoobHub& h, const std::string& t) { h.sendData(t); };
    // Each call appends another step, so running Ukljuci twice would bind the hub's buttons twice
    // at every visit.
    Pocetni_meni_scena::DodajPostavku(postaviHub);
    RegistrujScenu();
}

}  // namespace mreza
