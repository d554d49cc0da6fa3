#include "social/PorukaBlokada.hpp"

#include "net/Multiplayer.hpp"
#include "platform/engine/object.hpp"
#include "services/WebGet.hpp"
#include "services/Zvuk.hpp"
#include "social/DrustveneAdrese.hpp"
#include "social/FormaPomoc.hpp"
#include "social/ProtivnikOpcije.hpp"
#include "state/Main_menu.hpp"

void PorukaBlokada::awake() {
    if (engine::Object* da = gameObject()->findChild("DugmeDa"))
        da->button().onClick([this] { DugmeDaClick(); });
    if (engine::Object* ne = gameObject()->findChild("DugmeNe"))
        ne->button().onClick([this] { DugmeNeClick(); });
}

void PorukaBlokada::DugmeDaClick() {
    Zvuk::Play(Zvuk::Tipka);
    zahtjevPrije_ = Main_menu::zahtjevKoriscen;
    zahtjevDugmePrije_ = btnZahtjev && btnZahtjev->hasButton() && btnZahtjev->button().interactable;
    forma::Interaktivno(btnBlokiraj, false);
    forma::Interaktivno(btnZahtjev, false);
    Main_menu::blokiranjeKoristeno = true;
    Main_menu::zahtjevKoriscen = true;
    // No second "yes" while this one is on its way.
    if (engine::Object* da = gameObject()->findChild("DugmeDa")) forma::Interaktivno(da, false);
    startRoutine("PosaljiZahtjev", PosaljiZahtjev());
}

void PorukaBlokada::DugmeNeClick() {
    Zvuk::Play(Zvuk::Tipka);
    gameObject()->setActive(false);
}

engine::Routine PorukaBlokada::PosaljiZahtjev() {
    const Igrac& ig = Multiplayer::igrac;
    // A copy, so the block is recorded for the opponent the request named even if igrac changes
    // during the wait.
    const std::string protivnik = ig.Suparnik_ID;
    auto r = WebGet(DrustveneAdrese::Trenutne().Blokiraj(protivnik));
    co_await engine::untilDone(r);
    if (r->greska().empty() && r->tekst() == "OK") {
        if (!Main_menu::listaBlokiranih.count(protivnik))
            Main_menu::listaBlokiranih[protivnik] = {std::to_string(ig.Suparnik_Slika_Nova), ig.Suparnik_Ime};
    } else {
        // Not blocked, so the option is not used up either.
        Main_menu::blokiranjeKoristeno = false;
        Main_menu::zahtjevKoriscen = zahtjevPrije_;
        forma::Interaktivno(btnBlokiraj, true);
        forma::Interaktivno(btnZahtjev, zahtjevDugmePrije_);
        ProtivnikOpcije::Poruka(porukaDijalog, "Greška u komunikaciji sa bazom!");
    }
    gameObject()->setActive(false);
}
