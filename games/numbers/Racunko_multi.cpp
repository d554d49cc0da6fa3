#include "games/numbers/Racunko_multi.hpp"

#include "games/numbers/PoenRacunko.hpp"
#include "games/numbers/RacunkoIzraz.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "util/Objekti.hpp"
#include "util/ScenaIgre.hpp"

namespace {

using objekti::prikazi;

}  // namespace

Racunko_multi::Racunko_multi() {
    vrijeme_akt = false;
}

void Racunko_multi::Registruj() {
    RegistrujScenuIgre<Racunko_multi>("Racunko_multi", [] {
        for (const char* ime : {"Rez_Ig1_pozadina", "Rez_Ig2_pozadina"})
            if (engine::Object* o = engine::find(ime)) o->addBehaviour<PoenRacunko>();
    });
}

void Racunko_multi::start() {
    Zvuk::Reset();
    vrijeme_akt = false;
    naRedu = 1;
    VeziTablu();
    panel.Vezi();
    // Nothing on the board acts before the round has started on both phones.
    OmoguciTablu(false);
    vrijeme_text = engine::find("Vrijeme");
    rezultat_text = engine::find("Rezultat");
    rezultat_igrac1 = engine::find("Rezultat_Igrac1");
    rezultat_igrac2 = engine::find("Rezultat_Igrac2");
    pozadina = engine::find("Pozadina");
    cekam = engine::find("Cekam");
    igrac1_akt = engine::find("Igrac1_Akt");
    igrac2_akt = engine::find("Igrac2_Akt");
    rezultat1_pozadina = engine::find("Rez_Ig1_pozadina");
    rezultat2_pozadina = engine::find("Rez_Ig2_pozadina");
    SledecaIgra = engine::find("SledecaIgra");
    poenAnim = engine::find("PoenAnim");
    canvas = engine::find("Canvas");
    for (engine::Object* o :
         {cekam, igrac1_akt, igrac2_akt, rezultat1_pozadina, rezultat2_pozadina, SledecaIgra, poenAnim})
        prikazi(o, false);
    vrijeme = kVrijemeRunde;
    popunjavanje_podataka();
    prikazi(igrac1_akt, true);
    // The frame's lobby repeats, the room poll and the presence routine; they hide the frame's
    // panels and clear the match-end flags.
    PokreniSobu();
    startRoutine("PocetakMP", PocetakMP());
}

void Racunko_multi::popunjavanje_podataka() {
    panel.Popuni();
    // The answer rows carry the names too, with the shape of each player's mark.
    const Igrac& ig = Multiplayer::igrac;
    // Strana is true on player 1's phone, so both phones list player 1 first.
    const std::string& prvi = ig.Strana ? ig.Ime : ig.Suparnik_Ime;
    const std::string& drugi = ig.Strana ? ig.Suparnik_Ime : ig.Ime;
    if (engine::Object* o = engine::find("Rez_Ig1_Naziv")) o->text().set("\u25cf " + prvi);
    if (engine::Object* o = engine::find("Rez_Ig2_Naziv")) o->text().set("\u25a0 " + drugi);
}

engine::Routine Racunko_multi::PocetakMP() {
    const std::string sinh = Zaglavlje(racunko::kSinhronizacija);
    if (Multiplayer::igrac.Strana) {
        biranje_brojeva();
        PosaljiUSobu(Zaglavlje(racunko::kZadatak), racunko::TekstZadatka(TrenutniZadatak()));
        PosaljiUSobu(sinh, racunko::kPotvrda);
        co_await CekajProtivnika(0, [this, &sinh] { return PrimiPoruku(sinh); });
        PopuniBrojeve();
    } else {
        // A puzzle outside what a draw can give is dropped and the wait goes on.
        for (const double rok = Rok(0);;) {
            std::optional<racunko::Zadatak> z;
            while (!z && PrimiPoruku(Zaglavlje(racunko::kZadatak))) z = racunko::ProcitajZadatak(porukaTXT);
            if (z) {
                PostaviZadatak(*z);
                break;
            }
            if (Main_menu::samostalnaIgra) {
                biranje_brojeva();
                break;
            }
            ProvjeriRok(rok);
            co_await engine::nextFrame();
        }
        PopuniBrojeve();
        co_await CekajProtivnika(0, [this, &sinh] { return PrimiPoruku(sinh); });
        PosaljiUSobu(sinh, racunko::kPotvrda);
    }
    PocniRundu();
}

void Racunko_multi::PocniRundu() {
    prikazi(pozadina, false);
    izracunato_ = false;
    OmoguciTablu(true);
    vrijeme = kVrijemeRunde;
    vrijeme_akt = true;
}

void Racunko_multi::update() {
    if (vrijeme_akt && KorakSata(vrijeme_text)) {
        stopRoutine("Timer");
        dugme_izracunaj(true);
    }
    NazadUMecu();
}

void Racunko_multi::dugme_izracunaj(bool a) {
    if (izracunato_ || !vrijeme_akt) return;
    izracunato_ = true;
    Zvuk::Stop(Zvuk::Svi);
    if (!a) Zvuk::Play(Zvuk::Tipka);
    vrijeme_akt = false;
    startRoutine("Timer", Timer());
    OmoguciTablu(false);
    konacni = racunko::Odgovor(rjesenje_izraz);
    engine::Object* moj = Multiplayer::igrac.Strana ? rezultat_igrac1 : rezultat_igrac2;
    if (moj) moj->text().set(racunko::Tekst(konacni));
    startRoutine("RacunanjePoena", RacunanjePoena());
}

engine::Routine Racunko_multi::Timer() {
    return ZatamnjeniSat(vrijeme_text);
}
