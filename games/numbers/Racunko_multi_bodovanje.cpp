// The result exchange of a round, player 1's decision, the verdict on both phones, the step
// between the rounds and the move to the code-breaking game.

#include <climits>
#include <cstdlib>

#include "games/numbers/RacunkoIzraz.hpp"
#include "games/numbers/Racunko_multi.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "util/Objekti.hpp"
#include "util/SifrovaniBroj.hpp"

namespace {

using objekti::napisi;
using objekti::prikazi;

// An answer is a whole number far below 2^31; a larger double is held at the limit.
int KaoCijeli(double v) {
    // Converting a double beyond int's range is undefined, so the limit is tested before the cast.
    return v >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(v);
}

}  // namespace

// The smaller distance to the target wins, with 15 points for an exact answer and 10 otherwise.
// For target 500, answers 498 and 505 are 2 and 5 away, giving {1, 10}; 498 and 502 are equally
// near, giving {1, 10} in round 1 and {2, 10} in round 2.
Racunko_multi::Presuda Racunko_multi::Odluci(int cilj, long long a1, long long a2, int runda) {
    const long long d1 = std::llabs(cilj - a1), d2 = std::llabs(cilj - a2);
    const int tie = runda == 1 ? 1 : 2;
    if (d1 == 0 && d2 != 0) return {1, 15};
    if (d1 != 0 && d2 == 0) return {2, 15};
    if (d1 == 0 && d2 == 0) return {tie, 15};
    // A player without a valid answer never takes the 10 points.
    if (d1 < d2) return a1 > 0 ? Presuda{1, 10} : Presuda{};
    // For target 3, answers 10 and 0 are 7 and 3 away: player 2 is nearer but has no valid answer,
    // so nobody scores.
    if (d2 < d1) return a2 > 0 ? Presuda{2, 10} : Presuda{};
    // On equal distances the points are not passed on: for target 5, answers 0 and 10 give nothing
    // in round 1, where player 1 has the tie-break.
    return (tie == 1 ? a1 : a2) > 0 ? Presuda{tie, 10} : Presuda{};
}

Racunko_multi::Presuda Racunko_multi::SamostalnaPresuda(double konacni, int cilj) {
    // konacni has been through the validity rule, so it is whole and can be compared with the
    // target exactly.
    if (konacni == cilj) return {2, 15};
    if (konacni > 0) return {2, 10};
    return {};
}

std::optional<racunko::Rezultat> Racunko_multi::UzmiRezultat(double rok) {
    while (PrimiPoruku(Zaglavlje(racunko::kRezultat))) {
        if (auto r = racunko::ProcitajRezultat(porukaTXT)) return r;
    }
    ProvjeriRok(rok);
    if (!Main_menu::samostalnaIgra) return std::nullopt;
    return racunko::Rezultat{0, " "};
}

void Racunko_multi::PrimijeniPresudu(const Presuda& p) {
    if ((p.pobjednik != 1 && p.pobjednik != 2) || p.poeni <= 0) return;
    Igrac& ig = Multiplayer::igrac;
    const bool moja = (p.pobjednik == 1) == ig.Strana;
    SifrovaniBroj::Dodaj(moja ? ig.Poeni : ig.Suparnik_Poeni, p.poeni);
    SifrovaniBroj::Dodaj(moja ? ig.poenRacunko : ig.Suparnik_poenRacunko, p.poeni);
    popunjavanje_podataka();
    Zvuk::Play(moja ? Zvuk::Pobjeda : Zvuk::Poraz);
    prikazi(p.pobjednik == 1 ? rezultat1_pozadina : rezultat2_pozadina, true);
    // The label rises beside the winner's answer.
    engine::Object* red = p.pobjednik == 1 ? rezultat_igrac1 : rezultat_igrac2;
    const engine::Vec2 gdje = red ? red->position() : engine::Vec2{};
    util.AnimacijaPoena(p.poeni, poenAnim, canvas, gdje.x + 220, gdje.y, p.pobjednik == 1 ? "cr" : "pl");
}

engine::Routine Racunko_multi::RacunanjePoena() {
    const std::string kraj = Zaglavlje(racunko::kKraj);
    prikazi(cekam, true);
    std::optional<racunko::Rezultat> njegov;
    if (Multiplayer::igrac.Strana) {
        PosaljiUSobu(kraj, racunko::kPotvrda);
        // The other player may still have what is left of the round's clock.
        co_await CekajProtivnika(OstatakSata(), [this, &kraj] { return PrimiPoruku(kraj); });
        stopRoutine("Timer");
        PosaljiUSobu(Zaglavlje(racunko::kRezultat), racunko::TekstRezultata(konacni, rjesenje_izraz));
        for (const double rok = Rok(0); !(njegov = UzmiRezultat(rok));) co_await engine::nextFrame();
        napisi(rezultat_igrac2, std::to_string(njegov->odgovor));
        napisi(rezultat_text, njegov->izraz);
        igrac1_konacni = KaoCijeli(konacni);
        igrac2_konacni = static_cast<int>(njegov->odgovor);
        const Presuda p = Odluci(broj, igrac1_konacni, igrac2_konacni, naRedu);
        PrimijeniPresudu(p);
        panel.PopuniPoene();
        PosaljiUSobu(Zaglavlje(racunko::kPresuda), racunko::TekstPresude(p));
    } else {
        co_await CekajProtivnika(OstatakSata(), [this, &kraj] { return PrimiPoruku(kraj); });
        stopRoutine("Timer");
        PosaljiUSobu(kraj, racunko::kPotvrda);
        for (const double rok = Rok(0); !(njegov = UzmiRezultat(rok));) co_await engine::nextFrame();
        PosaljiUSobu(Zaglavlje(racunko::kRezultat), racunko::TekstRezultata(konacni, rjesenje_izraz));
        napisi(rezultat_igrac1, std::to_string(njegov->odgovor));
        napisi(rezultat_text, njegov->izraz);
        // A verdict outside what player 1 can send is dropped and the wait goes on.
        std::optional<Presuda> p;
        for (const double rok = Rok(0);;) {
            while (!p && PrimiPoruku(Zaglavlje(racunko::kPresuda))) p = racunko::ProcitajPresudu(porukaTXT);
            if (p) break;
            if (Main_menu::samostalnaIgra) {
                p = SamostalnaPresuda(konacni, broj);
                break;
            }
            ProvjeriRok(rok);
            co_await engine::nextFrame();
        }
        PrimijeniPresudu(*p);
    }
    prikazi(cekam, false);
    ProvjeraReda();
}

void Racunko_multi::ProvjeraReda() {
    stopAllRoutines();
    PokreniProvjeru();
    if (vrijeme_text) vrijeme_text->text().color = engine::kYellow;
    if (naRedu == 1) {
        startRoutine("DrugiKrug", DrugiKrug());
    } else {
        startRoutine("LoadNextLevel", LoadNextLevel());
    }
}

void Racunko_multi::PokaziOdbrojavanje(const std::string& natpis) {
    napisi(engine::find("SledecaIgraTxt"), natpis);
    prikazi(SledecaIgra, true);
    prikazi(igrac1_akt, false);
    prikazi(igrac2_akt, false);
    if (vrijeme_text) vrijeme_text->text().color = engine::kGreen;
}

engine::Routine Racunko_multi::DrugiKrug() {
    PokaziOdbrojavanje("Sledeća runda");
    Zvuk::Reset();
    naRedu = 2;
    for (int n = 6; n >= 0; --n) {
        napisi(vrijeme_text, std::to_string(n));
        co_await engine::seconds(1);
    }
    if (vrijeme_text) vrijeme_text->text().color = engine::kYellow;
    prikazi(SledecaIgra, false);
    prikazi(pozadina, true);
    IsprazniTablu();
    napisi(rezultat_text, "");
    konacni = 0;
    prikazi(rezultat1_pozadina, false);
    prikazi(rezultat2_pozadina, false);
    napisi(rezultat_igrac1, "???");
    napisi(rezultat_igrac2, "???");
    napisi(broj_text, "");
    for (int n = 1; n <= racunko::kBrojeva; ++n) napisi(dugme_txt[static_cast<std::size_t>(n)], "");
    popunjavanje_podataka();
    // The buttons stay off until round 2 has started on both phones: an early compute would
    // end the round before its puzzle is there.
    OmoguciTablu(false);
    prikazi(igrac2_akt, true);
    startRoutine("PocetakMP", PocetakMP());
}

engine::Routine Racunko_multi::LoadNextLevel() {
    PokaziOdbrojavanje("Sledeća igra: Kombinacije");
    for (int n = 6; n >= 0; --n) {
        napisi(vrijeme_text, std::to_string(n));
        co_await engine::seconds(1);
    }
    prikazi(SledecaIgra, false);
    // Cancelled while this object still exists, before the next scene takes over.
    cancelInvoke("ReceiveData");
    engine::loadScene("Kombinacije_multi");
}
