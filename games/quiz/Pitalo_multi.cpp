#include "games/quiz/Pitalo_multi.hpp"

#include <algorithm>
#include <cmath>

#include "games/quiz/BankaPitala.hpp"
#include "games/quiz/PorukePitala.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "util/AnimacijaPoena.hpp"
#include "util/Objekti.hpp"
#include "util/ScenaIgre.hpp"

namespace {

using objekti::cijeli;
using objekti::napisi;
using objekti::prikazi;

std::string broj(int n) {
    return std::to_string(n);
}

}  // namespace

void Pitalo_multi::Registruj() {
    RegistrujScenuIgre<Pitalo_multi>("Pitalo_multi");
}

void Pitalo_multi::start() {
    Zvuk::Reset();
    inicijalizacija();
    // Has to come before the first round, because PocetakKruga reads ukupno_pitanja to decide
    // whether there is a quiz to play.
    UcitajPitanja(pitalo::kKapaMulti);
    vrijeme = kVrijemePitanja;
    vrijeme_akt = false;
    popunjavanje_podataka();
    // The frame's lobby repeats, the flags of a match scene, the room poll and the presence check.
    PokreniSobu();
    if (Multiplayer::igrac.Strana) {
        startRoutine("PocetakServer", PocetakServer());
    } else {
        startRoutine("PocetakClient", PocetakClient());
    }
}

void Pitalo_multi::inicijalizacija() {
    VeziPitanja();
    paneli.Vezi();
    vrijeme_txt = engine::find("Vrijeme");
    rb_pitanja = engine::find("RB_Pitanja");
    pozadina = engine::find("Pozadina");
    zatamni = engine::find("Zatamni");
    cekam = engine::find("Cekam");
    SledecaIgra = engine::find("SledecaIgra");
    sledeciNivoTxt = engine::find("SledecaIgraTxt");
    poenAnim = engine::find("PoenAnim");
    canvas = engine::find("Canvas");
    for (int n = 1; n <= 4; ++n) {
        vrOdgovorImg[1][n] = engine::find("Vr" + broj(n));
        vrOdgovorTxt[1][n] = engine::find("VrTxt" + broj(n));
        vrOdgovorImg[2][n] = engine::find("VrP" + broj(n));
        vrOdgovorTxt[2][n] = engine::find("VrPTxt" + broj(n));
        // These fields stay hidden until a question has been answered; PocetakKruga hides them
        // again for every round.
        prikazi(vrOdgovorImg[1][n], false);
        prikazi(vrOdgovorImg[2][n], false);
    }
    for (engine::Object* o : {SledecaIgra, zatamni, cekam, poenAnim}) prikazi(o, false);
    // Nothing takes a press before the first question has started.
    stanje_button(false);
}

void Pitalo_multi::popunjavanje_podataka() {
    paneli.Popuni();
}

void Pitalo_multi::popunjavanjePoena() {
    paneli.PopuniPoene();
}

// Puts the first round off by a frame, so that start has finished before any message goes out.
engine::Routine Pitalo_multi::PocetakServer() {
    co_await engine::nextFrame();
    startRoutine("KrugServer", KrugServer());
}

engine::Routine Pitalo_multi::PocetakClient() {
    co_await engine::nextFrame();
    startRoutine("KrugClient", KrugClient());
}

// Raises the round number and resets the board. False means the game is over and LoadLevel is
// already running, so the caller must stop at once. Callers read redni_broj after this call, since
// it names the round's messages.
bool Pitalo_multi::PocetakKruga() {
    Zvuk::Reset();
    ++redni_broj;
    vrijeme = kVrijemePitanja;
    if (redni_broj <= kPitanja && Main_menu::ukupno_pitanja < 1) {
        // Both phones carry the same bank, so both skip the quiz and the match goes on.
        engine::logError("quiz: the bank is empty; the game moves on");
        // Jumps past the last question so that the ending below is taken, and no draw is made from
        // an empty bank.
        redni_broj = kPitanja + 1;
    }
    if (redni_broj > kPitanja) {
        vrijeme_akt = false;
        startRoutine("LoadLevel", LoadLevel());
        return false;
    }
    napisi(rb_pitanja, "Pitanje: " + broj(redni_broj) + " / " + broj(kPitanja));
    // The buttons wait for the clock: an answer before the handshake would have no time.
    stanje_button(false);
    OcistiOdgovore(Multiplayer::igrac.SlovaBoja);
    for (int n = 1; n <= 4; ++n) {
        if (odgovor_button[n]) odgovor_button[n]->image().sprite = kDugmeObicno;
        prikazi(vrOdgovorImg[1][n], false);
        prikazi(vrOdgovorImg[2][n], false);
    }
    return true;
}

void Pitalo_multi::PocniPitanje() {
    prikazi(pozadina, false);
    prikazi(zatamni, false);
    vrijeme = kVrijemePitanja;
    vrijeme_akt = true;
    if (vrijeme_txt) vrijeme_txt->text().color = engine::kYellow;
    prikazi(SledecaIgra, false);
    pocetnoVrijeme = engine::realtimeExact();
    stanje_button(true);
    odgovoreno_ = false;
}

engine::Routine Pitalo_multi::KrugServer() {
    if (!PocetakKruga()) co_return;
    biranje_pitanja();
    co_await engine::nextFrame();
    const std::string sinh = pitalo::ZaglavljeSinhronizacije(redni_broj);
    PosaljiUSobu(pitalo::ZaglavljePrvogDijela(redni_broj),
                 pitalo::TekstPrvogDijela({tacan, broj_pitanja, odgovor[1], odgovor[2]}));
    PosaljiUSobu(pitalo::ZaglavljeDrugogDijela(redni_broj),
                 pitalo::TekstDrugogDijela({odgovor[3], odgovor[4]}));
    PosaljiUSobu(sinh, std::string(pitalo::kSinhronizacija));
    co_await CekajProtivnika(0, [this, &sinh] { return PrimiSinhronizaciju(sinh); });
    PocniPitanje();
    prikazivanje_pitanja();
}

bool Pitalo_multi::PrimiSinhronizaciju(const std::string& zaglavlje) {
    return PrimiPoruku(zaglavlje) && pitalo::JeSinhronizacija(porukaTXT);
}

bool Pitalo_multi::UzmiPrviDio(bool& vlastito) {
    const std::string zaglavlje = pitalo::ZaglavljePrvogDijela(redni_broj);
    while (PrimiPoruku(zaglavlje)) {
        if (auto dio = pitalo::ProcitajPrviDio(porukaTXT, Main_menu::ukupno_pitanja)) {
            tacan = dio->tacan;
            broj_pitanja = dio->broj_pitanja;
            odgovor = {"", dio->odgovor1, dio->odgovor2, "", ""};
            return true;
        }
        engine::logWarning("quiz: a question from the opponent was dropped: " + porukaTXT);
    }
    if (!Main_menu::samostalnaIgra) return false;
    biranje_pitanja();
    vlastito = true;
    return true;
}

engine::Routine Pitalo_multi::KrugClient() {
    if (!PocetakKruga()) co_return;
    const std::string drugiDio = pitalo::ZaglavljeDrugogDijela(redni_broj);
    const std::string sinh = pitalo::ZaglavljeSinhronizacije(redni_broj);
    bool vlastito = false;
    const double rok = Rok(0);
    while (!UzmiPrviDio(vlastito)) {
        ProvjeriRok(rok);
        co_await engine::nextFrame();
    }
    for (;;) {
        if (vlastito) break;
        if (PrimiPoruku(drugiDio)) {
            if (auto dio = pitalo::ProcitajDrugiDio(porukaTXT)) {
                odgovor[3] = dio->odgovor3;
                odgovor[4] = dio->odgovor4;
                break;
            }
            continue;
        }
        if (Main_menu::samostalnaIgra) {
            // Half a question from a player who has gone: this phone asks one of its own instead.
            biranje_pitanja();
            vlastito = true;
            break;
        }
        ProvjeriRok(rok);
        co_await engine::nextFrame();
    }
    const std::string uneseno = broj(broj_pitanja);
    if (std::find(Birano.begin(), Birano.end(), uneseno) == Birano.end()) Birano.push_back(uneseno);
    if (!vlastito) ovajKviz.push_back(broj_pitanja);
    prikazivanje_pitanja();
    co_await CekajProtivnika(0, [this, &sinh] { return PrimiSinhronizaciju(sinh); });
    PosaljiUSobu(sinh, std::string(pitalo::kSinhronizacija));
    PocniPitanje();
}

void Pitalo_multi::update() {
    if (vrijeme_akt && KorakSata(vrijeme_txt)) {
        // Timer writes to the same label, so it is stopped before the time-out is handled as
        // answer 0.
        stopRoutine("Timer");
        odgovor_button_click(0);
    }
    NazadUMecu();
}

engine::Routine Pitalo_multi::Timer() {
    Zvuk::Stop(Zvuk::Svi);
    float preostalo = vrijeme;
    if (vrijeme_txt) vrijeme_txt->text().color = MatchRoomLayer::kZatamnjenSat;
    while (preostalo > 0) {
        co_await engine::nextFrame();
        preostalo -= engine::deltaTime();
        napisi(vrijeme_txt, cijeli(std::max(preostalo, 0.0f)));
    }
}

engine::Routine Pitalo_multi::Pauza() {
    napisi(sledeciNivoTxt, "Sledeće pitanje...");
    prikazi(SledecaIgra, true);
    stopRoutine("Timer");
    if (vrijeme_txt) vrijeme_txt->text().color = engine::kGreen;
    if (redni_broj <= kPitanja - 1) {
        for (int s = 2; s >= 0; --s) {
            napisi(vrijeme_txt, broj(s));
            co_await engine::seconds(1);
        }
        prikazi(zatamni, true);
        IsprazniTekstove();
    }
    if (Multiplayer::igrac.Strana) {
        startRoutine("KrugServer", KrugServer());
    } else {
        startRoutine("KrugClient", KrugClient());
    }
}

engine::Routine Pitalo_multi::LoadLevel() {
    stopRoutine("Timer");
    napisi(sledeciNivoTxt, "Na redu je sledeća igra...");
    prikazi(SledecaIgra, true);
    vrijeme = 7;
    if (vrijeme_txt) vrijeme_txt->text().color = engine::kGreen;
    while (vrijeme > 0) {
        vrijeme -= engine::deltaTime();
        napisi(vrijeme_txt, cijeli(std::max(vrijeme, 0.0f)));
        co_await engine::nextFrame();
    }
    prikazi(SledecaIgra, false);
    co_await engine::seconds(1);
    LoadLevel2();
}

void Pitalo_multi::LoadLevel2() {
    // This also stops LoadLevel, the routine that makes the call, so nothing may be placed after
    // the call there.
    stopAllRoutines();
    cancelInvoke("ReceiveData");
    SnimiBiranaPitanja();
    engine::loadScene("Parovi_multi");
}
