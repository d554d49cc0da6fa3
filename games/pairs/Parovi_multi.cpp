// Set-up of the pairs match, the start of each round with the board sent from player 1 to player
// 2 and the start countdown, the end of a round with the reveal, the change to round 2 and the
// move to the associations game.

#include "games/pairs/Parovi_multi.hpp"

#include <cmath>

#include "games/pairs/ParoviBanka.hpp"
#include "games/pairs/PorukeParova.hpp"
#include "games/pairs/PrikazParova.hpp"
#include "net/Multiplayer.hpp"
#include "net/PanelIgraca.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "util/ScenaIgre.hpp"
#include "util/SifrovaniBroj.hpp"

namespace {

using parovi::napisi;
using parovi::prikazi;

using parovi::bojaSlova;

}  // namespace

Parovi_multi::Parovi_multi() {
    vrijeme = kVrijemePoteza;
    // The clock stands still until Odbrojavanje ends, so waiting for the board costs no turn time.
    vrijeme_akt = false;
}

void Parovi_multi::Registruj() {
    RegistrujScenuIgre<Parovi_multi>("Parovi_multi");
}

int Parovi_multi::MojBroj() const {
    // naRedu uses the same numbering, so comparing the two tells whether this phone is on turn.
    return Multiplayer::igrac.Strana ? 1 : 2;
}

void Parovi_multi::Posalji(const std::string& zaglavlje, const std::string& sadrzaj) {
    PosaljiUSobu(zaglavlje, sadrzaj);
}

void Parovi_multi::start() {
    Zvuk::Reset();
    Main_menu::Napustio = false;
    naRedu = 1;
    krug = 1;
    red_pitanja = 1;
    brPromasaja = 0;
    dugmeVecPritisnuto = false;
    inicijalizacija();
    // Loaded before PokreniPocetak, whose routines check set numbers against the bank.
    UcitajBankuJednom();
    vrijeme_akt = false;
    vrijeme = kVrijemePoteza;
    // The frame's lobby repeats, the room poll and the presence routine.
    PokreniSobu();
    PokreniPocetak();
}

void Parovi_multi::PokreniPocetak() {
    if (Multiplayer::igrac.Strana) {
        startRoutine("PocetakServer", PocetakServer());
    } else {
        startRoutine("PocetakClient", PocetakClient());
    }
}

void Parovi_multi::inicijalizacija() {
    VeziTablu();
    vrijeme_txt = engine::find("Vrijeme");
    pozadina = engine::find("Pozadina");
    cekam = engine::find("Cekam");
    igrac1_akt = engine::find("Igrac1_Akt");
    igrac2_akt = engine::find("Igrac2_Akt");
    iskljuci = engine::find("Iskljuci");
    SledecaIgra = engine::find("SledecaIgra");
    pauzaPrijePocetka = engine::find("PauzaPrijePocetka");
    blokirajEkran = engine::find("BlokirajEkran");
    panel.Vezi();
    kaznaTxt = engine::find("kaznaTxt");
    kazna1Txt = engine::find("kazna1Txt");
    poenAnim = engine::find("PoenAnim");
    canvas = engine::find("Canvas");
    for (engine::Object* o :
         {iskljuci, SledecaIgra, cekam, igrac2_akt, pauzaPrijePocetka, blokirajEkran, poenAnim})
        prikazi(o, false);
    // Player 1 opens round 1, so this marker starts visible; NoviKrug swaps the two.
    prikazi(igrac1_akt, true);
}

void Parovi_multi::popunjavanje_podataka() {
    panel.Popuni();
}

void Parovi_multi::popunjavanjePoena() {
    panel.PopuniPoene();
}

void Parovi_multi::PosaljiTablu() const {
    for (int n = 1; n <= parovi::kDijelovaTable; ++n) {
        const auto& kolona = parovi::LijeviDio(n) ? par_prvi : par_drugi;
        const int od = parovi::PrvaStavkaDijela(n);
        parovi::DioTable dio;
        if (n == 1) dio.broj_para = broj_para;
        for (int k = 0; k < parovi::kStavkiUDijelu; ++k)
            dio.stavke[static_cast<std::size_t>(k)] = kolona[static_cast<std::size_t>(od + k)];
        Posalji(parovi::ZaglavljeDijela(n), parovi::TekstDijelaTable(n, dio));
    }
    Posalji(parovi::kSinhronizacija, parovi::kPotvrda);
}

engine::Routine Parovi_multi::PocetakServer() {
    if (!biranje_para(kMaxBiranih, krug, krug == 1))
        engine::logError("pairs match: no playable set in the bank");
    popunjavanje_podataka();
    OznaciRed(1);
    PosaljiTablu();
    co_await CekajProtivnika(0, [this] { return UzmiPotvrdu(parovi::kSinhronizacija); });
    startRoutine("Odbrojavanje", Odbrojavanje());
}

bool Parovi_multi::UzmiDio(int n) {
    const std::string zaglavlje = parovi::ZaglavljeDijela(n);
    while (PrimiPoruku(zaglavlje)) {
        const auto dio = parovi::ProcitajDioTable(n, porukaTXT);
        if (!dio) {
            engine::logError("pairs match: malformed board part " + zaglavlje + " dropped");
            continue;
        }
        if (n == 1) {
            // The set number picks the heading and the pairs this phone judges by: one outside the
            // bank is dropped before it indexes anything.
            if (!parovi::SetIspravan(dio->broj_para)) {
                engine::logError("pairs match: board with a set outside the bank dropped");
                continue;
            }
            broj_para = dio->broj_para;
            util.SnimiProtivnikovaPitanja(parovi::kMemorija, broj_para);
        }
        auto& kolona = parovi::LijeviDio(n) ? par_prvi : par_drugi;
        const int od = parovi::PrvaStavkaDijela(n);
        for (int k = 0; k < parovi::kStavkiUDijelu; ++k)
            kolona[static_cast<std::size_t>(od + k)] = dio->stavke[static_cast<std::size_t>(k)];
        return true;
    }
    return false;
}

void Parovi_multi::VlastitaTabla(bool imaSet) {
    // novi is true only in round 1 with no set number received; otherwise a playable broj_para is
    // kept. biranje_para refills both columns, so parts that had already arrived are replaced
    // rather than mixed with this phone's own shuffle.
    if (!biranje_para(kMaxBiranih, krug, !imaSet && krug == 1))
        engine::logError("pairs match: no playable set in the bank");
    util.SnimiProtivnikovaPitanja(parovi::kMemorija, broj_para);
}

engine::Routine Parovi_multi::PocetakClient() {
    paroviKojiRed = krug;
    popunjavanje_podataka();
    bool imaSet = false;
    const double rok = Rok(0);
    for (int n = 1; n <= 4; ++n) {
        while (!UzmiDio(n)) {
            if (Main_menu::samostalnaIgra) {
                // Alone before the whole board came: an own board of the set, or of an own draw.
                VlastitaTabla(imaSet);
                n = 4;
                break;
            }
            ProvjeriRok(rok);
            co_await engine::nextFrame();
        }
        if (n == 1) imaSet = true;
    }
    OznaciRed(1);
    co_await CekajProtivnika(0, [this] { return UzmiPotvrdu(parovi::kSinhronizacija); });
    Posalji(parovi::kSinhronizacija, parovi::kPotvrda);
    startRoutine("Odbrojavanje", Odbrojavanje());
}

engine::Routine Parovi_multi::Odbrojavanje() {
    prikazivanje_parova();
    prikazi(pozadina, false);
    prikazi(blokirajEkran, true);
    prikazi(pauzaPrijePocetka, true);
    bojaSlova(vrijeme_txt, engine::kGreen);
    for (int s = 5; s >= 0; --s) {
        napisi(vrijeme_txt, std::to_string(s));
        co_await engine::seconds(1);
    }
    prikazi(blokirajEkran, false);
    prikazi(pauzaPrijePocetka, false);
    PokreniKrug();
    vrijeme = kVrijemePoteza;
    vrijeme_akt = true;
}

engine::Routine Parovi_multi::LoadLevel() {
    vrijeme_akt = false;
    napisi(vrijeme_txt, "");
    for (engine::Object* o : {igrac1_akt, igrac2_akt, cekam}) prikazi(o, false);
    bojaSlova(vrijeme_txt, engine::kYellow);
    PopuniPoRedu();
    co_await engine::seconds(2);
    Otkrij(Multiplayer::igrac.SlovaBoja);
    prikazi(SledecaIgra, true);
    bojaSlova(vrijeme_txt, engine::kGreen);
    for (int s = 6; s >= 0; --s) {
        napisi(vrijeme_txt, std::to_string(s));
        co_await engine::seconds(1);
    }
    prikazi(SledecaIgra, false);
    bojaSlova(vrijeme_txt, engine::kYellow);
    if (krug == 1) {
        NoviKrug();
        co_return;
    }
    prikazi(pozadina, true);
    cancelInvoke("ReceiveData");
    engine::loadScene("Asocijacije_multi");
}

// stopAllRoutines has to come first, or it would also stop the start routine that PokreniPocetak
// launches at the end. broj_para is left alone, which keeps round 2 on the same set. OcistiTablu
// makes matched buttons pickable again before the new start routine marks row 1.
void Parovi_multi::NoviKrug() {
    stopAllRoutines();
    prikazi(pozadina, true);
    prikazi(igrac1_akt, false);
    prikazi(igrac2_akt, true);
    PokreniProvjeru();
    naRedu = 2;
    vrijeme = kVrijemePoteza;
    krug = 2;
    red_pitanja = 1;
    brPromasaja = 0;
    dugmeVecPritisnuto = false;
    OcistiTablu();
    PokreniPocetak();
}

void Parovi_multi::update() {
    const bool mojPotez = naRedu == MojBroj();
    if (vrijeme_akt) {
        vrijeme -= engine::deltaTime();
        napisi(vrijeme_txt, std::to_string(static_cast<int>(std::trunc(std::max(vrijeme, 0.0f)))));
        if (mojPotez) {
            if (vrijeme <= 6) Zvuk::Play(Zvuk::Sat);
            if (vrijeme < 1.2f) {
                Zvuk::Play(Zvuk::Zvono);
                Zvuk::Stop(Zvuk::Sat);
            }
        }
        if (vrijeme <= 0) {
            // Only the player on turn acts on the clock; the watcher's stops at 0.
            vrijeme = 0;
            vrijeme_akt = false;
            if (mojPotez) dugme_click(0);
        }
    }
    NazadUMecu();
}
