#include "games/pairs/Parovi_single.hpp"

#include "games/pairs/ParoviBanka.hpp"
#include "games/pairs/PrikazParova.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "state/Serija.hpp"
#include "util/AnimacijaPoena.hpp"
#include "util/Objekti.hpp"
#include "util/ScenaIgre.hpp"
#include "util/SifrovaniBroj.hpp"

namespace {

using parovi::napisi;
using parovi::prikazi;

using objekti::cijeli;

}  // namespace

Parovi_single::Parovi_single() {
    // start gives the clock its seconds but does not switch it on, so it has to be on from
    // construction.
    vrijeme_akt = true;
}

void Parovi_single::Registruj() {
    RegistrujScenuIgre<Parovi_single>("Parovi_single");
}

void Parovi_single::start() {
    Zvuk::Reset();
    PokreniOkvir();
    VeziTablu();
    vrijeme_txt = engine::find("Vrijeme");
    poeni_txt = engine::find("Poeni");
    Iskljuci = engine::find("Iskljuci");
    SledecaIgra = engine::find("SledecaIgra");
    poenAnim = engine::find("PoenAnim");
    canvas = engine::find("Canvas");
    for (engine::Object* o : {Iskljuci, SledecaIgra, poenAnim}) prikazi(o, false);
    napisi(poeni_txt, SifrovaniBroj::Tekst(Serija::poeni));
    UcitajBankuJednom();
    if (!biranje_para(kMaxBiranih, engine::randomRange(1, 3), true))
        engine::logError("pairs: no playable set in the bank; the rows stay empty");
    prikazivanje_parova();
    OznaciRed(1);
    vrijeme = kVrijemeReda;
    napisi(vrijeme_txt, cijeli(vrijeme));
}

void Parovi_single::update() {
    if (vrijeme_akt && KorakSata(vrijeme_txt)) dugme_click(0);
    OkvirUpdate();
}

void Parovi_single::dugme_click(int a) {
    if (sudim_ || a < 0 || a > parovi::kRedova || red_pitanja > parovi::kRedova) return;
    if (a > 0 && odg_red2[a] && !odg_red2[a]->button().interactable) return;
    sudim_ = true;
    if (a != 0) Zvuk::Play(Zvuk::Tipka);
    vrijeme_akt = false;
    vrijeme = kVrijemeReda;
    prikazi(Iskljuci, true);
    startRoutine("DugmeClick2", DugmeClick2(a));
}

engine::Routine Parovi_single::DugmeClick2(int a) {
    const int r = red_pitanja;
    const bool pogodak = Pogodak(r, a);
    if (pogodak) {
        Zvuk::Play(Zvuk::Pobjeda);
        OznaciPar(r, a, Serija::MojaPlava);
        SifrovaniBroj::Dodaj(Serija::poeni, 2);
        SifrovaniBroj::Dodaj(Serija::poeni_parovi, 2);
        napisi(poeni_txt, SifrovaniBroj::Tekst(Serija::poeni));
        util.AnimacijaPoena(2, poenAnim, canvas, 184, 157 - 63.0f * static_cast<float>(a), "cr");
    } else {
        Zvuk::Play(Zvuk::Poraz);
        if (a != 0) {
            OznaciPogresan(a);
            co_await engine::seconds(1);
            OcistiDesno(a);
        }
        OcistiLijevo(r);
    }
    Zvuk::Reset();
    red_pitanja = r + 1;
    if (red_pitanja <= parovi::kRedova) {
        OznaciRed(red_pitanja);
        napisi(vrijeme_txt, cijeli(kVrijemeReda));
        vrijeme_akt = true;
        sudim_ = false;
    } else {
        IskljuciDesno();
        if (pogodak) co_await engine::seconds(1);
        startRoutine("LoadLevel", LoadLevel());
    }
    prikazi(Iskljuci, false);
    co_await engine::nextFrame();
}

engine::Routine Parovi_single::LoadLevel() {
    PopuniPoRedu();
    Otkrij(Serija::SlovaBoja);
    prikazi(SledecaIgra, true);
    if (vrijeme_txt) vrijeme_txt->text().color = engine::kGreen;
    for (int s = 3; s >= 0; --s) {
        napisi(vrijeme_txt, std::to_string(s));
        co_await engine::seconds(1);
    }
    prikazi(SledecaIgra, false);
    engine::loadScene("Asocijacije_single");
}
