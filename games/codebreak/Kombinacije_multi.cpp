#include "games/codebreak/Kombinacije_multi.hpp"

#include <cmath>

#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "util/Objekti.hpp"
#include "util/ScenaIgre.hpp"
#include "util/SifrovaniBroj.hpp"

using objekti::napisi;
using objekti::prikazi;

namespace {}  // namespace

Kombinacije_multi::Kombinacije_multi() : KombinacijeTabla(kombinacije::kZadnjaSansa) {
    vrijeme_akt = false;
}

void Kombinacije_multi::Registruj() {
    RegistrujScenuIgre<Kombinacije_multi>("Kombinacije_multi");
}

// In round one the player whose Strana is true guesses, in round two the one whose Strana is
// false. The answer changes as soon as naRedu does.
bool Kombinacije_multi::JaPogadjam() const {
    return (naRedu == 1) == Multiplayer::igrac.Strana;
}

void Kombinacije_multi::start() {
    Zvuk::Reset();
    Isteklo = false;
    naRedu = 1;
    inicijalizacija();
    popunjavanje_podataka();
    sakrivanje_dugmica();
    vrijeme = kVrijeme;
    KojiRed = 1;
    KkojiRed = 1;
    prikazi(iskljuciTipke, false);
    // The symbols stay off behind the start cover until the guesser's clock starts.
    OmoguciZnakove(false);
    // The frame's lobby repeats, the room poll and the presence routine.
    PokreniSobu();
    startRoutine("PocetakMP", PocetakMP());
}

void Kombinacije_multi::inicijalizacija() {
    VeziTablu();
    if (provjeri) provjeri->button().onClick([this] { dugme_provjeri_click(false); });
    panel.Vezi();
    vrijeme_text = engine::find("Vrijeme");
    igrac1_akt = engine::find("Igrac1_Akt");
    igrac2_akt = engine::find("Igrac2_Akt");
    pozadina = engine::find("Pozadina");
    zatamni = engine::find("Zatamni");
    cekam = engine::find("Cekam");
    SledecaIgra = engine::find("SledecaIgra");
    iskljuciTipke = engine::find("iskljuciTipke");
    kaznaTxt = engine::find("kaznaTxt");
    kazna1Txt = engine::find("kazna1Txt");
    poenAnim = engine::find("PoenAnim");
    canvas = engine::find("Canvas");
    for (engine::Object* o : {SledecaIgra, zatamni, cekam, igrac2_akt, poenAnim}) prikazi(o, false);
    PrikaziRed(kombinacije::kZadnjaSansa, false);
    PrikaziOznake(kombinacije::kZadnjaSansa, false);
    for (engine::Object* o : rjesenje) prikazi(o, false);
}

void Kombinacije_multi::popunjavanje_podataka() {
    panel.Popuni();
}

// Passing 0 matches neither player and turns both markers off, as the countdown does.
void Kombinacije_multi::PrikaziMarker(int igrac) {
    prikazi(igrac1_akt, igrac == 1);
    prikazi(igrac2_akt, igrac == 2);
}

void Kombinacije_multi::VrijemeBoja(engine::Color c) {
    if (vrijeme_text) vrijeme_text->text().color = c;
}

void Kombinacije_multi::update() {
    if (vrijeme_akt) {
        // The watcher's clock runs for display only: no tick, no bell.
        if (KorakSata(vrijeme_text, !zatamni || !zatamni->activeSelf())) {
            if (provjeri) provjeri->button().interactable = false;
            // Stopping the clock here makes the expiry branch run once, not on every later frame.
            vrijeme_akt = false;
            Isteklo = true;
            // The watcher goes on taking every row the guesser sent, also one that arrives after
            // this clock ran out, so that it never waits for a row 6 that a late solve made moot.
            if (JaPogadjam()) IsteklaPogadjacu();
        }
    }
    NazadUMecu();
}

void Kombinacije_multi::Upisi(bool meni, int bodovi, const char* boja) {
    Igrac& ig = Multiplayer::igrac;
    // The points go into both the match total and this game's own total, which must move together.
    // The panel is refilled last so that it shows the new sums.
    SifrovaniBroj::Dodaj(meni ? ig.Poeni : ig.Suparnik_Poeni, bodovi);
    SifrovaniBroj::Dodaj(meni ? ig.poenKombinacije : ig.Suparnik_poenKombinacije, bodovi);
    util.AnimacijaPoena(bodovi, poenAnim, canvas, 45, -232, boja);
    popunjavanje_podataka();
}

void Kombinacije_multi::kraj() {
    // A second call in the same round must not start another countdown. The flag stays set until
    // DrugiKrugPocetak clears it.
    if (rundaZavrsena_) return;
    rundaZavrsena_ = true;
    // This has to come before the countdown is started, or the countdown would be stopped with the
    // rest.
    stopAllRoutines();
    PokreniProvjeru();
    if (provjeri) provjeri->button().interactable = false;
    prikazi(iskljuciTipke, true);
    vrijeme_akt = false;
    OmoguciZnakove(false);
    for (int r = 1; r <= kombinacije::kZadnjaSansa; ++r) ReagujeRed(r, false);
    Otkrij();
    // naRedu still names the round that has just ended.
    if (naRedu == 1) {
        startRoutine("PauzaIzmedjuKrugova", PauzaIzmedjuKrugova());
    } else {
        startRoutine("LoadNextLevel", LoadNextLevel());
    }
}

engine::Routine Kombinacije_multi::PauzaIzmedjuKrugova() {
    return Odbrojavanje("Drugi krug");
}

engine::Routine Kombinacije_multi::LoadNextLevel() {
    return Odbrojavanje("Sledeća igra: Pitalo");
}

engine::Routine Kombinacije_multi::Odbrojavanje(std::string natpis) {
    PrikaziMarker(0);
    prikazi(iskljuciTipke, true);
    napisi(engine::find("SledecaIgraTxt"), natpis);
    prikazi(SledecaIgra, true);
    VrijemeBoja(engine::kGreen);
    for (int n = 6; n >= 0; --n) {
        napisi(vrijeme_text, std::to_string(n));
        co_await engine::seconds(1);
    }
    VrijemeBoja(engine::kYellow);
    prikazi(SledecaIgra, false);
    if (naRedu == 1) {
        DrugiKrugPocetak();
        co_return;
    }
    cancelInvoke("ReceiveData");
    engine::loadScene("Pitalo_multi");
}

void Kombinacije_multi::DrugiKrugPocetak() {
    Zvuk::Reset();
    prikazi(zatamni, false);
    prikazi(pozadina, true);
    Isteklo = false;
    vrijeme = kVrijeme;
    vrijeme_akt = false;
    naRedu = 2;
    SifrovaniBroj::Postavi(poeni_igra, 30);
    KojiRed = 1;
    KkojiRed = 1;
    zaustaviVrijeme = 0;
    pogodjeno = false;
    komb.clear();
    rundaZavrsena_ = false;
    prikazi(cekam, false);
    PrikaziMarker(2);
    for (int r = 1; r <= kombinacije::kZadnjaSansa; ++r) {
        dugmici[r] = {};
        for (int c = 1; c <= kombinacije::kPolja; ++c) {
            if (engine::Object* s = red_dugme[r][c]) {
                engine::Object* znak = s->findChild("Znak");
                (znak ? znak : s)->image().sprite = SlikaZnaka(0);
            }
            if (engine::Object* o = red_image[r][c]) o->image().sprite = SlikaOznake('0');
        }
    }
    PrikaziRed(kombinacije::kZadnjaSansa, false);
    PrikaziOznake(kombinacije::kZadnjaSansa, false);
    for (engine::Object* o : rjesenje) prikazi(o, false);
    sakrivanje_dugmica();
    prikazi(iskljuciTipke, false);
    if (provjeri) provjeri->button().interactable = false;
    if (!JaPogadjam()) {
        PrikaziZnakove(false);
        prikazi(provjeri, false);
    } else {
        prikazi(provjeri, true);
        PrikaziZnakove(true);
        OmoguciZnakove(false);  // on when the clock starts
        for (int r = 1; r <= kombinacije::kZadnjaSansa; ++r) ReagujeRed(r, true);
        PrikaziRed(1, true);
    }
    startRoutine("PocetakMP", PocetakMP());
}
