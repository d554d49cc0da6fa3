// Scoring and result display of a round, the step between the rounds and the move to the numbers
// game.

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "games/letters/Tvorka_multi.hpp"
#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "net/Poruka.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "util/Objekti.hpp"
#include "util/SifrovaniBroj.hpp"
#include "util/SjajDugmeta.hpp"
#include "util/Zbir.hpp"

namespace {

using objekti::napisi;
using objekti::prikazi;

constexpr float kMojX = 164, kMojY = -34, kNjegovY = -124;

}  // namespace

int Tvorka_multi::BodoviRijeci(const std::string& rijec, bool tacna, int slovaRacunara) {
    if (!tacna) return 0;
    const int l = tvorka::BrojSlova(rijec);
    return l + (l >= slovaRacunara ? 5 : 0);
}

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
        Posalji(naRedu == 1 ? "1poeni" : "1poeni2", std::to_string(b.kod) + "|" +
                                                        SifrovaniBroj::Tekst(ig.Poeni) + "|" +
                                                        SifrovaniBroj::Tekst(ig.Suparnik_Poeni) + "|" +
                                                        std::to_string(b.p1) + "|" + std::to_string(b.p2));
        return;
    }
    if (!Main_menu::samostalnaIgra) {
        startRoutine(CekajPoene(""));
        return;
    }
    // Alone, player 2 scores his own word: 2 points a letter and the length bonus.
    const int p = tacanOdg2 ? 2 * tvorka::BrojSlova(rezultat_final2) +
                                  (tvorka::BrojSlova(rezultat_final2) >= slovaRacunara ? 5 : 0)
                            : 0;
    SifrovaniBroj::Dodaj(ig.Poeni, p);
    SifrovaniBroj::Dodaj(ig.poenTvorka, p);
    const std::string sadrzaj = "2|" + SifrovaniBroj::Tekst(ig.Suparnik_Poeni) + "|" +
                                SifrovaniBroj::Tekst(ig.Poeni) + "|0|" + std::to_string(p);
    if (Multiplayer::server2)
        Multiplayer::server2->sendData((naRedu == 1 ? "1poeni#0#" : "1poeni2#0#") + sadrzaj);
    startRoutine(CekajPoene(sadrzaj));
}

bool Tvorka_multi::PrimijeniPoene(const std::string& sadrzaj, int runda, bool odSuparnika) {
    const auto polja = poruka::Podijeli(sadrzaj, '|');
    if (polja.size() < 5) return false;
    constexpr int kBezGranice = std::numeric_limits<int>::max();
    // Code, the two totals after this round, the two round points.
    const int najviseUkupno = odSuparnika ? runda * kNajviseURundi : kBezGranice;
    const int najviseURundi = odSuparnika ? kNajviseURundi : kBezGranice;
    const std::array<std::pair<int, int>, 5> granice = {
        {{0, 2}, {0, najviseUkupno}, {0, najviseUkupno}, {0, najviseURundi}, {0, najviseURundi}}};
    std::array<int, 5> f{};
    for (std::size_t i = 0; i < 5; ++i) {
        const auto broj = zbir::UGranicama(poruka::Broj(polja[i]), granice[i].first, granice[i].second);
        if (!broj) return false;
        f[i] = *broj;
    }
    Igrac& ig = Multiplayer::igrac;
    SifrovaniBroj::Postavi(ig.Poeni, f[2]);
    SifrovaniBroj::Postavi(ig.poenTvorka, f[2]);
    SifrovaniBroj::Postavi(ig.Suparnik_Poeni, f[1]);
    SifrovaniBroj::Postavi(ig.Suparnik_poenTvorka, f[1]);
    if (f[0] == 2 && f[4] > 0) {
        PrikaziRezultatRunde(true, f[4], f[3], "pl", "cr");
    } else if (f[0] == 1 && f[3] > 0) {
        PrikaziRezultatRunde(false, f[4], f[3], "pl", "cr");
    }
    popunjavanjePoena();
    return true;
}

engine::Routine Tvorka_multi::CekajPoene(std::string REZPoruka) {
    const int runda = naRedu;
    const std::string zaglavlje = runda == 1 ? "1poeni" : "1poeni2";
    for (const double rok = Rok(0);;) {
        // Round 2's totals replace round 1's; a round-1 message later than them is not applied.
        if (runda == 1 && poeniGotovi_[2]) break;
        if (PrimiPoruku(zaglavlje)) {
            // A points message with missing, malformed or impossible fields is dropped; the wait
            // goes on.
            if (PrimijeniPoene(porukaTXT, runda, true)) break;
            continue;
        }
        if (Main_menu::samostalnaIgra) {
            PrimijeniPoene(REZPoruka, runda, false);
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
        Posalji("1slova2", SlovaPoruke());
        co_await CekajProtivnika(0, [this] { return PrimiPoruku("1slova2Pr"); });
        prikazi(pozadina, false);
    } else {
        co_await CekajProtivnika(0, [this] { return UzmiSlova("1slova2"); });
        Posalji("1slova2Pr", "0");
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
