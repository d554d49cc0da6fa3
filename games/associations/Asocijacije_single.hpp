#pragma once
// The single-player associations game, the last game of every series: one association, 121
// seconds, clues opened freely, every correct answer scored at once into the series score state.
// The game ends on the clock, on the confirmed finish button or on the solved final; the board is
// then revealed and a 7 s countdown in the clock text leads to the series result screen.

#include <string>

#include "games/associations/AsocijacijeTabla.hpp"
#include "platform/engine/routine.hpp"

class Asocijacije_single : public AsocijacijeTabla<GameSceneFrame, MojeDugme> {
public:
    // The scene "Asocijacije_single": its layout, this controller on "Main Camera", the label effect.
    static void Registruj();

    Asocijacije_single();

    void start() override;
    void update() override;

    void dugme_click(int k) override;
    void ZavrsiIgruFunct();
    void ZavrsiIgruDA();
    void ZavrsiIgruNE();
    void kraj() override;
    engine::Routine LoadLevel();

    bool IzlazMoguc = true;
    engine::Object* vrijeme_txt = nullptr;
    engine::Object* poeni_txt = nullptr;
    engine::Object* ZavrsiBtn = nullptr;
    engine::Object* ZavrsiIgru = nullptr;
    engine::Object* ZavrsiBtnDA = nullptr;
    engine::Object* ZavrsiBtnNE = nullptr;
    engine::Object* SledecaIgra = nullptr;

protected:
    int KapacitetMemorije() const override { return asocijacije::kMemorijaSingle; }
    void Potvrdi() override { provjera(izabran); }
    void Tacno() override;
    void Netacno() override;
    engine::Color BojaRjesavaca() const override;
    int BodoviKolone(int c) const override { return 2 + c; }
    int BodoviKonacnog(int C, int u) const override { return 12 + C + 2 * u; }
    void DodajBodove(int p) override;
    std::string OznakaBoje() const override { return "cr"; }
    // Once the game is over, a long absence no longer spoils the finished series.
    bool IgraGotova() const override { return zavrseno_; }

private:
    void inicijalizacija();
    // Set by the end: the game ends, reveals and counts down once.
    bool zavrseno_ = false;
};
