#include "social/ListaZahtjeva.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/WebGet.hpp"
#include "services/Zvuk.hpp"
#include "social/DrustveneAdrese.hpp"
#include "social/PorukaDijalog.hpp"
#include "social/RedKorisnika.hpp"
#include "state/Main_menu.hpp"

namespace {
const char* const kGreska = "Greška u komunikaciji sa bazom!";
}

void ListaZahtjeva::awake() {
    engine::Object* o = gameObject();
    Zahtjev = o->findChild("Zahtjev");
    parent = o->findChild("ZahtjeviParent");
    if (Zahtjev) Zahtjev->setActive(false);
    if (engine::Object* b = o->findChild("ZahtjeviIzadji")) b->button().onClick([this] { btnIzadjiClick(); });
}

void ListaZahtjeva::onEnable() {
    if (!pozivZaPrijateljstvo) pozivZaPrijateljstvo = engine::find("PozivZaPrijateljstvo");
    if (!porukaDijalog) porukaDijalog = engine::find("PorukaDrustvo");
    Prikazi();
}

void ListaZahtjeva::onDisable() {
    Unisti();
    Main_menu::PrikaziOglas();
}

void ListaZahtjeva::Prikazi() {
    // An empty map closes the panel both on opening and after the last answer. The flag is needed
    // just for the duration of that call and is reset at once, so that a later close by the button
    // can show the invitation again.
    if (Main_menu::zahtjevi.empty()) {
        // Closed as by its button, but with nothing left to announce.
        zatvaranjeBezPoziva_ = true;
        btnIzadjiClick();
        zatvaranjeBezPoziva_ = false;
        return;
    }
    zahtjevLista.clear();
    idovi_.clear();
    for (const auto& [id, podaci] : Main_menu::zahtjevi) {
        engine::Object* red =
            red_korisnika::Red(Zahtjev, parent, zahtjevLista.size(), kKorak, id, podaci[0], podaci[1]);
        if (!red) return;
        const std::string ID = id;
        if (engine::Object* b = red->findChild("btnPrihvati"))
            b->button().onClick([this, ID] { PrihvatiClick(ID); });
        if (engine::Object* b = red->findChild("btnOdbij"))
            b->button().onClick([this, ID] { OdbijClick(ID); });
        zahtjevLista.push_back(red);
        // Pushed together with the row and cleared together with it, so idovi_[i] is always the
        // sender of zahtjevLista[i]; DugmadReda relies on that.
        idovi_.push_back(ID);
    }
    Main_menu::SakrijOglas();
}

void ListaZahtjeva::Unisti() {
    for (engine::Object* red : zahtjevLista) engine::destroy(red);
    zahtjevLista.clear();
    idovi_.clear();
}

void ListaZahtjeva::Precrtaj() {
    Unisti();
    // Called between the two drawings because Prikazi ends with SakrijOglas whenever it has drawn
    // its rows.
    Main_menu::PrikaziOglas();
    Prikazi();
}

void ListaZahtjeva::btnIzadjiClick() {
    gameObject()->setActive(false);
    // The order of tests does not matter here, but each must hold: not an automatic close,
    // requests still waiting, no guest login, and the invitation object found in the scene.
    if (!zatvaranjeBezPoziva_ && !Main_menu::zahtjevi.empty() && !Main_menu::ulogovanKaoGost &&
        pozivZaPrijateljstvo) {
        pozivZaPrijateljstvo->setActive(true);
    }
}

void ListaZahtjeva::PrihvatiClick(const std::string& ID) {
    Zvuk::Play(Zvuk::Tipka);
    DugmadReda(ID, false);
    startRoutine(Odgovori(ID, true));
}

void ListaZahtjeva::OdbijClick(const std::string& ID) {
    Zvuk::Play(Zvuk::Tipka);
    DugmadReda(ID, false);
    startRoutine(Odgovori(ID, false));
}

// Finds the row by sender ID, not by pointer: a redraw for another answer may have replaced the
// row objects since the click. If the ID is no longer listed, nothing happens.
void ListaZahtjeva::DugmadReda(const std::string& ID, bool ukljuci) {
    for (std::size_t i = 0; i < zahtjevLista.size(); ++i) {
        engine::Object* red = zahtjevLista[i];
        if (red->isDestroyed() || idovi_[i] != ID) continue;
        for (const char* ime : {"btnPrihvati", "btnOdbij"}) {
            if (engine::Object* b = red->findChild(ime)) b->button().interactable = ukljuci;
        }
    }
}

engine::Routine ListaZahtjeva::Odgovori(std::string ID, bool prihvati) {
    const DrustveneAdrese a = DrustveneAdrese::Trenutne();
    auto r = WebGet(prihvati ? a.Prihvati(ID) : a.Odbij(ID));
    co_await engine::untilDone(r);
    // A transport error is turned into an empty text, which matches no accepted reply, so one
    // comparison below covers both kinds of failure.
    const std::string tekst = r->greska().empty() ? r->tekst() : std::string();
    // An accept the backend no longer holds a request for ("NEMA") is gone there too.
    const bool gotovo = tekst == "OK" || (prihvati && tekst == "NEMA");
    if (!gotovo) {
        DugmadReda(ID, true);
        PorukaDijalog::Prikazi(porukaDijalog, kGreska);
        co_return;
    }
    // Erased before Precrtaj, which rebuilds the rows from this map and closes the panel when none
    // is left.
    Main_menu::zahtjevi.erase(ID);
    if (prihvati) Main_menu::vrijemeIzmedjuPrijatelja = -1;
    Precrtaj();
}
