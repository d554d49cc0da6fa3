#include "games/associations/Asocijacije_single.hpp"

#include "games/associations/Prikaz.hpp"
#include "platform/ads/ads.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Serija.hpp"
#include "util/ScenaIgre.hpp"
#include "util/SifrovaniBroj.hpp"

using namespace asocijacije;

Asocijacije_single::Asocijacije_single() {
    vrijeme_akt = true;
    IzlazMoguc = true;
}

void Asocijacije_single::Registruj() {
    RegistrujScenuIgre<Asocijacije_single>("Asocijacije_single");
}

void Asocijacije_single::start() {
    // Requested at the start so the ad has the whole game to load before LoadLevel asks for it.
    platform::ads().loadInterstitial(asocijacije::JedinicaOglasa());
    Zvuk::Reset();
    inicijalizacija();
    asocijacije::UcitajJednom();
    // The frame binds its dialogs and starts the lobby repeats when the lobby is ready.
    PokreniOkvir();
    // Needs the fields from inicijalizacija and the bank from UcitajJednom, so it comes after
    // both.
    biranje_asocijacije();
    IzlazMoguc = true;
    vrijeme = 121;
}

void Asocijacije_single::inicijalizacija() {
    VeziTablu();
    vrijeme_txt = engine::find("Vrijeme");
    poeni_txt = engine::find("Poeni");
    SledecaIgra = engine::find("SledecaIgra");
    ZavrsiBtn = engine::find("Zavrsi_btn");
    ZavrsiIgru = engine::find("ZavrsiIgru");
    ZavrsiBtnDA = engine::find("ZavrsiBtnDA");
    ZavrsiBtnNE = engine::find("ZavrsiBtnNE");
    if (ZavrsiBtn) ZavrsiBtn->button().onClick([this] { ZavrsiIgruFunct(); });
    if (ZavrsiBtnDA) ZavrsiBtnDA->button().onClick([this] { ZavrsiIgruDA(); });
    if (ZavrsiBtnNE) ZavrsiBtnNE->button().onClick([this] { ZavrsiIgruNE(); });
    prikazi(SledecaIgra, false);
    omoguci(ZavrsiBtn, false);
    prikazi(ZavrsiIgru, false);
    VeziTastaturu("Pozadina");
    napisi(poeni_txt, SifrovaniBroj::Tekst(Serija::poeni));
    poenAnim = engine::find("PoenAnim");
    prikazi(poenAnim, false);
    canvas = engine::find("PoenPlatno");
}

void Asocijacije_single::update() {
    if (vrijeme_akt) {
        const bool isteklo = KorakSata(nullptr);
        napisi(vrijeme_txt, cijeli(vrijeme));  // this clock stops at 0
        if (isteklo) kraj();
    }
    // LoadLevel clears IzlazMoguc, so the frame's own update no longer runs while the result
    // screen is on its way.
    if (IzlazMoguc) OkvirUpdate();
}

void Asocijacije_single::dugme_click(int k) {
    if (zavrseno_ || !asocijacije::JeTrag(k)) return;
    Zvuk::Play(Zvuk::Tipka);
    omoguci(ZavrsiBtn, true);
    if (polje(k).Otvoreno()) return;
    OtvoriPolje(k);
    PostaviMoguce();
    aktiviraj_rezultate();
}

void Asocijacije_single::ZavrsiIgruFunct() {
    if (zavrseno_) return;
    Zvuk::Play(Zvuk::Tipka);
    prikazi(ZavrsiIgru, true);
}

void Asocijacije_single::ZavrsiIgruDA() {
    Zvuk::Play(Zvuk::Tipka);
    prikazi(ZavrsiIgru, false);
    omoguci(ZavrsiBtn, false);
    kraj();
}

void Asocijacije_single::ZavrsiIgruNE() {
    Zvuk::Play(Zvuk::Tipka);
    prikazi(ZavrsiIgru, false);
}

void Asocijacije_single::Tacno() {
    Zvuk::Play(Zvuk::Pobjeda);
}

void Asocijacije_single::Netacno() {
    Zvuk::Play(Zvuk::Poraz);
}

engine::Color Asocijacije_single::BojaRjesavaca() const {
    return Serija::MojaPlava;
}

void Asocijacije_single::DodajBodove(int p) {
    SifrovaniBroj::Dodaj(Serija::poeni, p);
    SifrovaniBroj::Dodaj(Serija::poeni_asocijacije, p);
    napisi(poeni_txt, SifrovaniBroj::Tekst(Serija::poeni));
}

void Asocijacije_single::kraj() {
    // The clock, the finish dialog and the final can each end the game; only the first does.
    if (zavrseno_) return;
    zavrseno_ = true;
    vrijeme_akt = false;
    SakrijTastaturu();
    // The dialog could still be answered and end the game a second time.
    prikazi(ZavrsiIgru, false);
    Otkrij(Serija::SlovaBoja);
    startRoutine("LoadLevel", LoadLevel());
}

// Shows the revealed board for up to seven seconds. A loaded ad ends the wait once less than 3 is
// left, so after a little over four seconds; otherwise it runs to 0 and the ad is asked for one
// last time.
engine::Routine Asocijacije_single::LoadLevel() {
    IzlazMoguc = false;
    omoguci(ZavrsiBtn, false);
    vrijeme = 7;
    if (vrijeme_txt) vrijeme_txt->text().color = asocijacije::Zelena();
    auto& oglasi = platform::ads();
    while (vrijeme > 0) {
        vrijeme -= engine::deltaTime();
        napisi(vrijeme_txt, cijeli(vrijeme));
        if (vrijeme < 3 && oglasi.interstitialLoaded()) break;
        co_await engine::nextFrame();
    }
    if (oglasi.interstitialLoaded()) oglasi.showInterstitial();
    engine::loadScene("Rezultat_single");
}
