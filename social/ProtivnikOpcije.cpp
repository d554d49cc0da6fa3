#include "social/ProtivnikOpcije.hpp"

#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Baza.hpp"
#include "services/WebGet.hpp"
#include "services/Zvuk.hpp"
#include "social/DrustveneAdrese.hpp"
#include "social/FormaPomoc.hpp"
#include "social/PorukaBlokada.hpp"
#include "social/PorukaDijalog.hpp"
#include "state/Main_menu.hpp"
#include "util/Tekst.hpp"

engine::Object* ProtivnikOpcije::KopijaPodCanvas(engine::Object* sablon) {
    if (!sablon) return nullptr;
    engine::Object* kopija = engine::instantiate(sablon, engine::find("Canvas"));
    kopija->setActive(true);
    return kopija;
}

void ProtivnikOpcije::Poruka(engine::Object* sablon, const std::string& tekst) {
    engine::Object* kutija = KopijaPodCanvas(sablon);
    if (!kutija) return;
    // The box's button is wired in PorukaDijalog::awake, so a copy without this behaviour would
    // not close on a press.
    if (!kutija->getBehaviour<PorukaDijalog>()) kutija->addBehaviour<PorukaDijalog>();
    PorukaDijalog::Prikazi(kutija, tekst);
}

void ProtivnikOpcije::awake() {
    protivnikOpcije = gameObject();
    btnZahtjev = protivnikOpcije->findChild("btnZahtjev");
    btnBlokiraj = protivnikOpcije->findChild("btnBlokiraj");
    porukaDijalog = engine::find("PorukaDijalogMec");
    blokirajDijalog = engine::find("BlokirajDijalog");
    if (btnZahtjev) btnZahtjev->button().onClick([this] { PosaljiZahtjevClick(); });
    if (btnBlokiraj) btnBlokiraj->button().onClick([this] { BlokirajClick(); });
    if (engine::Object* z = protivnikOpcije->findChild("btnOpcijeZatvori")) {
        z->button().onClick([this] {
            Zvuk::Play(Zvuk::Tipka);
            protivnikOpcije->setActive(false);
        });
    }
}

void ProtivnikOpcije::onEnable() {
    if (Main_menu::ulogovanKaoGost || Main_menu::suparnikJeGost) {
        protivnikOpcije->setActive(false);
        return;
    }
    const std::string& protivnik = Multiplayer::igrac.Suparnik_ID;
    // Once the request is used the button goes off anyway, so the friend list is searched only
    // before that.
    if (!Main_menu::zahtjevKoriscen) {
        for (const auto& ulaz : Main_menu::prijateljiLista) {
            // An entry starts with the friend's ID: Ana#5 splits into Ana and 5, so against the
            // opponent Ana the request button is disabled.
            if (tekst::Podijeli(ulaz, '#')[0] == protivnik) forma::Interaktivno(btnZahtjev, false);
        }
    }
    if (Main_menu::zahtjevKoriscen) forma::Interaktivno(btnZahtjev, false);
    if (Main_menu::blokiranjeKoristeno) forma::Interaktivno(btnBlokiraj, false);
}

void ProtivnikOpcije::PosaljiZahtjevClick() {
    Zvuk::Play(Zvuk::Tipka);
    Main_menu::zahtjevKoriscen = true;
    forma::Interaktivno(btnZahtjev, false);
    startRoutine("PosaljiZahtjev", PosaljiZahtjev());
}

void ProtivnikOpcije::BlokirajClick() {
    Zvuk::Play(Zvuk::Tipka);
    engine::Object* kopija = KopijaPodCanvas(blokirajDijalog);
    if (kopija) {
        auto* b = kopija->getBehaviour<PorukaBlokada>();
        if (!b) b = kopija->addBehaviour<PorukaBlokada>();
        b->btnBlokiraj = btnBlokiraj;
        b->btnZahtjev = btnZahtjev;
        b->porukaDijalog = porukaDijalog;
    }
    protivnikOpcije->setActive(false);
}

engine::Routine ProtivnikOpcije::PosaljiZahtjev() {
    // Copied because the DP message after the wait must name the same opponent as the request.
    const std::string protivnik = Multiplayer::igrac.Suparnik_ID;
    auto r = WebGet(DrustveneAdrese::Trenutne().ZahtjevIzIgre(protivnik));
    co_await engine::untilDone(r);
    const std::string greska = r->greska(), tekst = r->tekst();
    if (Baza::Neuspjeh(greska, tekst)) {
        forma::Interaktivno(btnZahtjev, false);
    } else if (tekst == "LIMIT") {
        forma::Interaktivno(btnZahtjev, false);
        Poruka(porukaDijalog, "U toku dana možete poslati max 5 zahteva!");
    } else if (tekst == "OK") {
        forma::Interaktivno(btnZahtjev, false);
        // Sent only after OK and only when a server object exists. Player Ana asking Iva gives
        // DP|Ana|Iva.
        if (Main_menu::server) Main_menu::server->sendData("DP|" + Main_menu::igrac_ID + "|" + protivnik);
    }
    protivnikOpcije->setActive(false);
}
