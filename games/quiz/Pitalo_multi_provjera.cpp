// The answer of a match question: its time, the exchange of both answers, the scoring of the own
// answer, the exchange of the new totals and the move to the pause.

#include <cmath>

#include "games/quiz/Pitalo_multi.hpp"
#include "games/quiz/PorukePitala.hpp"
#include "games/quiz/VrijemeOdgovora.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "util/Objekti.hpp"
#include "util/SifrovaniBroj.hpp"

namespace {

using objekti::prikazi;

// Points labels: player 1's on the left, player 2's on the right, beside the answer they are for.
constexpr float kLabelaX[3] = {0, -170, 170};
constexpr float kLabelaY[5] = {0, 80, -100, -280, -460};

}  // namespace

void Pitalo_multi::odgovor_button_click(int a) {
    if (odgovoreno_ || a < 0 || a > 4) return;
    odgovoreno_ = true;
    if (a != 0) Zvuk::Play(Zvuk::Tipka);
    // The real time keeps running while the game stands still, so an answer behind a notice
    // carries all of it.
    vrijemeOdgovora = pitalo::Stotinke(engine::realtimeExact() - pocetnoVrijeme);
    startRoutine("ProvjeraOdgovora", ProvjeraOdgovora(a));
}

void Pitalo_multi::PrikaziZnacku(int strana, int n, std::int64_t stotinke) {
    if (!JeOdgovor(n)) return;
    if (engine::Object* t = vrOdgovorTxt[strana][n]) t->text().set(pitalo::TekstStotinki(stotinke));
    prikazi(vrOdgovorImg[strana][n], true);
}

void Pitalo_multi::Labela(int strana, int poeni, int n) {
    if (!JeOdgovor(n)) return;
    util.AnimacijaPoena(poeni, poenAnim, canvas, kLabelaX[strana], kLabelaY[n], strana == 1 ? "cr" : "pl");
}

bool Pitalo_multi::PrimijeniPoene(const std::string& sadrzaj, int ocekivano, int o) {
    Igrac& ig = Multiplayer::igrac;
    const auto p = pitalo::ProcitajPoene(sadrzaj);
    const int prije = SifrovaniBroj::Procitaj(ig.Suparnik_poenPitalo);
    // The opponent's phone scores its own answer by the same rule; anything else is not a total
    // the game could have given.
    if (!p || p->a != o || static_cast<long long>(p->pitalo) - prije != ocekivano) {
        engine::logWarning("quiz: the opponent's totals were dropped: " + sadrzaj);
        return false;
    }
    SifrovaniBroj::Postavi(ig.Suparnik_poenPitalo, p->pitalo);
    const int ukupno = SifrovaniBroj::Dodaj(ig.Suparnik_Poeni, ocekivano);
    if (ukupno != p->ukupno) engine::logWarning("quiz: the opponent's match total differs: " + sadrzaj);
    return true;
}

engine::Routine Pitalo_multi::ProvjeraOdgovora(int a) {
    Igrac& ig = Multiplayer::igrac;
    const int ja = ig.Strana ? 1 : 2, on = 3 - ja;
    const std::string mojKod = ig.Strana ? "cr" : "pl", njegovKod = ig.Strana ? "pl" : "cr";
    const engine::Color mojaBoja = ig.Strana ? engine::kRed : ig.MojaPlava;
    const engine::Color njegovaBoja = ig.Strana ? ig.MojaPlava : engine::kRed;
    const std::int64_t v = vrijemeOdgovora;
    const int R = tacan;

    Zvuk::Stop(Zvuk::Svi);
    if (a != 0) {
        Oboji(a, mojaBoja, true, nullptr);
        PrikaziZnacku(ja, a, v);
    }
    stanje_button(false);
    vrijeme_akt = false;
    startRoutine("Timer", Timer());
    prikazi(cekam, true);
    PosaljiUSobu(pitalo::kZaglavljeOdgovora, pitalo::TekstOdgovora(a, v));

    pitalo::Odgovor njegov;
    // The other player may still have what is left of the question's clock.
    for (const double rok = Rok(OstatakSata());;) {
        if (PrimiPoruku(pitalo::kZaglavljeOdgovora)) {
            if (auto odg = pitalo::ProcitajOdgovor(porukaTXT)) {
                njegov = *odg;
                break;
            }
            engine::logWarning("quiz: the opponent's answer was dropped: " + porukaTXT);
            continue;
        }
        if (Main_menu::samostalnaIgra) break;
        ProvjeriRok(rok);
        co_await engine::nextFrame();
    }
    prikazi(cekam, false);
    const int o = njegov.a;
    const std::int64_t t = njegov.stotinke;

    if (o == a && a != 0) {
        Oboji(a, engine::kWhite, true, nullptr);
        if (odgovor_button[a]) odgovor_button[a]->image().sprite = kDugmeDupli;
        PrikaziZnacku(on, a, t);
    } else if (o != 0) {
        Oboji(o, njegovaBoja, true, nullptr);
        PrikaziZnacku(on, o, t);
    }

    const int moji = pitalo::BodoviZaOdgovor(a, o, R, v, t);
    SifrovaniBroj::Dodaj(ig.Poeni, moji);
    SifrovaniBroj::Dodaj(ig.poenPitalo, moji);
    if (a == R && o == R) {
        if (v < t) {
            Zvuk::Play(Zvuk::Pobjeda);
            startRoutine(ButtonGlow(a, mojKod));
            Labela(ja, 6, a);
        } else if (v > t) {
            Zvuk::Play(Zvuk::Poraz);
            startRoutine(ButtonGlow(a, njegovKod));
            Labela(on, 6, a);
        } else {
            Zvuk::Play(Zvuk::Pobjeda);
            startRoutine(ButtonGlow(a, "bj"));
            Labela(ja, 6, a);
            Labela(on, 6, a);
        }
    } else if (a == R) {
        Zvuk::Play(Zvuk::Pobjeda);
        startRoutine(ButtonGlow(a, "bj"));
        Labela(ja, 6, a);
        if (o != 0) Labela(on, -3, o);
    } else if (o == R) {
        if (a != 0) Zvuk::Play(Zvuk::Poraz);
        startRoutine(ButtonGlow(o, "bj"));
        Labela(on, 6, o);
        if (a != 0) Labela(ja, -3, a);
    } else {
        if (a != 0) Zvuk::Play(Zvuk::Poraz);
        if (a != 0) Labela(ja, -3, a);
        if (o != 0) Labela(on, -3, o);
        Oboji(R, engine::kGreen, false, nullptr);
        startRoutine(ButtonGlow(R, "bj"));
    }
    // The marks say by shape what the colours say: the right answer and the wrong choices.
    for (int n = 1; n <= 4; ++n) {
        if (n == R) {
            Oboji(n, odgovor_button[n] ? odgovor_button[n]->image().color : engine::kWhite, false, "\u2713");
        } else if (n == a || n == o) {
            Oboji(n, odgovor_button[n] ? odgovor_button[n]->image().color : engine::kWhite, false, "\u2717");
        }
    }

    PosaljiUSobu(pitalo::kZaglavljePoena, pitalo::TekstPoena({SifrovaniBroj::Procitaj(ig.Poeni),
                                                              SifrovaniBroj::Procitaj(ig.poenPitalo), a}));
    const int njegovi = pitalo::BodoviZaOdgovor(o, a, R, t, v);
    for (const double rok = Rok(0);;) {
        if (PrimiPoruku(pitalo::kZaglavljePoena)) {
            if (PrimijeniPoene(porukaTXT, njegovi, o)) break;
            continue;
        }
        // Alone, the opponent's totals stay as they were.
        if (Main_menu::samostalnaIgra) break;
        ProvjeriRok(rok);
        co_await engine::nextFrame();
    }
    popunjavanjePoena();
    startRoutine("Pauza", Pauza());
}
