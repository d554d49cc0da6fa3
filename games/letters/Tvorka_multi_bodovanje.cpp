// Scoring and result display of a round, the step between the rounds and the move to the numbers
// game.

#include <algorithm>
#include <cmath>
#include <utility>

#include "games/letters/Tvorka_multi.hpp"
#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "util/Objekti.hpp"
#include "util/SifrovaniBroj.hpp"
#include "util/SjajDugmeta.hpp"

namespace {

using objekti::napisi;
using objekti::prikazi;

// Both point animations share one x; the y alone separates the own row from the opponent's.
constexpr float kMojX = 164, kMojY = -34, kNjegovY = -124;

}  // namespace

// With a computer's word of 9 letters, a valid 9-letter word gives 9 + 5 = 14 and a valid 8-letter
// word gives 8.
int Tvorka_multi::BodoviRijeci(const std::string& rijec, bool tacna, int slovaRacunara) {
    if (!tacna) return 0;
    const int l = tvorka::BrojSlova(rijec);
    return l + (l >= slovaRacunara ? 5 : 0);
}

// The 5-point bonus goes to the higher score, and a tie above zero is settled by the round. Two
// valid 8-letter words against a 9-letter computer's word tie at 8:8; round 1 makes it 13:8 with
// code 1, round 2 makes it 8:13 with code 2. When both words score nothing, the code stays 0 and
// nobody gets a bonus.
Tvorka_multi::Bodovanje Tvorka_multi::Boduj(const std::string& rijec1, bool tacna1, const std::string& rijec2,
                                            bool tacna2, int slovaRacunara, int runda) {
    Bodovanje b;
    b.p1 = BodoviRijeci(rijec1, tacna1, slovaRacunara);
    b.p2 = BodoviRijeci(rijec2, tacna2, slovaRacunara);
    if (b.p1 > b.p2 || (b.p1 == b.p2 && b.p1 > 0 && runda == 1)) {
        b.p1 += 5;
        b.kod = 1;
    } else if (b.p2 > b.p1 || (b.p1 == b.p2 && b.p2 > 0)) {
        b.p2 += 5;
        b.kod = 2;
    }
    return b;
}

void Tvorka_multi::PrikaziRezultatRunde(bool mojaBolja, int moji, int njegovi, const std::string& mojaBoja,
                                        const std::string& njegovaBoja) {
    if (mojaBolja) {
        prikazi(JaPogodjen, true);
        Zvuk::Play(Zvuk::Pobjeda);
        util.AnimacijaPoena(moji, poenAnim, canvas, kMojX, kMojY, mojaBoja);
        if (njegovi > 0) util.AnimacijaPoena(njegovi, poenAnim, canvas, kMojX, kNjegovY, njegovaBoja);
        startRoutine(ButtonGlow(1, "bj"));
    } else {
        prikazi(SuparnikPogodjen, true);
        Zvuk::Play(Zvuk::Poraz);
        util.AnimacijaPoena(njegovi, poenAnim, canvas, kMojX, kNjegovY, njegovaBoja);
        if (moji > 0) util.AnimacijaPoena(moji, poenAnim, canvas, kMojX, kMojY, mojaBoja);
        startRoutine(ButtonGlow(2, "bj"));
    }
}

void Tvorka_multi::obracun_poena() {
    Igrac& ig = Multiplayer::igrac;
    const int slovaRacunara = tvorka::BrojSlova(izabrana_rijec);
    if (ig.Strana) {
        const Bodovanje b =
            Boduj(rezultat_final, tacanOdg, rezultat_final2, tacanOdg2, slovaRacunara, naRedu);
        if (b.kod != 0) {
            SifrovaniBroj::Dodaj(ig.Poeni, b.p1);
            SifrovaniBroj::Dodaj(ig.Suparnik_Poeni, b.p2);
            SifrovaniBroj::Dodaj(ig.poenTvorka, b.p1);
            SifrovaniBroj::Dodaj(ig.Suparnik_poenTvorka, b.p2);
            PrikaziRezultatRunde(b.kod == 1, b.p1, b.p2, "cr", "pl");
        }
        popunjavanjePoena();
        poeniGotovi_[static_cast<std::size_t>(naRedu)] = true;
        Posalji(tvorka::ZaglavljePoena(naRedu),
                tvorka::TekstPoena({b.kod, SifrovaniBroj::Procitaj(ig.Poeni),
                                    SifrovaniBroj::Procitaj(ig.Suparnik_Poeni), b.p1, b.p2}));
        return;
    }
    if (!Main_menu::samostalnaIgra) {
        startRoutine(CekajPoene(std::nullopt));
        return;
    }
    // Alone, player 2 scores his own word: 2 points a letter and the length bonus.
    const int p = tacanOdg2 ? 2 * tvorka::BrojSlova(rezultat_final2) +
                                  (tvorka::BrojSlova(rezultat_final2) >= slovaRacunara ? 5 : 0)
                            : 0;
    SifrovaniBroj::Dodaj(ig.Poeni, p);
    SifrovaniBroj::Dodaj(ig.poenTvorka, p);
    const tvorka::Poeni vlastiti{2, SifrovaniBroj::Procitaj(ig.Suparnik_Poeni),
                                 SifrovaniBroj::Procitaj(ig.Poeni), 0, p};
    // Handed to the relay client like player 1's, with "0" as the sender; alone it goes nowhere.
    if (Multiplayer::server2)
        Multiplayer::server2->sendData(std::string(tvorka::ZaglavljePoena(naRedu)) + "#0#" +
                                       tvorka::TekstPoena(vlastiti));
    startRoutine(CekajPoene(vlastiti));
}

void Tvorka_multi::PrimijeniPoene(const tvorka::Poeni& p) {
    Igrac& ig = Multiplayer::igrac;
    SifrovaniBroj::Postavi(ig.Poeni, p.ukupno2);
    SifrovaniBroj::Postavi(ig.poenTvorka, p.ukupno2);
    SifrovaniBroj::Postavi(ig.Suparnik_Poeni, p.ukupno1);
    SifrovaniBroj::Postavi(ig.Suparnik_poenTvorka, p.ukupno1);
    if (p.kod == 2 && p.runda2 > 0) {
        PrikaziRezultatRunde(true, p.runda2, p.runda1, "pl", "cr");
    } else if (p.kod == 1 && p.runda1 > 0) {
        PrikaziRezultatRunde(false, p.runda2, p.runda1, "pl", "cr");
    }
    popunjavanjePoena();
}

engine::Routine Tvorka_multi::CekajPoene(std::optional<tvorka::Poeni> vlastiti) {
    const int runda = naRedu;
    const std::string zaglavlje = tvorka::ZaglavljePoena(runda);
    for (const double rok = Rok(0);;) {
        // Round 2's totals replace round 1's; a round-1 message later than them is not applied.
        if (runda == 1 && poeniGotovi_[2]) break;
        if (PrimiPoruku(zaglavlje)) {
            // A points message with missing, malformed or impossible fields is dropped; the wait
            // goes on.
            if (const auto p = tvorka::ProcitajPoene(porukaTXT, runda)) {
                PrimijeniPoene(*p);
                break;
            }
            continue;
        }
        if (Main_menu::samostalnaIgra) {
            if (vlastiti) PrimijeniPoene(*vlastiti);
            break;
        }
        ProvjeriRok(rok);
        co_await engine::nextFrame();
    }
    poeniGotovi_[static_cast<std::size_t>(runda)] = true;
}

void Tvorka_multi::popunjavanjePoena() {
    panel.PopuniPoene();
}

engine::Routine Tvorka_multi::ButtonGlow(int a, std::string boja) {
    engine::Object* glow = (a == 1 || a == 2) ? buttonGlow[static_cast<std::size_t>(a)] : nullptr;
    return sjaj_dugmeta::Pulsiraj(glow, std::move(boja));
}

// Offers the words for reporting: button 3 always, 1 and 2 only for an accepted word that differs
// from the computer's, which button 3 already covers. The words are in player order here, so
// player 2 finds his own in rezultat_final2.
void Tvorka_multi::PrijaviPrepoznatuRijec() {
    prikazi(prijaviRec3, true);
    const bool prvi = Multiplayer::igrac.Strana;
    const std::string racunar = tvorka::Mala(izabrana_rijec);
    const std::string& moja = prvi ? rezultat_final : rezultat_final2;
    const std::string& njegova = prvi ? rezultat_final2 : rezultat_final;
    const bool mojaTacna = prvi ? tacanOdg : tacanOdg2;
    const bool njegovaTacna = prvi ? tacanOdg2 : tacanOdg;
    if (mojaTacna && tvorka::Mala(moja) != racunar) prikazi(prijaviRec1, true);
    if (njegovaTacna && tvorka::Mala(njegova) != racunar) prikazi(prijaviRec2, true);
}

// The word is read when the button is pressed, not when it is shown, so the buttons must be hidden
// before the words are cleared.
void Tvorka_multi::PrijaviPrepoznatuRijecClick(int n) {
    const bool prvi = Multiplayer::igrac.Strana;
    std::string rijec;
    if (n == 1) {
        rijec = prvi ? rezultat_final : rezultat_final2;
    } else if (n == 2) {
        rijec = prvi ? rezultat_final2 : rezultat_final;
    } else if (n == 3) {
        rijec = izabrana_rijec;
    } else {
        return;
    }
    startRoutine(PosaljiPrepoznatuRijec(rijec));
}

engine::Routine Tvorka_multi::PosaljiPrepoznatuRijec(std::string word) {
    return PosaljiNaAdresu(true, std::move(word));
}

engine::Routine Tvorka_multi::DrugiKrugStart() {
    Zvuk::Reset();
    prikazi(SledecaIgra, true);
    prikazi(igrac1_akt, false);
    prikazi(igrac2_akt, false);
    PrijaviPrepoznatuRijec();
    if (vrijeme_text) vrijeme_text->text().color = engine::kGreen;
    for (int n = 6; n >= 0; --n) {
        napisi(vrijeme_text, std::to_string(n));
        co_await engine::seconds(1);
    }
    for (engine::Object* o : {prijaviRec1, prijaviRec2, prijaviRec3, buttonGlow[1], buttonGlow[2],
                              SledecaIgra, JaPogodjen, SuparnikPogodjen})
        prikazi(o, false);
    prikazi(pozadina, true);
    for (int n = 1; n <= tvorka::kPlocica; ++n) napisi(dugme_txt[static_cast<std::size_t>(n)], "");
    napisi(slova_text, "");
    napisi(suparnik_rijec, "");
    napisi(nasa_rijec_text, "");
    prikazi(igrac2_akt, true);
    naRedu = 2;
    rezultat_poz = 0;
    rezultat_final.clear();
    rezultat_final2.clear();
    tacanOdg = tacanOdg2 = false;

    if (Multiplayer::igrac.Strana) {
        mijesanje_rijeci();
        popunjavanje_tipki();
        Posalji(tvorka::ZaglavljeSlova(2), tvorka::TekstSlova(SlovaRunde()));
        co_await CekajProtivnika(0, [this] { return PrimiPoruku(tvorka::kSlovaPrimljena); });
        prikazi(pozadina, false);
    } else {
        co_await CekajProtivnika(0, [this] { return UzmiSlova(tvorka::ZaglavljeSlova(2)); });
        Posalji(tvorka::kSlovaPrimljena, tvorka::kPotvrda);
        prikazi(pozadina, false);
    }

    OtkljucajTablu();
    if (zavrsi_button) zavrsi_button->button().interactable = true;
    vrijeme = kVrijemeRunde;
    if (vrijeme_text) vrijeme_text->text().color = engine::kYellow;
    PocetakRunde();
}

engine::Routine Tvorka_multi::LoadNextLevel() {
    if (engine::Object* natpis = engine::find("SledecaIgraTxt")) natpis->text().set("Sledeća igra: Računko");
    prikazi(SledecaIgra, true);
    prikazi(igrac1_akt, false);
    prikazi(igrac2_akt, false);
    PrijaviPrepoznatuRijec();
    if (vrijeme_text) vrijeme_text->text().color = engine::kGreen;
    for (int n = 6; n >= 0; --n) {
        napisi(vrijeme_text, std::to_string(n));
        co_await engine::seconds(1);
    }
    prikazi(SledecaIgra, false);
    cancelInvoke("ReceiveData");
    engine::loadScene("Racunko_multi");
}
