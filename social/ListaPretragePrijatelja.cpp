#include "social/ListaPretragePrijatelja.hpp"

#include <algorithm>

#include "net/NoobHub.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Baza.hpp"
#include "services/WebGet.hpp"
#include "services/Zvuk.hpp"
#include "social/DrustveneAdrese.hpp"
#include "social/PorukaDijalog.hpp"
#include "social/RedKorisnika.hpp"
#include "state/Main_menu.hpp"
#include "util/Slika.hpp"
#include "util/Tekst.hpp"

void ListaPretragePrijatelja::awake() {
    engine::Object* o = gameObject();
    Zahtjev = o->findChild("ZahtjevPretragaPrijatelja");
    parent = o->findChild("PretragaParent");
    potvrdaZahtjeva = o->findChild("PotvrdaZahtjeva");
    if (Zahtjev) Zahtjev->setActive(false);
    if (engine::Object* b = o->findChild("PretragaIzadji")) {
        b->button().onClick([this] {
            Zvuk::Play(Zvuk::Tipka);
            btnIzadjiClick();
        });
    }
    if (potvrdaZahtjeva) {
        if (engine::Object* ne = potvrdaZahtjeva->findChild("btnNe")) {
            ne->button().onClick([this] {
                Zvuk::Play(Zvuk::Tipka);
                if (engine::Object* da = potvrdaZahtjeva->findChild("btnDa"))
                    da->button().removeAllListeners();
                potvrdaZahtjeva->setActive(false);
            });
        }
    }
}

void ListaPretragePrijatelja::onEnable() {
    if (!porukaDijalog) porukaDijalog = engine::find("PorukaDrustvo");
    zahtjevLista.clear();
    // The piece after the last "#" is never a record.
    for (std::size_t i = 0; i + 1 < spisakKorisnika.size() && zahtjevLista.size() < kNajviseRedova; ++i) {
        const auto polja = tekst::Podijeli(spisakKorisnika[i], '|');
        // A record without its ID, name and picture names nobody a request could go to.
        if (polja.size() < 3 || polja[0].empty()) continue;
        const std::string ID = polja[0], ime = polja[1];
        engine::Object* red =
            red_korisnika::Red(Zahtjev, parent, zahtjevLista.size(), kKorak, ID, polja[2], ime);
        if (!red) return;
        if (engine::Object* b = red->findChild("btnPosalji")) {
            b->button().onClick([this, ID, red, ime] {
                Zvuk::Play(Zvuk::Tipka);
                PotvrdaZahtjeva(ID, red, ime);
            });
        }
        zahtjevLista.push_back(red);
    }
}

void ListaPretragePrijatelja::onDisable() {
    // Closing destroys the rows even when a request is still out; PosaljiZahtjev then finds its
    // reference empty.
    for (engine::Object* red : zahtjevLista) engine::destroy(red);
    zahtjevLista.clear();
    if (potvrdaZahtjeva) potvrdaZahtjeva->setActive(false);
}

void ListaPretragePrijatelja::btnIzadjiClick() {
    gameObject()->setActive(false);
}

void ListaPretragePrijatelja::PotvrdaZahtjeva(const std::string& ID, engine::Object* red,
                                              const std::string& ime) {
    if (!potvrdaZahtjeva) return;
    potvrdaZahtjeva->setActive(true);
    engine::Object* slikaReda = red->findChild("Slika");
    engine::Object* slika = potvrdaZahtjeva->findChild("Slika");
    if (slikaReda && slika) {
        // The picture is taken from what the row already shows, so the confirmation needs no
        // download of its own.
        if (engine::Object* izvor = slikaReda->firstWithImage(true))
            Slika::IzSlike(izvor->image()).PrikaziNa(slika->image());
    }
    if (engine::Object* t = potvrdaZahtjeva->findChild("Ime")) t->text().set(ime);
    if (engine::Object* da = potvrdaZahtjeva->findChild("btnDa")) {
        // Only the row the confirmation was opened for last can be confirmed.
        da->button().removeAllListeners();
        // The handler keeps a reference that can be tested instead of a raw pointer, because the
        // row may be destroyed before the player answers.
        da->button().onClick([this, ID, r = red->ref()] { PotvrdaZahtjevaClick_DA(ID, r); });
    }
}

void ListaPretragePrijatelja::PotvrdaZahtjevaClick_DA(const std::string& ID,
                                                      engine::Ref<engine::Object> red) {
    Zvuk::Play(Zvuk::Tipka);
    potvrdaZahtjeva->setActive(false);
    if (engine::Object* da = potvrdaZahtjeva->findChild("btnDa")) da->button().removeAllListeners();
    if (!red) return;
    // One request per row at a time.
    if (engine::Object* b = red->findChild("btnPosalji")) b->button().interactable = false;
    startRoutine(PosaljiZahtjev(ID, red));
}

void ListaPretragePrijatelja::UkloniRed(engine::Object* red) {
    // The pointer leaves zahtjevLista before the object is destroyed, so onDisable cannot destroy
    // it a second time. The other rows are not moved.
    zahtjevLista.erase(std::remove(zahtjevLista.begin(), zahtjevLista.end(), red), zahtjevLista.end());
    engine::destroy(red);
}

engine::Routine ListaPretragePrijatelja::PosaljiZahtjev(std::string ID, engine::Ref<engine::Object> red) {
    auto r = WebGet(DrustveneAdrese::Trenutne().Zahtjev(ID));
    co_await engine::untilDone(r);
    const std::string greska = r->greska(), tekst = r->tekst();
    // The panel was closed or the row removed during the wait. The routine ends here without a
    // message, and also without announcing the request on the lobby.
    if (!red) co_return;
    const bool ok = tekst == "OK" && greska.empty();
    // Both replies mean that the request exists on the backend, so the row has no further use;
    // only a new one is announced. With own ID 7 and target 12 the message is "DP|7|12".
    if (ok || (tekst == "IMA" && greska.empty())) {
        UkloniRed(red.get());
        if (ok && Main_menu::server) Main_menu::server->sendData("DP|" + Main_menu::igrac_ID + "|" + ID);
        if (zahtjevLista.empty()) btnIzadjiClick();
        co_return;
    }
    // The row stays, so its button must work again for another try. A reply that is neither a
    // failure nor "LIMIT" ends with this and shows no message.
    if (engine::Object* b = red->findChild("btnPosalji")) b->button().interactable = true;
    if (Baza::Neuspjeh(greska, tekst)) {
        PorukaDijalog::Prikazi(porukaDijalog, "Greška u komunikaciji sa bazom!");
    } else if (tekst == "LIMIT") {
        PorukaDijalog::Prikazi(porukaDijalog, "U toku dana možete poslati max 5 zahteva!");
    }
}
