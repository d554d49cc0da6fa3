// The turns of the associations match: the own turn (one clue, then answers or a pass), the
// opponent's turn as this phone replays it, the turn clock and its time-out, and the opponent
// simulated once the player plays on alone.

#include "games/associations/Asocijacije_multi.hpp"
#include "games/associations/Prikaz.hpp"
#include "games/associations/TolerantnaProvjera.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"

using namespace asocijacije;

// The clue cover iskljuci is left out on purpose: after a clue has been opened it blocks further
// clues, while the solution fields must still take a tap. dugme_click tests it separately.
bool Asocijacije_multi::Pokriveno() const {
    return prikazan(cekam) || prikazan(iskljuciSve) || rundaGotova_;
}

engine::Wait Asocijacije_multi::Potvrda() {
    return CekajProtivnika(0, [this] { return UzmiPotvrdu(kPotvrdaPoteza); });
}

void Asocijacije_multi::AktiviranjeDugmica() {
    Osvjezi(false);
    prikazi(iskljuci, false);
}

void Asocijacije_multi::PrikaziSvojPotez() {
    prikazi(cekam, false);
    if (vrijeme_txt) vrijeme_txt->text().color = Zuta();
    prikazi(Ja() == 1 ? igrac1_akt : igrac2_akt, true);
    prikazi(Ja() == 1 ? igrac2_akt : igrac1_akt, false);
}

void Asocijacije_multi::PrikaziTudjiPotez() {
    prikazi(cekam, true);
    if (vrijeme_txt) {
        engine::Color c = Zuta();
        // About 76 of 255, so the clock is dimmed while the opponent moves; PrikaziSvojPotez sets
        // the full yellow again.
        c.a = static_cast<decltype(c.a)>(255 * 0.3f);
        vrijeme_txt->text().color = c;
    }
    prikazi(Ja() == 1 ? igrac2_akt : igrac1_akt, true);
    prikazi(Ja() == 1 ? igrac1_akt : igrac2_akt, false);
}

engine::Routine Asocijacije_multi::KrugServer() {
    return Krug();
}

engine::Routine Asocijacije_multi::KrugClient() {
    return Krug();
}

engine::Routine Asocijacije_multi::Krug() {
    if (NaPotezu()) {
        PrikaziSvojPotez();
        co_await engine::nextFrame();
        co_return;
    }
    PrikaziTudjiPotez();
    if (Main_menu::samostalnaIgra) Simuliraj();
    omoguci(Dalje, false);
    // Each move of the other player comes within its turn's clock, which every move restarts.
    double rok = Rok(kPotez);
    for (;;) {
        if (Main_menu::samostalnaIgra && !samostalnaIzabrana) Simuliraj();
        if (PrimiPoruku(kOtvaranje)) {
            if (PrimijeniOtvaranje(porukaTXT)) {
                Posalji(kPotvrdaPoteza, kPotvrda);
                omoguci(Dalje, false);
                rok = Rok(kPotez);
            }
            continue;
        }
        if (PrimiPoruku(kOdgovor)) {
            const auto odg = ProcitajOdgovor(porukaTXT);
            if (!odg) continue;
            izabran = odg->k;
            izabran_txt = odg->tekst;
            polje(izabran).Text(izabran_txt);
            polje(izabran).Boja(Zuta());
            Posalji(kPotvrdaPoteza, kPotvrda);
            vrijeme_akt = false;
            SamoProvjera(izabran);
            const bool tacno = pogodak;
            // Counted from the move as the mover counted it, before the answer changes the board.
            const int noviKorak = UzmiKorak(odg->korak, SljedeciKorak(tacno));
            if (!tacno) co_await engine::seconds(1);
            provjera(izabran);
            if (rundaGotova_) co_return;
            prikazi(iskljuciSve, false);
            PostaviSat(kPotez);
            PokreniSat();
            if (ProvjeraPopunjenosti()) omoguci(Dalje, true);
            korak = noviKorak;
            if (korak > 2) {
                kraj();
                co_return;
            }
            if (tacno) {
                omoguci(Dalje, false);
                rok = Rok(kPotez);
                continue;
            }
            OkreniRed();
            PrikaziSvojPotez();
            co_return;
        }
        if (PrimiPoruku(kDalje)) {
            const auto poslani = ProcitajDalje(porukaTXT);
            if (!poslani) continue;
            // The simulated opponent's passes leave the count as it is.
            const int noviKorak =
                UzmiKorak(poslani->korak, Main_menu::samostalnaIgra ? korak : SljedeciKorak(false));
            if (ProvjeraPopunjenosti()) omoguci(Dalje, true);
            korak = noviKorak;
            const bool gotovo = korak > 2;
            // The mover waits for this acknowledgement also when its pass ends the round.
            Posalji(kPotvrdaPoteza, kPotvrda);
            prikazi(iskljuciSve, false);
            if (gotovo) {
                kraj();
                co_return;
            }
            OkreniRed();
            PostaviSat(kPotez);
            PokreniSat();
            co_await engine::seconds(0.5);
            AktiviranjeDugmica();
            PrikaziSvojPotez();
            co_return;
        }
        ProvjeriRok(rok);
        co_await engine::nextFrame();
    }
}

bool Asocijacije_multi::PrimijeniOtvaranje(const std::string& sadrzaj) {
    // Only a clue field: any other number is dropped before it is used.
    const auto o = asocijacije::ProcitajOtvaranje(sadrzaj);
    if (!o) return false;
    OtvoriPolje(o->k);
    return true;
}

std::optional<Odgovor> Asocijacije_multi::ProcitajOdgovor(const std::string& sadrzaj) const {
    auto odg = asocijacije::ProcitajOdgovor(sadrzaj, kNajviseZnakova);
    if (!odg) return std::nullopt;
    // Only a field that can be answered now: never a done one, never a column without an open
    // clue, never the final before a column is solved.
    const int k = odg->k;
    const MojeDugme2& d = polje(k);
    if (d.Zavrseno) return std::nullopt;
    bool moze = d.Moguce;
    for (int f = k - 4; k != kKonacno && f < k; ++f) moze = moze || polje(f).Otvoreno();
    if (!moze) return std::nullopt;
    return odg;
}

bool Asocijacije_multi::UzmiPotvrdu(const char* zaglavlje) {
    while (PrimiPoruku(zaglavlje)) {
        if (JePotvrda(porukaTXT)) return true;
        engine::logError(std::string("associations match: malformed ") + zaglavlje + " dropped");
    }
    return false;
}

int Asocijacije_multi::SljedeciKorak(bool uspjesan) const {
    if (uspjesan) return 0;
    return ProvjeraPopunjenosti() ? korak + 1 : korak;
}

int Asocijacije_multi::UzmiKorak(int poslani, int moj) const {
    // The count decides when the round ends: a peer's claim is not taken over.
    if (poslani != moj)
        engine::logWarning("associations match: the opponent's count of unsuccessful turns " +
                           std::to_string(poslani) + " differs from this phone's " + std::to_string(moj) +
                           "; this phone's kept");
    return moj;
}

void Asocijacije_multi::dugme_click(int k) {
    if (dugmeVecPritisnuto || !JeTrag(k) || !NaPotezu() || Pokriveno() || prikazan(iskljuci)) return;
    dugmeVecPritisnuto = true;
    Zvuk::Play(Zvuk::Tipka);
    prikazi(iskljuci, true);
    if (polje(k).Otvoreno()) return;
    pritisnuto = true;
    startRoutine("DugmePritisnuto2", DugmePritisnuto2(k));
}

engine::Routine Asocijacije_multi::DugmePritisnuto2(int k) {
    OtvoriPolje(k);
    PostaviMoguce();
    Posalji(kOtvaranje, TekstOtvaranja({k}));
    vrijeme_akt = false;
    co_await Potvrda();
    // The clock goes on from where it stopped.
    PokreniSat();
    omoguci(Dalje, true);
    dugmeVecPritisnuto = false;
    aktiviraj_rezultate();
}

void Asocijacije_multi::PrijeTastature() {
    prikazi(iskljuci, false);
    // No pass while an answer is being typed; Odustao allows it again.
    omoguci(Dalje, false);
}

void Asocijacije_multi::TastaturaOtvorena() {
    for (int k = 1; k <= kKonacno; ++k) polje(k).Aktivno(false);
}

void Asocijacije_multi::Potvrdi() {
    startRoutine("TastaturaClickEnter", TastaturaClickEnter());
}

void Asocijacije_multi::Odustao() {
    aktiviraj_rezultate();
    omoguci(Dalje, true);
}

void Asocijacije_multi::Netacno() {
    // The win and lose sounds come from the answer routine; the clue cover goes with the answer.
    prikazi(iskljuci, false);
}

// A solved column keeps the turn but brings no new clue, so the cover that dugme_click tests goes
// back up.
void Asocijacije_multi::KolonaRijesena() {
    prikazi(iskljuci, true);
}

void Asocijacije_multi::SamoProvjera(int k) {
    pogodak = JeRjesenje(k) && Prihvacen(izabran_txt, polje(k).Rjesenje());
}

engine::Routine Asocijacije_multi::TastaturaClickEnter() {
    vrijeme_akt = false;
    SakrijTastaturu();
    prikazi(iskljuci, true);
    SamoProvjera(izabran);
    korak = SljedeciKorak(pogodak);
    const bool tacno = pogodak;
    Zvuk::Stop(Zvuk::Svi);
    Zvuk::Reset();
    Zvuk::Play(tacno ? Zvuk::Pobjeda : Zvuk::Poraz);
    Posalji(kOdgovor, TekstOdgovora({izabran, izabran_txt, korak}));
    co_await Potvrda();
    SamoProvjera(izabran);
    if (!pogodak) co_await engine::seconds(1);
    const int k = izabran;
    provjera(k);
    if (rundaGotova_) co_return;
    PostaviSat(kPotez);
    PokreniSat();
    if (korak > 2) {
        kraj();
        co_return;
    }
    if (!tacno) {
        pritisnuto = false;
        OkreniRed();
        PokreniKrug();
        prikazi(iskljuci, false);
        co_return;
    }
    omoguci(Dalje, true);
}

void Asocijacije_multi::daljeClick() {
    if (!NaPotezu() || Pokriveno()) return;
    vrijeme_akt = false;
    Zvuk::Stop(Zvuk::Svi);
    Zvuk::Reset();
    Zvuk::Play(Zvuk::Tipka);
    startRoutine("daljeClickCor", daljeClickCor());
}

engine::Routine Asocijacije_multi::daljeClickCor() {
    omoguci(Dalje, false);
    prikazi(iskljuciSve, true);
    pritisnuto = false;
    korak = SljedeciKorak(false);
    OkreniRed();
    Posalji(kDalje, TekstDalje({korak}));
    co_await Potvrda();
    prikazi(iskljuciSve, false);
    PostaviSat(kPotez);
    PokreniSat();
    if (korak > 2) {
        kraj();
        co_return;
    }
    AktiviranjeDugmica();
    PokreniKrug();
}

void Asocijacije_multi::OdbaciUnos() {
    SakrijTastaturu();
    for (int r : kKolone) VratiNatpis(r);
    VratiNatpis(kKonacno);
}

engine::Routine Asocijacije_multi::IstekloVrijeme() {
    prikazi(iskljuciSve, true);
    if (prikazan(cekam)) {
        // The opponent's clock ran out on this phone: its own phone passes for it.
        pritisnuto = false;
        co_return;
    }
    OdbaciUnos();
    const int k = PrviZatvoreni();
    if (!pritisnuto && k) {
        OtvoriPolje(k);
        Posalji(kOtvaranje, TekstOtvaranja({k}));
        co_await Potvrda();
    }
    pritisnuto = false;
    startRoutine("daljeClickCor", daljeClickCor());
}

void Asocijacije_multi::Simuliraj() {
    samostalnaIzabrana = true;
    prikazi(iskljuciSve, true);
    OdbaciUnos();
    if (const int k = PrviZatvoreni()) {
        OtvoriPolje(k);
        Multiplayer::poruke.push_back(std::string(kOtvaranje) + "#" + TekstOtvaranja({k}));
    }
    Multiplayer::poruke.push_back(std::string(kDalje) + "#" + TekstDalje({korak}));
    pritisnuto = false;
}
