#include "games/quiz/Pitalo_single.hpp"

#include <cmath>

#include "games/quiz/BankaPitala.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "state/Serija.hpp"
#include "util/AnimacijaPoena.hpp"
#include "util/Objekti.hpp"
#include "util/ScenaIgre.hpp"
#include "util/SifrovaniBroj.hpp"

namespace {

using objekti::cijeli;
using objekti::napisi;
using objekti::prikazi;

// The points label stands beside the answer it is for.
constexpr float kLabelaX = 300;
constexpr float kLabelaY[5] = {0, 80, -100, -280, -460};

}  // namespace

Pitalo_single::Pitalo_single() {
    vrijeme_akt = true;
}

void Pitalo_single::Registruj() {
    RegistrujScenuIgre<Pitalo_single>("Pitalo_single");
}

void Pitalo_single::start() {
    Zvuk::Reset();
    redni_broj = 0;
    // The frame binds its dialogs, the interruption notice and the invitation, and starts the
    // lobby repeats when the lobby is ready.
    PokreniOkvir();
    VeziPitanja();
    vrijeme_txt = engine::find("Vrijeme");
    poeni_txt = engine::find("Poeni");
    rb_pitanja = engine::find("RB_Pitanja");
    SledecaIgra = engine::find("SledecaIgra");
    poenAnim = engine::find("PoenAnim");
    canvas = engine::find("Canvas");
    prikazi(SledecaIgra, false);
    prikazi(poenAnim, false);
    napisi(poeni_txt, SifrovaniBroj::Tekst(Serija::poeni));
    UcitajPitanja(pitalo::kKapaSingle);
    sledece_pitanje();
    if (redni_broj <= kPitanja) vrijeme = kVrijemePitanja;
}

void Pitalo_single::sledece_pitanje() {
    ++redni_broj;
    vrijeme = kVrijemePitanja;
    vrijeme_akt = true;
    Zvuk::Reset();
    if (redni_broj <= kPitanja && Main_menu::ukupno_pitanja < 1) {
        // Nothing to ask: the series goes on without the quiz.
        engine::logError("quiz: the bank is empty; the game moves on");
        redni_broj = kPitanja + 1;
    }
    if (redni_broj > kPitanja) {
        vrijeme_akt = false;
        stanje_button(false);
        startRoutine("LoadLevel", LoadLevel());
        return;
    }
    napisi(rb_pitanja, "Pitanje: " + std::to_string(redni_broj) + " / " + std::to_string(kPitanja));
    stanje_button(true);
    OcistiOdgovore(Serija::SlovaBoja);
    biranje_pitanja();
    prikazivanje_pitanja();
    odgovoreno_ = false;
}

void Pitalo_single::update() {
    // A time-out goes in as answer 0, so it passes the same once-only guard as a press.
    if (vrijeme_akt && KorakSata(vrijeme_txt)) odgovor_button_click(0);
    OkvirUpdate();
}

void Pitalo_single::odgovor_button_click(int a) {
    if (odgovoreno_ || a < 0 || a > 4) return;
    odgovoreno_ = true;
    if (a != 0) Zvuk::Play(Zvuk::Tipka);
    const float y = kLabelaY[a];
    stanje_button(false);
    vrijeme_akt = false;
    if (a == tacan) {
        Zvuk::Play(Zvuk::Pobjeda);
        Oboji(a, Serija::MojaPlava, true, "\u2713");
        SifrovaniBroj::Dodaj(Serija::poeni, 6);
        SifrovaniBroj::Dodaj(Serija::poeni_pitalo, 6);
        startRoutine(ButtonGlow(a, "bj"));
        util.AnimacijaPoena(6, poenAnim, canvas, kLabelaX, y, "cr");
    } else {
        Zvuk::Play(Zvuk::Poraz);
        Oboji(tacan, engine::kGreen, false, "\u2713");
        startRoutine(ButtonGlow(tacan, "bj"));
        if (a != 0) {
            Oboji(a, engine::kRed, true, "\u2717");
            SifrovaniBroj::Dodaj(Serija::poeni, -3);
            SifrovaniBroj::Dodaj(Serija::poeni_pitalo, -3);
            util.AnimacijaPoena(-3, poenAnim, canvas, kLabelaX, y, "cr");
        }
    }
    startRoutine("Pauza", Pauza());
    napisi(poeni_txt, SifrovaniBroj::Tekst(Serija::poeni));
}

engine::Routine Pitalo_single::Pauza() {
    co_await engine::seconds(2);
    sledece_pitanje();
}

engine::Routine Pitalo_single::LoadLevel() {
    // This is a plain function that hands on another routine, so the drawn questions are saved at
    // the call itself, before the countdown is started.
    SnimiBiranaPitanja();
    return OdbrojiDoSledeceIgre(vrijeme_txt, SledecaIgra, "Parovi_single");
}

void Pitalo_single::PozivZaIgruClick() {
    // Accepting an invitation leaves the quiz too: the questions drawn so far stay played.
    SnimiBiranaPitanja();
    GameSceneFrame::PozivZaIgruClick();
}
