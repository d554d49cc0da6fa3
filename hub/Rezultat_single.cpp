#include "hub/Rezultat_single.hpp"

#include "hub/LobiEkrana.hpp"
#include "hub/Main_menu.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Serija.hpp"
#include "util/SifrovaniBroj.hpp"

namespace {

// A label missing from the scene is skipped, so the other scores still appear.
void upisi(engine::Object* o, const std::string& polje) {
    if (o) o->text().set(SifrovaniBroj::Tekst(polje));
}

}  // namespace

void Rezultat_single::start() {
    ocjenaPrefs.Dodaj();

    tvorka = engine::find("Tvorka_Text");
    racunko = engine::find("Racunko_Text");
    kombinacije = engine::find("Kombinacije_Text");
    pitalo = engine::find("Pitalo_Text");
    parovi = engine::find("Parovi_Text");
    asocijacije = engine::find("Asocijacije_Text");
    ukupno = engine::find("Ukupno_Text");
    dugme = engine::find("Button");
    if (dugme) dugme->button().onClick([this] { Nazad(); });

    upisi(tvorka, Serija::poeni_tvorka);
    upisi(racunko, Serija::poeni_racunko);
    upisi(kombinacije, Serija::poeni_kombinacije);
    upisi(pitalo, Serija::poeni_pitalo);
    upisi(parovi, Serija::poeni_parovi);
    upisi(asocijacije, Serija::poeni_asocijacije);
    upisi(ukupno, Serija::poeni);

    if (LobiEkrana::LobiSpreman()) LobiEkrana::PokreniOdrzavanje(*this);

    const int ukupnoPoena = SifrovaniBroj::Procitaj(Serija::poeni);
    poeni = ukupnoPoena > 0 && Serija::SaljiRezultat ? std::to_string(ukupnoPoena) : "0";

    if (Main_menu::ulogovan && !Main_menu::ulogovanKaoGost && Main_menu::singleStartPoslao) {
        startRoutine("PosaljiDataSingleKraj", baza.PosaljiDataSingleKraj(poeni, Serija::SaljiRezultat));
    }
}

void Rezultat_single::Nazad() {
    Zvuk::Play(Zvuk::Tipka);
    engine::loadScene("Pocetni_meni");
}

void Rezultat_single::onPause(bool paused) {
    LobiEkrana::Pauza(*this, paused, true);
}
