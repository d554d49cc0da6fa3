// A round of the match: its start on both sides, the guesser's rows and time-out, the watcher's
// replay, and the last chance that follows a round the guesser did not solve.

#include <cmath>

#include "games/codebreak/Kombinacije_multi.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/object.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "util/Objekti.hpp"
#include "util/SifrovaniBroj.hpp"

using objekti::prikazi;

namespace {

engine::Color zuta(float a) {
    return engine::withAlpha(engine::kYellow, a);
}

bool sam() {
    return Main_menu::samostalnaIgra;
}

// The replacement row of an absent opponent: four times symbol 1.
constexpr kombinacije::Red kJedinice{0, 1, 1, 1, 1};

}  // namespace

void Kombinacije_multi::IzvuciZaRundu() {
    do {
        biranje_kombinacije();
    } while (naRedu == 2 && kombinacije::Cifre(kombinacija) == prvaKombinacija);
}

void Kombinacije_multi::PocniSat(bool pogadjam) {
    VrijemeBoja(zuta(pogadjam ? 1.0f : 0.3f));
    prikazi(pozadina, false);
    vrijeme_akt = true;
}

engine::Routine Kombinacije_multi::PocetakMP() {
    const std::string komb = kombinacije::ZaglavljeTajne(naRedu);
    const std::string sinh = kombinacije::ZaglavljeSinhronizacije(naRedu);
    if (JaPogadjam()) {
        IzvuciZaRundu();
        if (naRedu == 1) prvaKombinacija = kombinacije::Cifre(kombinacija);
        PosaljiUSobu(komb, kombinacije::TekstTajne(kombinacija));
        PosaljiUSobu(sinh, std::string(kombinacije::kSinhronizacija));
        co_await CekajProtivnika(0, [this, &sinh] { return PrimiSinhronizaciju(sinh); });
        if (naRedu == 1) {
            vrijeme = kVrijeme;
            VrijemeBoja(zuta(1));
        }
        prikazi(pozadina, false);
        OmoguciZnakove(true);
        vrijeme_akt = true;
        co_return;
    }
    for (const double rok = Rok(0);;) {
        if (PrimiPoruku(komb)) {
            // A secret with a symbol outside 1 to 6 or a field too many or too few is dropped.
            if (auto tajna = kombinacije::ProcitajTajnu(porukaTXT)) {
                kombinacija = *tajna;
                break;
            }
            continue;
        }
        if (sam()) {
            IzvuciZaRundu();
            break;
        }
        ProvjeriRok(rok);
        co_await engine::nextFrame();
    }
    if (naRedu == 1) {
        prvaKombinacija = kombinacije::Cifre(kombinacija);
        prikazi(pozadina, false);
    }
    startRoutine("ClientStrana", ClientStrana());
}

void Kombinacije_multi::iskljucivanje_dugmica() {
    prikazi(provjeri, false);
    PrikaziZnakove(false);
    for (int r = 1; r <= kombinacije::kRedova; ++r) {
        PrikaziRed(r, false);
        PrikaziOznake(r, false);
        ReagujeRed(r, false);
    }
}

engine::Routine Kombinacije_multi::ClientStrana() {
    const std::string sinh = kombinacije::ZaglavljeSinhronizacije(naRedu);
    iskljucivanje_dugmica();
    prikazi(zatamni, true);
    PrikaziRed(1, true);
    co_await CekajProtivnika(0, [this, &sinh] { return PrimiSinhronizaciju(sinh); });
    PosaljiUSobu(sinh, std::string(kombinacije::kSinhronizacija));
    vrijeme = kVrijeme;
    PocniSat(false);
    // Every row of the guesser comes within its round's clock.
    for (const double rok = Rok(kVrijeme);;) {
        if (KkojiRed <= kombinacije::kRedova) {
            std::optional<kombinacije::PoslaniRed> red;
            if (sam()) {
                red = kombinacije::PoslaniRed{0, KkojiRed, kJedinice};
            } else {
                red = [this]() -> std::optional<kombinacije::PoslaniRed> {
                    // The lowest pending row not yet replayed: rows arrive in order, and a row
                    // number that goes backwards is never taken.
                    for (int r = KkojiRed; r <= kombinacije::kRedova; ++r) {
                        const std::string zaglavlje = kombinacije::ZaglavljeReda(naRedu, r);
                        while (PrimiPoruku(zaglavlje)) {
                            auto p = kombinacije::ProcitajPoslaniRed(porukaTXT);
                            if (p && p->red == r) return p;
                        }
                    }
                    return std::nullopt;
                }();
            }
            if (red && !OdigrajRed(*red)) co_return;
        }
        ProvjeriRok(rok);
        co_await engine::nextFrame();
    }
}

bool Kombinacije_multi::OdigrajRed(const kombinacije::PoslaniRed& red) {
    KojiRed = red.red;
    KkojiRed = KojiRed + 1;
    dugmici[KojiRed] = red.polja;
    PrikaziRed(KojiRed, true);
    ReagujeRed(KojiRed, false);
    popunjavanje_reda();
    provjera_rezultata();
    ispisivanje_pogodjenih();
    if (provjeri) provjeri->button().interactable = false;
    if (pogodjeno) {
        vrijeme_akt = false;
        // Credited by the row number, as the guesser credits itself: both phones agree even when
        // this phone missed a row.
        Upisi(false, kombinacije::BodoviZaRed(KojiRed), BojaPogadjaca());
        kraj();
        return false;
    }
    if (KojiRed >= kombinacije::kRedova) {
        ZadnjaSansaPocetak();
        return false;
    }
    PrikaziRed(KojiRed + 1, true);
    ReagujeRed(KojiRed + 1, false);
    return true;
}

void Kombinacije_multi::dugme_provjeri_click(bool a) {
    if (rundaZavrsena_) return;
    if (!JaPogadjam()) {
        if (!a && KojiRed == kombinacije::kZadnjaSansa) ZadnjaSansaProvjera();
        return;
    }
    // One submit per row: none once row 6 has gone, and a player's submit only of a full row.
    if (KojiRed > kombinacije::kRedova || (!a && !RedPun())) return;
    Zvuk::Stop(Zvuk::Svi);
    if (!a) Zvuk::Play(Zvuk::Tipka);
    if (provjeri) provjeri->button().interactable = false;
    DugmeKrajReda();
}

void Kombinacije_multi::DugmeKrajReda() {
    const int red = KojiRed;
    PosaljiUSobu(kombinacije::ZaglavljeReda(naRedu, red),
                 kombinacije::TekstPoslanogReda({SifrovaniBroj::Procitaj(poeni_igra), red, dugmici[red]}));
    provjera_rezultata();
    ispisivanje_pogodjenih();
    if (provjeri) provjeri->button().interactable = false;
    if (pogodjeno) {
        Zvuk::Play(Zvuk::Pobjeda);
        Upisi(true, kombinacije::BodoviZaRed(red), BojaPogadjaca());
        kraj();
        return;
    }
    // Every failed row sounds the lose tone.
    Zvuk::Play(Zvuk::Poraz);
    if (red < kombinacije::kRedova) {
        novi_red();
        return;
    }
    startRoutine("CekajZadnjuSansu", CekajZadnjuSansu());
}

void Kombinacije_multi::IsteklaPogadjacu() {
    // Row 6 goes with whatever it holds: normally empty, so it fails and the last chance follows.
    KojiRed = kombinacije::kRedova;
    KkojiRed = kombinacije::kRedova;
    dugme_provjeri_click(true);
}

engine::Routine Kombinacije_multi::CekajZadnjuSansu() {
    PrikaziMarker(naRedu == 1 ? 2 : 1);
    vrijeme_akt = false;
    vrijeme = kVrijemeSanse;
    KojiRed = kombinacije::kZadnjaSansa;
    SifrovaniBroj::Postavi(poeni_igra, 5);
    OmoguciZnakove(false);
    prikazi(cekam, true);
    VrijemeBoja(zuta(0.3f));
    const std::string rez = kombinacije::ZaglavljeZadnjeSanse(naRedu);
    kombinacije::Red red{};
    for (const double rok = Rok(kVrijemeSanse);;) {
        if (PrimiPoruku(rez)) {
            // Cells outside 0 to 6 or a wrong field count: dropped, the wait goes on.
            if (auto r = kombinacije::ProcitajZadnjuSansu(porukaTXT)) {
                red = *r;
                break;
            }
            continue;
        }
        if (sam()) {
            red = kJedinice;
            break;
        }
        // Shown only: the other phone's clock ends the last chance, this deadline a silent one.
        KorakSata(vrijeme_text, false);
        ProvjeriRok(rok);
        co_await engine::nextFrame();
    }
    dugmici[KojiRed] = red;
    PrikaziRed(KojiRed, true);
    ReagujeRed(KojiRed, false);
    popunjavanje_reda();
    if (provjeri) provjeri->button().interactable = false;
    provjera_rezultata();
    ispisivanje_pogodjenih();
    if (pogodjeno) Upisi(false, kombinacije::BodoviZaRed(KojiRed), BojaSanse());
    prikazi(cekam, false);
    kraj();
}

void Kombinacije_multi::ZadnjaSansaPocetak() {
    prikazi(zatamni, false);
    vrijeme_akt = false;
    PrikaziMarker(naRedu == 1 ? 2 : 1);
    PrikaziRed(kombinacije::kZadnjaSansa, true);
    prikazi(provjeri, true);
    if (provjeri) provjeri->button().interactable = false;
    PrikaziZnakove(true);
    OmoguciZnakove(true);
    KojiRed = kombinacije::kZadnjaSansa;
    ReagujeRed(KojiRed, true);
    vrijeme = kVrijemeSanse;
    Zvuk::Reset();
    VrijemeBoja(zuta(1));
    startRoutine("OdbrojavanjeSanse", OdbrojavanjeSanse());
}

engine::Routine Kombinacije_multi::OdbrojavanjeSanse() {
    for (;;) {
        co_await engine::nextFrame();
        const bool isteklo = KorakSata(vrijeme_text, zaustaviVrijeme != 1);
        if (zaustaviVrijeme == 1) co_return;
        if (isteklo) {
            // Row 7 is not checked here, whatever it holds: the time ran out.
            Zvuk::Stop(Zvuk::Svi);
            Zvuk::Play(Zvuk::Poraz);
            PosaljiUSobu(kombinacije::ZaglavljeZadnjeSanse(naRedu),
                         kombinacije::TekstZadnjeSanse(kombinacije::kIstekaoRed));
            kraj();
            co_return;
        }
    }
}

void Kombinacije_multi::ZadnjaSansaProvjera() {
    if (zaustaviVrijeme == 1 || !RedPun()) return;
    Zvuk::Stop(Zvuk::Svi);
    Zvuk::Play(Zvuk::Tipka);
    if (provjeri) provjeri->button().interactable = false;
    zaustaviVrijeme = 1;
    SifrovaniBroj::Postavi(poeni_igra, 5);
    OmoguciZnakove(false);
    PosaljiUSobu(kombinacije::ZaglavljeZadnjeSanse(naRedu), kombinacije::TekstZadnjeSanse(dugmici[KojiRed]));
    provjera_rezultata();
    ispisivanje_pogodjenih();
    if (!pogodjeno) {
        Zvuk::Play(Zvuk::Poraz);
        kraj();
        return;
    }
    Zvuk::Play(Zvuk::Pobjeda);
    Upisi(true, kombinacije::BodoviZaRed(KojiRed), BojaSanse());
    kraj();
}
