#include "net/MatchRoomLayer.hpp"

#include <cmath>

#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "net/Pomocnici.hpp"
#include "net/Poruka.hpp"
#include "net/Slanje.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "util/Objekti.hpp"
#include "util/SifrovaniBroj.hpp"

namespace {

// Fractions are cut off, so a difference of two readings can be up to a second too long or too
// short: 10.9 and 13.1 give 3, although 2.2 seconds passed.
int sekunde() {
    return static_cast<int>(std::trunc(engine::realtimeSinceStartup()));
}

using objekti::prikazi;

}  // namespace

void MatchRoomLayer::PokreniSobu() {
    PokreniOkvir();
    Main_menu::Napustio = false;
    Main_menu::uPozadini = false;
    Izasao = engine::find("Izasao");
    GreskaUKonekciji = engine::find("GreskaUKonekciji");
    GreskaTxt = engine::find("GreskaTxt");
    prikazi(Izasao, false);
    prikazi(Prekinuo, false);
    prikazi(Izlazak, false);
    prikazi(GreskaUKonekciji, false);
    DrziEkran(Izasao);
    DrziEkran(GreskaUKonekciji);
    if (engine::Object* b = engine::find("IzasaoBtn")) b->button().onClick([this] { NastaviSam(); });
    if (engine::Object* b = engine::find("IzasaoNeBtn"))
        b->button().onClick([this] { Samostalno_Click_NE(); });
    if (engine::Object* b = engine::find("PrekinuoBtn"))
        b->button().onClick([] { engine::loadScene("Pocetni_meni"); });
    if (engine::Object* b = engine::find("GreskaBtn"))
        b->button().onClick([] { engine::loadScene("Pocetni_meni"); });
    PokreniPoll();
    PokreniProvjeru();
}

void MatchRoomLayer::NazadUMecu() {
    if (!engine::backKeyHeld() || !Izlazak || Izlazak->activeSelf() || ObavijestNaEkranu()) return;
    // Leaving after the opponent has gone costs nothing, so the penalty line goes.
    if (Main_menu::protivnikNapustio) {
        if (engine::Object* k = engine::find("kazna1Txt")) k->setPosition(0, 35);
        prikazi(engine::find("kaznaTxt"), false);
    }
    Izlazak->setActive(true);
}

engine::Routine MatchRoomLayer::ZatamnjeniSat(engine::Object* vrijeme_text) {
    float preostalo = vrijeme;
    if (vrijeme_text) vrijeme_text->text().color = MatchRoomLayer::kZatamnjenSat;
    while (preostalo > 0) {
        co_await engine::nextFrame();
        preostalo -= engine::deltaTime();
        if (vrijeme_text) vrijeme_text->text().set(CijeleSekunde(preostalo));
    }
}

void MatchRoomLayer::PokreniPoll() {
    // Cancelling first keeps a single poll running however often this is called, as after a pause
    // or on going on alone.
    cancelInvoke("ReceiveData");
    invokeRepeating("ReceiveData", 0.001, 0.2, [this] { ReceiveData(); });
}

void MatchRoomLayer::PokreniProvjeru() {
    if (Main_menu::samostalnaIgra) return;
    stopRoutine("ProvjeraOnline");
    startRoutine("ProvjeraOnline", ProvjeraOnline());
}

void MatchRoomLayer::ReceiveData() {
    // This shared pointer keeps the connection alive for the whole loop, even if server2 is
    // cleared meanwhile.
    auto server = Multiplayer::server2;
    if (!server) return;
    auto& linije = server->poruke;
    // Lines marked as taken by the previous poll are removed before new ones are appended.
    std::erase(linije, std::string("0#0#0"));
    server->receiveData();
    const std::string& id = Main_menu::igrac_ID;
    const std::string& suparnik = Multiplayer::igrac.Suparnik_ID;
    // Index loop: leaving the match below may clear the connection's inbox.
    for (std::size_t i = 0; i < server->poruke.size(); ++i) {
        const std::string linija = server->poruke[i];
        // The slot is marked before the line is handled, so no later poll handles it twice; the
        // copy above is what the code below works on.
        server->poruke[i] = "0#0#0";
        if (linija == "0#0#0") continue;
        const auto p = poruka::Podijeli(linija, '#');
        if (p.size() < 2) continue;
        // An own line coming back shows that the path to the server and back works. ProvjeraOnline
        // uses this to tell a lost opponent from a lost connection.
        if (p[1] == id) {
            jaOnline = true;
            continue;
        }
        // Only the opponent speaks in the room.
        if (p[1] != suparnik) continue;
        if (p[0] == "IZ") {
            NapustioIgru();
        } else if (p[0] == "Tu") {
            protivnikOnline = true;
        } else if (p.size() >= 3 && !p[0].empty()) {
            auto& primljene = Multiplayer::porukePrimljene;
            // A line already delivered in this match is dropped, compared as a whole: "Odg#77#3"
            // reaches the inbox once as "Odg#3", and an identical second line is ignored. A sender
            // that means to repeat a message must therefore vary its text.
            if (std::find(primljene.begin(), primljene.end(), linija) != primljene.end()) continue;
            Multiplayer::poruke.push_back(p[0] + "#" + p[2]);
            primljene.push_back(linija);
        }
    }
}

void MatchRoomLayer::PosaljiUSobu(const std::string& zaglavlje, const std::string& sadrzaj) {
    if (!Multiplayer::server2) return;
    std::string poruka = zaglavlje;
    poruka.append("#").append(Main_menu::igrac_ID).append("#").append(sadrzaj);
    Multiplayer::server2->sendData(poruka);
}

// Takes the oldest unread entry with this header and leaves its payload in porukaTXT: for "Odg",
// the entry "Odg#3" gives "3". Each call consumes one entry at most. With no match the result is
// false and porukaTXT is empty, so a payload must be read before the next call.
bool MatchRoomLayer::PrimiPoruku(const std::string& zaglavlje) {
    porukaTXT.clear();
    for (auto& ulaz : Multiplayer::poruke) {
        const auto p = poruka::Podijeli(ulaz, '#');
        if (p[0] != zaglavlje || ulaz == "0#0") continue;
        porukaTXT = p.size() >= 2 ? p[1] : std::string();
        ulaz = "0#0";
        return true;
    }
    return false;
}

engine::Routine MatchRoomLayer::ProvjeraOnline() {
    int pocetakTisine = 0;
    bool tisinaTece = false;
    for (;;) {
        // Both signs are cleared before the send, so what is read after the wait was heard within
        // this round.
        jaOnline = false;
        protivnikOnline = false;
        if (Multiplayer::server2) Multiplayer::server2->sendData("Tu#" + Main_menu::igrac_ID + "#0");
        co_await engine::seconds(2);
        if (protivnikOnline) {
            tisinaTece = false;
            continue;
        }
        if (!tisinaTece) {
            tisinaTece = true;
            pocetakTisine = sekunde();
        }
        // Silence first noted at second 100 is still tolerated at 120 and counts as a loss from
        // 121 on. One sign from the opponent restarts the count.
        if (sekunde() - pocetakTisine <= kTisinaSekundi) continue;
        // The own line came back in the last round but the opponent's did not, so the opponent is
        // taken as gone. Otherwise the fault lies with the own connection or the server, and the
        // match ends with an error panel.
        if (jaOnline) {
            NapustioIgru();
            co_return;
        }
        const bool internet = Slanje::InternetDostupan();
        vrijeme_akt = false;
        stopAllRoutines();
        Main_menu::serverPovezan = false;
        if (internet) {
            if (Main_menu::server) Main_menu::server->closeSocket();
            Main_menu::server = nullptr;
            if (GreskaTxt) GreskaTxt->text().set("Server je trenutno\nnedostupan");
        } else if (GreskaTxt) {
            GreskaTxt->text().set("Proverite Vašu internet\nkonekciju");
        }
        prikazi(GreskaUKonekciji, true);
        co_return;
    }
}

double MatchRoomLayer::Rok(float sekundi) {
    return engine::timeExact() + static_cast<double>(sekundi + kRezervaSekundi);
}

void MatchRoomLayer::ProvjeriRok(double rok) {
    if (Main_menu::samostalnaIgra || Main_menu::protivnikNapustio || engine::timeExact() < rok) return;
    // A peer that keeps its presence but sends nothing this phone can use would hold the match
    // for ever; leaving would cost this player the penalty.
    engine::logWarning("match: nothing usable came from the opponent in time; the opponent counts as gone");
    NapustioIgru();
}

engine::Wait MatchRoomLayer::CekajProtivnika(float sekundi, std::function<bool()> stiglo) {
    return engine::until([this, rok = Rok(sekundi), stiglo = std::move(stiglo)] {
        if (stiglo() || Main_menu::samostalnaIgra) return true;
        ProvjeriRok(rok);
        return false;
    });
}

// Reached from the leave message and from long silence, so it stops both loops. Game time stands
// still behind the panel until one of its two buttons sets the scale back to 1.
void MatchRoomLayer::NapustioIgru() {
    stopRoutine("ProvjeraOnline");
    cancelInvoke("ReceiveData");
    if (Multiplayer::server2 && Multiplayer::server2->socket_ready) Multiplayer::server2->closeSocket();
    prikazi(Izasao, true);
    Main_menu::protivnikNapustio = true;
    engine::setTimeScale(0);
}

void MatchRoomLayer::NastaviSam() {
    Main_menu::samostalnaIgra = true;
    // The flag on the connection turns its sends and reads into no-ops, while the one in Main_menu
    // keeps PokreniProvjeru from watching for an opponent again.
    if (Multiplayer::server2) Multiplayer::server2->samostalnaIgra = true;
    prikazi(Izasao, false);
    PokreniPoll();
    engine::setTimeScale(1);
}

void MatchRoomLayer::Samostalno_Click_NE() {
    stopAllRoutines();
    vrijeme_akt = false;
    Main_menu::uPozadini = true;
    Main_menu::Napustio = true;
    Multiplayer::server2 = nullptr;
    // NapustioIgru had set the scale to 0; without this the next scene would start with its time
    // stopped.
    engine::setTimeScale(1);
    SnimiBiranaPitanja();
    engine::loadScene("Rezultat_multi");
}

// The XP loss applies to guests too, but the report needs a full login and a match start that was
// reported. Callers stop all routines before this call; the other order would stop the report
// routine as well.
void MatchRoomLayer::PosaljiIzvjestajIzlaska() {
    Main_menu::DodajXP(-100);
    if (Main_menu::ulogovan && !Main_menu::ulogovanKaoGost && Main_menu::multiStartPoslao) {
        const std::string poeni = std::to_string(SifrovaniBroj::Procitaj(Multiplayer::igrac.Poeni));
        startRoutine("PosaljiDataMulti", baza.PosaljiDataMulti(poeni, false, "iz"));
    }
}

void MatchRoomLayer::IzlazakDaClick() {
    Zvuk::Play(Zvuk::Tipka);
    stopAllRoutines();
    vrijeme_akt = false;
    cancelInvoke("ReceiveData");
    if (Multiplayer::server2) Multiplayer::server2->PosaljiZadnju("IZ#" + Main_menu::igrac_ID + "#0", false);
    PosaljiIzvjestajIzlaska();
    if (!Main_menu::protivnikNapustio) util.Kazna();
    SnimiBiranaPitanja();
    engine::loadScene("Pocetni_meni");
}

void MatchRoomLayer::onPause(bool paused) {
    if (paused) {
        Zvuk::Stop(Zvuk::Svi);
        cancelInvoke("ReceiveData");
        Main_menu::vrijemePauza = sekunde();
        Main_menu::vrijemeVecZaustavljeno = !vrijeme_akt;
        vrijeme_akt = false;
        if (!Main_menu::protivnikNapustio) util.Kazna();
        LobiPauza(true);
        return;
    }
    LobiPauza(false);
    const int odsutan = sekunde() - Main_menu::vrijemePauza;
    if (odsutan <= kNajduzaOdsutnost || IgraGotova()) {
        vrijeme -= static_cast<float>(odsutan);
        vrijeme_akt = !Main_menu::vrijemeVecZaustavljeno;
        PokreniPoll();
        util.KaznaBrisanje();
        if (Multiplayer::server2) Multiplayer::server2->sendData("Tu#" + Main_menu::igrac_ID + "#0");
        return;
    }
    // The leave is the last thing the match connection carries: nothing the board still does
    // reaches the opponent, who has been told the player left.
    if (Multiplayer::server2) Multiplayer::server2->PosaljiZadnju("IZ#" + Main_menu::igrac_ID, IzlazakURed());
    stopAllRoutines();
    PosaljiIzvjestajIzlaska();
    prikazi(Prekinuo, true);
}
