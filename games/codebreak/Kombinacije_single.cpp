#include "games/codebreak/Kombinacije_single.hpp"

#include <cmath>

#include "platform/engine/clock.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Serija.hpp"
#include "util/Objekti.hpp"
#include "util/ScenaIgre.hpp"
#include "util/SifrovaniBroj.hpp"

using objekti::cijeli;
using objekti::napisi;
using objekti::prikazi;

Kombinacije_single::Kombinacije_single() : KombinacijeTabla(kombinacije::kRedova) {
    vrijeme_akt = true;
}

void Kombinacije_single::Registruj() {
    RegistrujScenuIgre<Kombinacije_single>("Kombinacije_single");
}

void Kombinacije_single::inicijalizacija() {
    VeziTablu();
    if (provjeri) provjeri->button().onClick([this] { dugme_provjeri_click(); });
    vrijeme_text = engine::find("Vrijeme");
    poeni_text = engine::find("Poeni");
    SledecaIgra = engine::find("SledecaIgra");
    prikazi(SledecaIgra, false);
    poenAnim = engine::find("PoenAnim");
    prikazi(poenAnim, false);
    canvas = engine::find("Canvas");
    // The frame binds and hides its dialogs and starts the lobby repeats when the lobby is ready.
    PokreniOkvir();
    napisi(poeni_text, SifrovaniBroj::Tekst(Serija::poeni));
}

void Kombinacije_single::start() {
    Zvuk::Reset();
    inicijalizacija();
    biranje_kombinacije();
    sakrivanje_dugmica();
    for (auto* slika : rjesenje) prikazi(slika, false);
    vrijeme = kVrijeme;
}

void Kombinacije_single::update() {
    if (vrijeme_akt) {
        if (KorakSata(vrijeme_text)) {
            // The row in play is not submitted: a time-out is worth nothing.
            SifrovaniBroj::Nula(poeni_igra);
            kraj();
        }
    }
    OkvirUpdate();
}

void Kombinacije_single::dugme_provjeri_click() {
    if (zavrseno_ || !RedPun()) return;
    Zvuk::Play(Zvuk::Tipka);
    provjera_rezultata();
    ispisivanje_pogodjenih();
    if (provjeri) provjeri->button().interactable = false;
    if (pogodjeno || KojiRed >= kombinacije::kRedova) {
        kraj();
    } else {
        novi_red();
    }
}

void Kombinacije_single::Pogodio() {
    util.AnimacijaPoena(SifrovaniBroj::Procitaj(poeni_igra), poenAnim, canvas, 98, -174, "cr");
}

void Kombinacije_single::kraj() {
    if (zavrseno_) return;
    zavrseno_ = true;
    Zvuk::Stop(Zvuk::Svi);
    Zvuk::Play(pogodjeno ? Zvuk::Pobjeda : Zvuk::Poraz);
    vrijeme_akt = false;
    ZakljucajTablu();
    const int bodovi = SifrovaniBroj::Procitaj(poeni_igra);
    SifrovaniBroj::Dodaj(Serija::poeni, bodovi);
    SifrovaniBroj::Postavi(Serija::poeni_kombinacije, bodovi);
    napisi(poeni_text, SifrovaniBroj::Tekst(Serija::poeni));
    Otkrij();
    startRoutine("LoadLevel", LoadLevel());
}

engine::Routine Kombinacije_single::LoadLevel() {
    prikazi(SledecaIgra, true);
    vrijeme = 4;
    if (vrijeme_text) vrijeme_text->text().color = engine::kGreen;
    while (vrijeme > 0) {
        co_await engine::nextFrame();
        vrijeme -= engine::deltaTime();
        napisi(vrijeme_text, cijeli(vrijeme));
    }
    prikazi(SledecaIgra, false);
    engine::loadScene("Pitalo_single");
}
