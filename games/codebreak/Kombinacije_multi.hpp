#pragma once
// The two-player code-breaking game, the third game of every match: two rounds. In each, one
// player (player 1 in round 1, player 2 in round 2) draws a secret, sends it to the other and
// guesses it against a 91-second clock; the other watches every submitted row replayed on a
// locked board. A round the guesser does not solve gives the watcher one row of its own, the last
// chance, worth 5. No score travels: each phone scores both players from the rows it plays and
// replays, by the row number, so both phones always hold the same totals.

#include <string>

#include "games/codebreak/KombinacijeTabla.hpp"
#include "games/codebreak/PorukeKombinacija.hpp"
#include "net/MatchRoomLayer.hpp"
#include "net/PanelIgraca.hpp"
#include "platform/engine/routine.hpp"

class Kombinacije_multi : public KombinacijeTabla<MatchRoomLayer> {
public:
    static constexpr float kVrijeme = 91;
    static constexpr float kVrijemeSanse = 21;

    // The scene "Kombinacije_multi": its layout, this controller on "Main Camera", the label effect.
    static void Registruj();

    Kombinacije_multi();

    void start() override;
    void update() override;

    void inicijalizacija();
    void popunjavanje_podataka();
    engine::Routine PocetakMP();
    engine::Routine ClientStrana();
    void dugme_provjeri_click(bool a);
    void iskljucivanje_dugmica();
    void kraj();
    engine::Routine PauzaIzmedjuKrugova();
    void DrugiKrugPocetak();
    engine::Routine LoadNextLevel();

    // This phone guesses in the current round.
    bool JaPogadjam() const;

    int naRedu = 1;
    int KkojiRed = 1;
    bool Isteklo = false;
    int zaustaviVrijeme = 0;
    std::string prvaKombinacija;

    PanelIgraca panel;
    engine::Object* vrijeme_text = nullptr;
    engine::Object* igrac1_akt = nullptr;
    engine::Object* igrac2_akt = nullptr;
    engine::Object* pozadina = nullptr;
    engine::Object* zatamni = nullptr;
    engine::Object* cekam = nullptr;
    engine::Object* SledecaIgra = nullptr;
    engine::Object* iskljuciTipke = nullptr;
    engine::Object* kaznaTxt = nullptr;
    engine::Object* kazna1Txt = nullptr;
    engine::Object* poenAnim = nullptr;
    engine::Object* canvas = nullptr;

protected:
    bool SakrijOznake() const override { return Isteklo && KojiRed != kombinacije::kZadnjaSansa; }

private:
    // Takes the round's handshake; one with another payload is dropped and the wait goes on.
    bool PrimiSinhronizaciju(const std::string& zaglavlje) {
        return PrimiPoruku(zaglavlje) && kombinacije::JeSinhronizacija(porukaTXT);
    }
    // The guesser's colour name this round, and the last-chance player's.
    const char* BojaPogadjaca() const { return naRedu == 1 ? "cr" : "pl"; }
    const char* BojaSanse() const { return naRedu == 1 ? "pl" : "cr"; }
    void PrikaziMarker(int igrac);
    // The draw of this round: round 2's differs from round 1's.
    void IzvuciZaRundu();
    void PocniSat(bool pogadjam);
    // The 7 s countdown after a round, then round 2 or the quiz.
    engine::Routine Odbrojavanje(std::string natpis);
    void VrijemeBoja(engine::Color c);

    // The guesser's side of a submitted row, and of its time-out.
    void DugmeKrajReda();
    void IsteklaPogadjacu();
    // The watcher takes the lowest pending row of this round not yet replayed; false when none.
    bool UzmiRed();
    // Replays one row; true when the round goes on.
    bool OdigrajRed(const kombinacije::PoslaniRed& red);

    // The last chance: the guesser waits for row 7 and replays it; the watcher plays it.
    engine::Routine CekajZadnjuSansu();
    void ZadnjaSansaPocetak();
    engine::Routine OdbrojavanjeSanse();
    void ZadnjaSansaProvjera();

    // Adds a solve to the own or the opponent's totals, shows its effect and the panel.
    void Upisi(bool meni, int bodovi, const char* boja);

    // kraj of this round has run; a second one (a time-out meeting a submit) does nothing.
    bool rundaZavrsena_ = false;
};
