// The turns of a pairs round: the own pick judged on this phone and reported, the opponent's
// reports applied while watching, the two-miss rule that moves a row on, and the absent player's
// turns as time-outs once the player goes on alone.

#include <algorithm>

#include "games/pairs/ParoviBanka.hpp"
#include "games/pairs/Parovi_multi.hpp"
#include "games/pairs/PorukeParova.hpp"
#include "games/pairs/PrikazParova.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "util/SifrovaniBroj.hpp"

namespace {

using parovi::napisi;
using parovi::prikazi;


float yOznake(int a) {
    return 157 - 63.0f * static_cast<float>(a);
}

}  // namespace

void Parovi_multi::PokreniKrug() {
    // A round that is over keeps both turn markers hidden through its reveal.
    if (red_pitanja > parovi::kRedova) return;
    if (Multiplayer::igrac.Strana) {
        stopRoutine("KrugServer");
        startRoutine("KrugServer", KrugServer());
    } else {
        stopRoutine("KrugClient");
        startRoutine("KrugClient", KrugClient());
    }
}

engine::Routine Parovi_multi::KrugServer() {
    return Krug();
}

engine::Routine Parovi_multi::KrugClient() {
    return Krug();
}

engine::Routine Parovi_multi::ServerProvjeraOdgovora(int a) {
    return ProvjeraOdgovora(a);
}

engine::Routine Parovi_multi::ClientProvjeraOdgovora(int a) {
    return ProvjeraOdgovora(a);
}

void Parovi_multi::dugme_click(int a) {
    if (dugmeVecPritisnuto || a < 0 || a > parovi::kRedova || red_pitanja > parovi::kRedova) return;
    // Only the player on turn picks, only while the turn's clock runs, and never a matched item;
    // the covers keep touches off the board, this keeps clicks made in code off as well.
    if (naRedu != MojBroj() || (a != 0 && !vrijeme_akt)) return;
    if (a != 0 && odg_red2[a] && !odg_red2[a]->button().interactable) return;
    dugmeVecPritisnuto = true;
    Zvuk::Stop(Zvuk::Svi);
    if (a != 0) Zvuk::Play(Zvuk::Tipka);
    vrijeme_akt = false;
    vrijeme = kVrijemePoteza;
    prikazi(iskljuci, true);
    if (Multiplayer::igrac.Strana) {
        startRoutine("ServerProvjeraOdgovora", ServerProvjeraOdgovora(a));
    } else {
        startRoutine("ClientProvjeraOdgovora", ClientProvjeraOdgovora(a));
    }
}

engine::Routine Parovi_multi::ProvjeraOdgovora(int a) {
    const int r = red_pitanja;
    Igrac& ig = Multiplayer::igrac;
    const bool prvi = ig.Strana;
    if (Pogodak(r, a)) {
        Zvuk::Play(Zvuk::Pobjeda);
        OznaciPar(r, a, prvi ? engine::kRed : ig.MojaPlava);
        util.AnimacijaPoena(2, poenAnim, canvas, 184, yOznake(a), prvi ? "cr" : "pl");
        const int ukupno = SifrovaniBroj::Dodaj(ig.Poeni, 2);
        const int poeni = SifrovaniBroj::Dodaj(ig.poenParovi, 2);
        Posalji(parovi::ZaglavljePogotka(r), parovi::TekstPogotka({ukupno, r, a, poeni}));
        co_await CekajProtivnika(0, [this, r] { return UzmiPotvrdu(parovi::ZaglavljePotvrdePogotka(r)); });
        brPromasaja = 0;
        popunjavanjePoena();
        red_pitanja = r + 1;
    } else {
        if (a != 0) Zvuk::Play(Zvuk::Poraz);
        vrijeme_akt = false;
        OznaciPogresan(a);
        Posalji(parovi::ZaglavljePromasaja(r), parovi::TekstPromasaja({r, a}));
        co_await CekajProtivnika(0, [this, r] { return UzmiPotvrdu(parovi::ZaglavljePotvrdePromasaja(r)); });
        co_await engine::seconds(1);
        OcistiLijevo(r);
        OcistiDesno(a);
        naRedu = MojBroj() == 1 ? 2 : 1;
        if (++brPromasaja > 1) {
            brPromasaja = 0;
            red_pitanja = r + 1;
        }
    }
    Zvuk::Reset();
    if (red_pitanja <= parovi::kRedova) napisi(vrijeme_txt, std::to_string(static_cast<int>(kVrijemePoteza)));
    OtvoriRed();
    prikazi(iskljuci, false);
    dugmeVecPritisnuto = false;
    // After a miss the turn has passed: this phone now watches.
    if (naRedu != MojBroj()) PokreniKrug();
}

engine::Routine Parovi_multi::Krug() {
    Zvuk::Reset();
    prikazi(igrac1_akt, naRedu == 1);
    prikazi(igrac2_akt, naRedu == 2);
    if (naRedu == MojBroj()) {
        prikazi(cekam, false);
        if (vrijeme_txt) vrijeme_txt->text().color = engine::kYellow;
        co_return;
    }
    prikazi(cekam, true);
    if (vrijeme_txt) vrijeme_txt->text().color = MatchRoomLayer::kZatamnjenSat;
    // Each move of the other player comes within its turn's clock.
    double rok = Rok(kVrijemePoteza);
    while (red_pitanja <= parovi::kRedova) {
        const int r = red_pitanja;
        // The absent player's turn is a time-out.
        if (Main_menu::samostalnaIgra)
            Multiplayer::poruke.push_back(parovi::ZaglavljePromasaja(r) + "#" +
                                          parovi::TekstPromasaja({r, 0}));
        if (PrimiPoruku(parovi::ZaglavljePogotka(r))) {
            if (PrimijeniPogodak(r, porukaTXT)) {
                Posalji(parovi::ZaglavljePotvrdePogotka(r), parovi::kPotvrda);
                SljedeciRed();
                rok = Rok(kVrijemePoteza);
            }
        } else if (PrimiPoruku(parovi::ZaglavljePromasaja(r))) {
            const auto promasaj = parovi::ProcitajPromasaj(porukaTXT);
            if (!promasaj || promasaj->red != r) {
                engine::logError("pairs match: malformed miss report dropped");
            } else {
                const int a = promasaj->a;
                vrijeme_akt = false;
                OznaciPogresan(a);
                Posalji(parovi::ZaglavljePotvrdePromasaja(r), parovi::kPotvrda);
                co_await engine::seconds(1);
                OcistiLijevo(r);
                OcistiDesno(a);
                if (++brPromasaja > 1) {
                    brPromasaja = 0;
                    ++red_pitanja;
                }
                OtvoriRed();
                naRedu = MojBroj();
                vrijeme = kVrijemePoteza;
                co_await engine::nextFrame();
                PokreniKrug();
                co_return;
            }
        }
        ProvjeriRok(rok);
        co_await engine::nextFrame();
    }
}

bool Parovi_multi::PrimijeniPogodak(int r, const std::string& sadrzaj) {
    const auto pogodak = parovi::ProcitajPogodak(sadrzaj);
    if (!pogodak) {
        engine::logError("pairs match: malformed match report dropped");
        return false;
    }
    const int a = pogodak->a;
    // The pair is checked against this phone's own bank: a reported match that is none here, or
    // of an item already matched, is dropped.
    if (pogodak->red != r || (odg_red2[a] && !odg_red2[a]->button().interactable) || !Pogodak(r, a)) {
        engine::logError("pairs match: match report that this board cannot give dropped");
        return false;
    }
    Igrac& ig = Multiplayer::igrac;
    // The mover's totals are taken only as the totals before the move plus the 2 points of this
    // match; any other claim leaves this phone's own count, which is exactly that.
    const int prije = SifrovaniBroj::Procitaj(ig.Suparnik_Poeni);
    SifrovaniBroj::Dodaj(ig.Suparnik_Poeni, 2);
    SifrovaniBroj::Dodaj(ig.Suparnik_poenParovi, 2);
    if (pogodak->ukupno != SifrovaniBroj::Procitaj(ig.Suparnik_Poeni) ||
        pogodak->poeni != SifrovaniBroj::Procitaj(ig.Suparnik_poenParovi)) {
        engine::logError("pairs match: the opponent's claimed totals " + std::to_string(pogodak->ukupno) +
                         "/" + std::to_string(pogodak->poeni) + " refused; own count " +
                         std::to_string(prije) + "+2 kept");
    }
    const bool prvi = ig.Strana;
    // On player 1's screen player 2 matches in plain blue, on player 2's player 1 in red.
    OznaciPar(r, a, prvi ? engine::kBlue : engine::kRed);
    util.AnimacijaPoena(2, poenAnim, canvas, 184, yOznake(a), prvi ? "pl" : "cr");
    brPromasaja = 0;
    popunjavanjePoena();
    return true;
}

void Parovi_multi::SljedeciRed() {
    ++red_pitanja;
    OtvoriRed();
}

void Parovi_multi::OtvoriRed() {
    if (red_pitanja <= parovi::kRedova) {
        OznaciRed(red_pitanja);
        vrijeme = kVrijemePoteza;
        vrijeme_akt = true;
    } else {
        vrijeme_akt = false;
        IskljuciDesno();
        startRoutine("LoadLevel", LoadLevel());
    }
}

bool Parovi_multi::UzmiPotvrdu(const std::string& zaglavlje) {
    while (PrimiPoruku(zaglavlje)) {
        if (parovi::JePotvrda(porukaTXT)) return true;
        engine::logError("pairs match: malformed " + zaglavlje + " dropped");
    }
    return false;
}
