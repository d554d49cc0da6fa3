#include "games/numbers/Racunko_single.hpp"

#include <cmath>

#include "games/numbers/PoenRacunko.hpp"
#include "games/numbers/RacunkoIzraz.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Serija.hpp"
#include "util/Objekti.hpp"
#include "util/ScenaIgre.hpp"
#include "util/SifrovaniBroj.hpp"

namespace {

using objekti::napisi;
using objekti::prikazi;

}  // namespace

Racunko_single::Racunko_single() {
    vrijeme_akt = true;
}

// The tests run from nearest to farthest. With target 500, an answer of 505 is 5 off and takes 10,
// 506 takes 5 and 511 takes nothing.
int Racunko_single::Bodovi(double odgovor, int cilj) {
    if (odgovor == cilj) return 25;
    if (odgovor <= 0) return 0;
    const double d = std::fabs(odgovor - cilj);
    if (d == 1) return 15;
    if (d > 1 && d < 6) return 10;
    if (d > 5 && d < 11) return 5;
    return 0;
}

void Racunko_single::Registruj() {
    RegistrujScenuIgre<Racunko_single>("Racunko_single", [] {
        if (engine::Object* sjaj = engine::find("Broj_Sjaj")) sjaj->addBehaviour<PoenRacunko>();
    });
}

void Racunko_single::start() {
    Zvuk::Reset();
    VeziTablu();
    vrijeme_text = engine::find("Vrijeme");
    rezultat_text = engine::find("Rezultat");
    poeni_text = engine::find("Poeni");
    SledecaIgra = engine::find("SledecaIgra");
    prikazi(SledecaIgra, false);
    poenAnim = engine::find("PoenAnim");
    prikazi(poenAnim, false);
    canvas = engine::find("Canvas");
    // The frame binds its dialogs and starts the lobby repeats when the lobby is ready.
    PokreniOkvir();
    napisi(poeni_text, SifrovaniBroj::Tekst(Serija::poeni));
    biranje_brojeva();
    PopuniBrojeve();
    vrijeme = 71;
}

void Racunko_single::update() {
    // Once vrijeme_akt is false the clock is no longer stepped, so it cannot end the round again.
    if (vrijeme_akt && KorakSata(vrijeme_text)) dugme_izracunaj(true);
    OkvirUpdate();
}

void Racunko_single::dugme_izracunaj(bool a) {
    if (izracunato_) return;
    izracunato_ = true;
    Zvuk::Stop(Zvuk::Svi);
    if (!a) Zvuk::Play(Zvuk::Tipka);
    vrijeme_akt = false;
    OmoguciTablu(false);
    const double v = racunko::Odgovor(rjesenje_izraz);
    napisi(rezultat_text, racunko::Tekst(v));
    const int bodovi = Bodovi(v, broj);
    // This game's points are this round's alone, whatever the field held before.
    SifrovaniBroj::Postavi(Serija::poeni_racunko, bodovi);
    Zvuk::Play(bodovi >= 1 ? Zvuk::Pobjeda : Zvuk::Poraz);
    SifrovaniBroj::Dodaj(Serija::poeni, bodovi);
    napisi(poeni_text, SifrovaniBroj::Tekst(Serija::poeni));
    // The label rises beside the answer.
    const engine::Vec2 gdje = rezultat_text ? rezultat_text->position() : engine::Vec2{};
    if (bodovi > 0) util.AnimacijaPoena(bodovi, poenAnim, canvas, gdje.x + 220, gdje.y, "cr");
    startRoutine("LoadLevel", LoadLevel());
}

engine::Routine Racunko_single::LoadLevel() {
    return OdbrojiDoSledeceIgre(vrijeme_text, SledecaIgra, "Kombinacije_single");
}
