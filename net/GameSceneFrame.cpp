#include "net/GameSceneFrame.hpp"

#include <algorithm>
#include <cmath>

#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "net/Pomocnici.hpp"
#include "net/Poruka.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/LobiVeza.hpp"
#include "services/PozivZaPrijateljstvo.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "state/Serija.hpp"

namespace {

int sekunde() {
    return static_cast<int>(std::trunc(engine::realtimeSinceStartup()));
}

}  // namespace

void GameSceneFrame::PokreniOkvir() {
    AvatariHolder = engine::find("Avatari");
    Slike = engine::find("SkidanjeFBSlike");
    PozivZaIgru = engine::find("PozivZaIgru");
    if (PozivZaIgru) {
        PozivZaIgru->button().onClick([this] { PozivZaIgruClick(); });
        PozivZaIgru->setActive(false);
    }
    imgZahtjev = engine::find("imgZahtjev");
    imeZahtjev = engine::find("imeZahtjev");
    if (!pozivZaPrijateljstvo) pozivZaPrijateljstvo = engine::find("PozivZaPrijateljstvo");
    if (pozivZaPrijateljstvo && !pozivZaPrijateljstvo->getBehaviour<::PozivZaPrijateljstvo>())
        pozivZaPrijateljstvo->addBehaviour<::PozivZaPrijateljstvo>();
    Izlazak = engine::find("Izlazak");
    if (Izlazak) Izlazak->setActive(false);
    if (engine::Object* da = engine::find("IzlazakDA")) da->button().onClick([this] { IzlazakDaClick(); });
    if (engine::Object* ne = engine::find("IzlazakNE")) ne->button().onClick([this] { IzlazakNeClick(); });
    Prekinuo = engine::find("Prekinuo");
    if (Prekinuo) Prekinuo->setActive(false);
    DrziEkran(Prekinuo);
    if (!MecDomacin()) {
        if (engine::Object* b = engine::find("PrekinuoBtn"))
            b->button().onClick([this] { NapustioIgruClick(); });
    }
    if (PostaviDrustvo) PostaviDrustvo(*this);
    if (Main_menu::server && Main_menu::server->socket_ready) PokreniLobiPonavljanja();
}

void GameSceneFrame::PokreniLobiPonavljanja() {
    cancelInvoke("ReceiveDataServer1");
    cancelInvoke("OdrzavajVezu");
    invokeRepeating("ReceiveDataServer1", 0.001, 1.0, [this] { ReceiveDataServer1(); });
    invokeRepeating("OdrzavajVezu", LobiVeza::kOdrzavanjePrvo, LobiVeza::kOdrzavanjeRazmak,
                    [this] { OdrzavajVezu(); });
}

void GameSceneFrame::OkvirUpdate() {
    if (ObavijestNaEkranu()) return;
    if (engine::backKeyHeld() && Izlazak && !Izlazak->activeSelf()) Izlazak->setActive(true);
}

void GameSceneFrame::DrziEkran(engine::Object* obavijest) {
    if (!obavijest) return;
    // Held as every dialog is: over a dimmed screen, taking every tap and key while it shows.
    if (!obavijest->modal()) obavijest->setModal(true);
    obavijesti_.push_back(obavijest);
}

bool GameSceneFrame::ObavijestNaEkranu() const {
    return std::any_of(obavijesti_.begin(), obavijesti_.end(),
                       [](const engine::Object* o) { return o->activeInHierarchy(); });
}

bool GameSceneFrame::KorakSata(engine::Object* sat, bool zvuk) {
    vrijeme -= engine::deltaTime();
    if (sat) sat->text().set(CijeleSekunde(vrijeme));
    if (zvuk) {
        if (vrijeme <= 6.0f) Zvuk::Play(Zvuk::Sat);
        if (vrijeme < 1.2f) {
            Zvuk::Play(Zvuk::Zvono);
            Zvuk::Stop(Zvuk::Sat);
        }
    }
    return vrijeme <= 0;
}

engine::Routine GameSceneFrame::OdbrojiDoSledeceIgre(engine::Object* sat, engine::Object* sledecaIgra,
                                                     std::string scena) {
    if (sledecaIgra) sledecaIgra->setActive(true);
    vrijeme = 4;
    if (sat) sat->text().color = engine::kGreen;
    while (vrijeme > 0) {
        vrijeme -= engine::deltaTime();
        if (sat) sat->text().set(CijeleSekunde(vrijeme));
        co_await engine::nextFrame();
    }
    if (sledecaIgra) sledecaIgra->setActive(false);
    engine::loadScene(scena);
}

std::string GameSceneFrame::CijeleSekunde(float v) {
    return std::to_string(static_cast<int>(std::trunc(v)));
}

void GameSceneFrame::ReceiveDataServer1() {
    if (!Main_menu::server) return;
    Main_menu::server->receiveData();
    const auto linije = std::move(Main_menu::server->poruke);
    Main_menu::server->poruke.clear();
    const std::string& id = Main_menu::igrac_ID;
    for (const auto& linija : linije) {
        const auto p = poruka::Podijeli(linija, '|');
        if (p[0] == "GmZ" && p.size() >= 5 && p[2] == id) {
            if (!pomocnici::DugiID(p[1]) && !poruka::Broj(p[4])) continue;
            if (PozivZaIgru) PozivZaIgru->setActive(true);
            if (imeZahtjev) imeZahtjev->text().set(p[3]);
            Main_menu::MultiplayerVrstaID = p[1];
            invoke("UgasiPozivZaIgru", kPozivSekundi, [this] { UgasiPozivZaIgru(); });
            auto& poziv = Main_menu::primioPozivZaIgru;
            poziv[1] = "1";
            poziv[2] = p[3];
            poziv[3] = p[1];
            poziv[4] = p[1];
            poziv[5] = p[4];
            if (pomocnici::DugiID(p[1])) {
                auto ziv = refTo(this);
                pomocnici::SlikaSaMreze(p[1], [ziv](const Slika& s) {
                    if (ziv) ziv->SkiniSliku(s);
                });
            } else if (imgZahtjev) {
                pomocnici::Avatar(*poruka::Broj(p[4])).PrikaziNa(imgZahtjev->image());
            }
        } else if (p[0] == "CnGmZ" && p.size() >= 3 && p[2] == id) {
            // A withdrawn invitation goes at once: taking it would leave the game for a match
            // that no longer exists.
            if (Main_menu::primioPozivZaIgru[Main_menu::PozivID] == p[1]) {
                Main_menu::primioPozivZaIgru[Main_menu::PozivCeka] = "0";
                UgasiPozivZaIgru();
            }
        } else if (p[0] == "DP" && p.size() >= 3 && p[2] == id && !Main_menu::listaBlokiranih.count(p[1])) {
            startRoutine("SkiniZahtjeve", baza.SkiniZahtjeve(false));
            if (pozivZaPrijateljstvo) pozivZaPrijateljstvo->setActive(true);
        }
    }
}

void GameSceneFrame::UgasiPozivZaIgru() {
    if (PozivZaIgru) PozivZaIgru->setActive(false);
}

void GameSceneFrame::SkiniSliku(const Slika& slika) {
    if (imgZahtjev) slika.PrikaziNa(imgZahtjev->image());
}

void GameSceneFrame::OdrzavajVezu() {
    if (Main_menu::server) Main_menu::server->sendData("OV");
}

void GameSceneFrame::PozivZaIgruClick() {
    Zvuk::Stop(Zvuk::Svi);
    Zvuk::Play(Zvuk::Tipka);
    Main_menu::primioPozivZaIgru[Main_menu::PozivCeka] = "0";
    Main_menu::MultiplayerVrsta = Main_menu::PrihvatamPoziv;
    if (MecDomacin()) {
        cancelInvoke("ReceiveData");
        if (Multiplayer::server2) Multiplayer::server2->PosaljiZadnju("IZ#" + Main_menu::igrac_ID, false);
        // The match ends here; the next one must not start in stand-alone mode.
        Main_menu::samostalnaIgra = false;
        SnimiBiranaPitanja();
    }
    engine::loadScene("Multiplayer");
}

void GameSceneFrame::NapustioIgruClick() {
    if (ZvukNaNastavku()) Zvuk::Play(Zvuk::Tipka);
    if (Prekinuo) Prekinuo->setActive(false);
    // A game that had already ended before the absence keeps its clock stopped.
    vrijeme_akt = !Main_menu::vrijemeVecZaustavljeno;
}

void GameSceneFrame::IzlazakNeClick() {
    Zvuk::Play(Zvuk::Tipka);
    if (Izlazak) Izlazak->setActive(false);
}

void GameSceneFrame::IzlazakDaClick() {
    Zvuk::Play(Zvuk::Tipka);
    Main_menu::Prekinuo = true;
    SnimiBiranaPitanja();
    stopAllRoutines();
    vrijeme_akt = false;
    engine::loadScene("Pocetni_meni");
}

// Going away stops the repeats before the lobby is closed. Coming back starts them again only if
// the reconnection succeeded.
void GameSceneFrame::LobiPauza(bool paused) {
    if (paused) {
        cancelInvoke("ReceiveDataServer1");
        cancelInvoke("OdrzavajVezu");
        pomocnici::ZatvoriLobi();
        return;
    }
    if (pomocnici::PonovoSpojiLobi()) PokreniLobiPonavljanja();
}

void GameSceneFrame::onPause(bool paused) {
    if (paused) {
        Zvuk::Stop(Zvuk::Svi);
        Main_menu::vrijemePauza = sekunde();
        Main_menu::vrijemeVecZaustavljeno = !vrijeme_akt;
        vrijeme_akt = false;
        LobiPauza(true);
        return;
    }
    LobiPauza(false);
    const int odsutan = sekunde() - Main_menu::vrijemePauza;
    if (odsutan > kNajduzaOdsutnostSerije && !IgraGotova()) {
        Serija::SaljiRezultat = false;
        if (Prekinuo) Prekinuo->setActive(true);
        return;
    }
    vrijeme -= static_cast<float>(odsutan);
    vrijeme_akt = !Main_menu::vrijemeVecZaustavljeno;
}
