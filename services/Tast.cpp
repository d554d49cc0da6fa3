#include "services/Tast.hpp"

#include <utility>

#include "platform/engine/input.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "util/Znakovi.hpp"

void Tast::awake() {
    tastatura = gameObject();
    LogovanjeObjekat = engine::find(kLogovanjeObjekat);
    veziTipke(gameObject());
}

// Recurses through the whole subtree, so keys may sit inside row containers.
void Tast::veziTipke(engine::Object* o) {
    for (std::size_t i = 0; i < o->childCount(); ++i) {
        engine::Object* c = o->child(i);
        const std::string& ime = c->name();
        if (c->hasButton()) {
            if (ime == "TastBrisanje") {
                c->button().onClick([this] { Brisanje_Click(); });
            } else if (ime == "TastZatvori") {
                c->button().onClick([this] { Zatvori(); });
            } else if (ime.rfind("Tast_", 0) == 0) {
                engine::Object* oznaka = c->firstWithText(true);
                c->button().onClick([this, oznaka] { TipkaSlovoClick(oznaka); });
            }
        }
        veziTipke(c);
    }
}

void Tast::update() {
    if (engine::backKeyHeld()) Zatvori();
}

void Tast::Tastatura(engine::Object* polje, const std::string& pocetnaVrijednost, int vrsta, int maxSlova,
                     bool skriveno, bool velikoSlovo, std::function<void()> poPromjeni) {
    SakrijOglas();
    if (tastatura) tastatura->setActive(true);
    unosTxt = polje;
    tekst = pocetnaVrijednost;
    vrstaUnosa = vrsta;
    maxBrojSlova = maxSlova;
    skrivenaSlova = skriveno;
    velSlovo = velikoSlovo;
    this->poPromjeni = std::move(poPromjeni);
}

void Tast::TipkaSlovoClick(engine::Object* slovo) {
    if (!slovo || !slovo->hasText()) return;
    std::string s = slovo->text().text;
    // With velSlovo on, labels A, N, A give "Ana"; with it off, "ana".
    if (!(velSlovo && tekst.empty())) s = znakovi::Malo(s);
    if (static_cast<int>(znakovi::Duzina(tekst)) < maxBrojSlova) {
        tekst += s;
        Prikazi();
    }
    Upisi();
}

void Tast::Brisanje_Click() {
    tekst = znakovi::BezZadnjeg(tekst);
    Prikazi();
    Upisi();
}

// The ad hidden on opening stays hidden; the friend-search panel shows it again in its own
// onDisable.
void Tast::Zatvori() {
    if (tastatura) tastatura->setActive(false);
}

void Tast::SakrijOglas() {
    Main_menu::SakrijOglas();
}

void Tast::PrikaziOglas() {
    Main_menu::PrikaziOglas();
}

void Tast::Prikazi() {
    if (!unosTxt) return;
    // A password is never drawn in the clear unless the player turned the masking off, which only
    // the login form offers; a new account's passwords are always masked.
    const bool noviNalog = vrstaUnosa == 3 || vrstaUnosa == 4;
    if (skrivenaSlova && (Main_menu::sakrijSifru || noviNalog)) {
        unosTxt->text().set(std::string(znakovi::Duzina(tekst), '*'));
    } else {
        unosTxt->text().set(tekst);
    }
}

void Tast::Upisi() {
    switch (vrstaUnosa) {
        case 0:
            Main_menu::igrac_ime = tekst;
            Main_menu::igrac_ID = tekst;
            break;
        case 1:
            Main_menu::igrac_Sifra = tekst;
            break;
        case 2:
        case 3:
        case 4: {
            engine::Object* forma = LogovanjeObjekat ? LogovanjeObjekat : engine::find(kLogovanjeObjekat);
            if (!forma) break;
            for (std::size_t i = 0; i < forma->behaviourCount(); ++i) {
                if (auto* cilj = dynamic_cast<TastCilj*>(forma->behaviour(i))) {
                    cilj->UpisiIzTastature(vrstaUnosa, tekst);
                    break;
                }
            }
            break;
        }
        case 5:
            Main_menu::txtTrazimPrijatelja = tekst;
            break;
        default:
            break;
    }
    if (poPromjeni) poPromjeni();
}
