#include "social/DodajPrijatelja.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Baza.hpp"
#include "services/Tast.hpp"
#include "services/WebGet.hpp"
#include "services/Zvuk.hpp"
#include "social/Boje.hpp"
#include "social/DrustveneAdrese.hpp"
#include "social/FormaPomoc.hpp"
#include "social/ListaPretragePrijatelja.hpp"
#include "social/PorukaDijalog.hpp"
#include "state/Main_menu.hpp"
#include "util/Tekst.hpp"
#include "util/Znakovi.hpp"

void DodajPrijatelja::awake() {
    engine::Object* o = gameObject();
    tastatura = engine::find("Tast");
    korisnikTxt = o->findChild("DodajKorisnikTxt");
    btnDodaj = o->findChild("btnDodaj");
    btnDodajTxt = o->findChild("btnDodajTxt");
    if (engine::Object* polje = o->findChild("DodajKorisnik"))
        polje->button().onClick([this] { KorisnikClick(); });
    if (btnDodaj) btnDodaj->button().onClick([this] { DodajClick(); });
    if (engine::Object* b = o->findChild("DodajIzadji")) {
        b->button().onClick([this] {
            Zvuk::Play(Zvuk::Tipka);
            gameObject()->setActive(false);
        });
    }
}

void DodajPrijatelja::onEnable() {
    MainMenu = forma::Hub();
    // The member Tast hides the class of the same name, hence the leading colons.
    Tast = tastatura ? tastatura->getBehaviour<::Tast>() : nullptr;
    if (!porukaDijalog) porukaDijalog = engine::find("PorukaDrustvo");
    forma::Interaktivno(btnDodaj, false);
    // A timer checks the length because the keyboard does not report its edits to this panel. The
    // button starts disabled and can come on after 0.2 s at the earliest, then follows the text
    // every 0.5 s.
    invokeRepeating("ProvjeraBtnDodaj", 0.2, 0.5, [this] { ProvjeraBtnDodaj(); });
    Main_menu::SakrijOglas();
}

void DodajPrijatelja::onDisable() {
    cancelInvoke("ProvjeraBtnDodaj");
    forma::Prikazi(tastatura, false);
    Main_menu::PrikaziOglas();
}

void DodajPrijatelja::KorisnikClick() {
    if (Tast)
        Tast->Tastatura(korisnikTxt, forma::Tekst(korisnikTxt), 5, 12, false, true, [self = ref(), this] {
            if (self && isInvoking("ProvjeraBtnDodaj")) ProvjeraBtnDodaj();
        });
}

void DodajPrijatelja::ProvjeraBtnDodaj() {
    const bool moze = znakovi::Duzina(forma::Tekst(korisnikTxt)) >= 3;
    forma::Interaktivno(btnDodaj, moze);
    if (btnDodajTxt) btnDodajTxt->text().color = moze ? engine::kYellow : boje_forme::kSiva;
}

void DodajPrijatelja::DodajClick() {
    Zvuk::Play(Zvuk::Tipka);
    startRoutine("PosaljiZahtjev", PosaljiZahtjev());
}

engine::Routine DodajPrijatelja::PosaljiZahtjev() {
    auto r = WebGet(DrustveneAdrese::Trenutne().Pretraga(Main_menu::txtTrazimPrijatelja));
    co_await engine::untilDone(r);
    const std::string greska = r->greska(), tekst = r->tekst();
    // Failure is tested first, so an error is not taken for an empty result. "NEMA" and an empty
    // reply are answers with their own messages, and must be caught before the rest is split into
    // rows.
    if (Baza::Neuspjeh(greska, tekst)) {
        PorukaDijalog::Prikazi(porukaDijalog, "Greška u komunikaciji sa bazom!");
    } else if (tekst == "NEMA") {
        PorukaDijalog::Prikazi(porukaDijalog, "Nema korisnika sa tim imenom!");
    } else if (tekst.empty()) {
        PorukaDijalog::Prikazi(porukaDijalog,
                               "Nema korisnika sa tim imenom kojima već niste poslali zahtev "
                               "ili koji već nisu u Vašim prijateljima!");
    } else if (engine::Object* panel = engine::find("ListaPretragePrijatelja")) {
        if (auto* lista = panel->getBehaviour<ListaPretragePrijatelja>()) {
            // Set before the panel is toggled, as the rows are built when it is shown.
            lista->spisakKorisnika = tekst::Podijeli(tekst, '#');
            // Shown anew, so the rows are built from this reply.
            panel->setActive(false);
            panel->setActive(true);
        }
    }
}
