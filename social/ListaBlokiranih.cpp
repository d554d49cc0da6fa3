#include "social/ListaBlokiranih.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/WebGet.hpp"
#include "services/Zvuk.hpp"
#include "social/DrustveneAdrese.hpp"
#include "social/PorukaDijalog.hpp"
#include "social/RedKorisnika.hpp"
#include "state/Main_menu.hpp"

void ListaBlokiranih::awake() {
    engine::Object* o = gameObject();
    Blokirani = o->findChild("Blokirani");
    parent = o->findChild("BlokiraniParent");
    if (Blokirani) Blokirani->setActive(false);
    if (engine::Object* b = o->findChild("BlokiraniIzadji")) {
        b->button().onClick([this] {
            Zvuk::Play(Zvuk::Tipka);
            btnIzadjiClick();
        });
    }
}

void ListaBlokiranih::onEnable() {
    if (!porukaDijalog) porukaDijalog = engine::find("PorukaDijalog");
    Prikazi();
}

void ListaBlokiranih::onDisable() {
    Unisti();
}

void ListaBlokiranih::Prikazi() {
    if (Main_menu::listaBlokiranih.empty()) {
        btnIzadjiClick();
        return;
    }
    zahtjevLista.clear();
    for (const auto& [id, podaci] : Main_menu::listaBlokiranih) {
        engine::Object* red =
            red_korisnika::Red(Blokirani, parent, zahtjevLista.size(), kKorak, id, podaci[0], podaci[1]);
        if (!red) return;
        const std::string ID = id;
        if (engine::Object* b = red->findChild("btnDelete")) {
            b->button().onClick([this, ID, b] {
                Zvuk::Play(Zvuk::Tipka);
                b->button().interactable = false;
                BrisiBlokiranogClick(ID);
            });
        }
        zahtjevLista.push_back(red);
    }
}

void ListaBlokiranih::Unisti() {
    for (engine::Object* red : zahtjevLista) engine::destroy(red);
    zahtjevLista.clear();
}

void ListaBlokiranih::btnIzadjiClick() {
    gameObject()->setActive(false);
}

void ListaBlokiranih::BrisiBlokiranogClick(const std::string& ID) {
    startRoutine(IzbrisiBlokiranog(ID));
}

// The ID is taken by value because the routine is suspended during the request, and a reference
// could outlive the string it points to.
engine::Routine ListaBlokiranih::IzbrisiBlokiranog(std::string ID) {
    auto r = WebGet(DrustveneAdrese::Trenutne().Odblokiraj(ID));
    co_await engine::untilDone(r);
    if (!r->greska().empty() || r->tekst() != "OK") {
        // Still blocked on the backend, so the row stays (its button works again).
        Unisti();
        Prikazi();
        PorukaDijalog::Prikazi(porukaDijalog, "Greška u komunikaciji sa bazom!");
        co_return;
    }
    // The entry has to leave the map before the redraw, or Prikazi would draw the same row again.
    Main_menu::listaBlokiranih.erase(ID);
    Unisti();
    Prikazi();
}
