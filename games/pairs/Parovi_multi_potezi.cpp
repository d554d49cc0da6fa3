// The turns of a pairs round: the own pick judged on this phone and reported, the opponent's
// reports applied while watching, the two-miss rule that moves a row on, and the absent player's
// turns as time-outs once the player goes on alone.

#include <algorithm>

#include "games/pairs/ParoviBanka.hpp"
#include "games/pairs/Parovi_multi.hpp"
#include "games/pairs/PrikazParova.hpp"
#include "net/Multiplayer.hpp"
#include "net/Poruka.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "util/SifrovaniBroj.hpp"

namespace {

using parovi::napisi;
using parovi::prikazi;

std::string red(int r) {
    return std::to_string(r);
}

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
        Posalji("5pog" + red(r), std::to_string(ukupno) + "|" + red(r) + "|" + std::to_string(a) + "|" +
                                     std::to_string(poeni));
        co_await CekajProtivnika(0, [this, r] { return PrimiPoruku("5prPog" + red(r)); });
        brPromasaja = 0;
        popunjavanjePoena();
        red_pitanja = r + 1;
    } else {
        if (a != 0) Zvuk::Play(Zvuk::Poraz);
        vrijeme_akt = false;
        OznaciPogresan(a);
        Posalji("5pro" + red(r), red(r) + "|" + std::to_string(a));
        co_await CekajProtivnika(0, [this, r] { return PrimiPoruku("5prPro" + red(r)); });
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
        if (Main_menu::samostalnaIgra) Multiplayer::poruke.push_back("5pro" + red(r) + "#" + red(r) + "|0");
        if (PrimiPoruku("5pog" + red(r))) {
            if (PrimijeniPogodak(r, porukaTXT)) {
                Posalji("5prPog" + red(r), "0");
                SljedeciRed();
                rok = Rok(kVrijemePoteza);
            }
        } else if (PrimiPoruku("5pro" + red(r))) {
            const auto polja = poruka::Podijeli(porukaTXT, '|');
            const auto rr = polja.size() == 2 ? poruka::Broj(polja[0]) : std::nullopt;
            const auto a = polja.size() == 2 ? poruka::Broj(polja[1]) : std::nullopt;
            if (rr != r || !a || *a < 0 || *a > parovi::kRedova) {
                engine::logError("pairs match: malformed miss report dropped");
            } else {
                vrijeme_akt = false;
                OznaciPogresan(*a);
                Posalji("5prPro" + red(r), "0");
                co_await engine::seconds(1);
                OcistiLijevo(r);
                OcistiDesno(*a);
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
    const auto polja = poruka::Podijeli(sadrzaj, '|');
    if (polja.size() != 4) {
        engine::logError("pairs match: malformed match report dropped");
        return false;
    }
    const auto ukupno = poruka::Broj(polja[0]);
    const auto rr = poruka::Broj(polja[1]);
    const auto a = poruka::Broj(polja[2]);
    const auto poeni = poruka::Broj(polja[3]);
    // The button index is checked before it picks a button, and the pair against this phone's
    // own bank: a reported match that is none here, or of an item already matched, is dropped.
    if (!ukupno || !poeni || rr != r || !a || *a < 1 || *a > parovi::kRedova ||
        (odg_red2[*a] && !odg_red2[*a]->button().interactable) || !Pogodak(r, *a)) {
        engine::logError("pairs match: match report that this board cannot give dropped");
        return false;
    }
    Igrac& ig = Multiplayer::igrac;
    // The mover's totals are taken only as the totals before the move plus the 2 points of this
    // match; any other claim leaves this phone's own count, which is exactly that.
    const int prije = SifrovaniBroj::Procitaj(ig.Suparnik_Poeni);
    SifrovaniBroj::Dodaj(ig.Suparnik_Poeni, 2);
    SifrovaniBroj::Dodaj(ig.Suparnik_poenParovi, 2);
    if (*ukupno != SifrovaniBroj::Procitaj(ig.Suparnik_Poeni) ||
        *poeni != SifrovaniBroj::Procitaj(ig.Suparnik_poenParovi)) {
        engine::logError("pairs match: the opponent's claimed totals " + polja[0] + "/" + polja[3] +
                         " refused; own count " + std::to_string(prije) + "+2 kept");
    }
    const bool prvi = ig.Strana;
    // On player 1's screen player 2 matches in plain blue, on player 2's player 1 in red.
    OznaciPar(r, *a, prvi ? engine::kBlue : engine::kRed);
    util.AnimacijaPoena(2, poenAnim, canvas, 184, yOznake(*a), prvi ? "pl" : "cr");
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
