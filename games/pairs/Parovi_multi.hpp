#pragma once
// The two-player pairs game, the fifth game of a match: two rounds on one set, round 1 on pairs 1
// to 8 begun by player 1, round 2 on pairs 9 to 16 begun by player 2. Player 1 draws the set and
// sends each round's board, so both screens show the same items in the same places; player 2
// judges from its own copy of the bank by the set number. Within a round the players take turns
// on the shared board: a match keeps the turn, a miss passes it, and a row missed by both is
// lost. The mover judges its own pick and reports it; the watcher applies the report, checked
// against its own bank, and acknowledges it. After round 2 the match moves on to the
// associations game.

#include <string>

#include "games/pairs/ParoviTabla.hpp"
#include "net/MatchRoomLayer.hpp"
#include "net/PanelIgraca.hpp"
#include "platform/engine/routine.hpp"

class Parovi_multi : public ParoviTabla<MatchRoomLayer> {
public:
    static constexpr int kMaxBiranih = 250;
    static constexpr float kVrijemePoteza = 9;

    // The scene "Parovi_multi": its layout, this controller on "Main Camera", the label effect.
    static void Registruj();

    Parovi_multi();

    void start() override;
    void update() override;

    // Round start and end.
    engine::Routine PocetakServer();
    engine::Routine PocetakClient();
    engine::Routine LoadLevel();
    void NoviKrug();
    void popunjavanje_podataka();
    void popunjavanjePoena();

    // Turns.
    void dugme_click(int a) override;
    engine::Routine ServerProvjeraOdgovora(int a);
    engine::Routine ClientProvjeraOdgovora(int a);
    engine::Routine KrugServer();
    engine::Routine KrugClient();

    int naRedu = 1;
    int krug = 1;
    int brPromasaja = 0;
    bool dugmeVecPritisnuto = false;

    engine::Object* vrijeme_txt = nullptr;
    engine::Object* pozadina = nullptr;
    engine::Object* cekam = nullptr;
    engine::Object* igrac1_akt = nullptr;
    engine::Object* igrac2_akt = nullptr;
    engine::Object* iskljuci = nullptr;
    engine::Object* SledecaIgra = nullptr;
    engine::Object* pauzaPrijePocetka = nullptr;
    engine::Object* blokirajEkran = nullptr;
    PanelIgraca panel;
    engine::Object* kaznaTxt = nullptr;
    engine::Object* kazna1Txt = nullptr;
    engine::Object* poenAnim = nullptr;
    engine::Object* canvas = nullptr;

private:
    void inicijalizacija();
    // 1 on player 1's phone, 2 on player 2's.
    int MojBroj() const;
    // Sends a room message "<header>#<own ID>#<payload>" on the match connection.
    static void Posalji(const std::string& zaglavlje, const std::string& sadrzaj);
    // The four board parts of a round, as player 1 sends them.
    void PosaljiTablu() const;
    // Player 2's look at the inbox for board part n (1 to 4); a malformed part is dropped.
    bool UzmiDio(int n);
    // Player 2 alone before the board arrived: its own columns of the set (or a set of its own).
    void VlastitaTabla(bool imaSet);
    // The 6 s start countdown, then the first turn.
    engine::Routine Odbrojavanje();
    // The turn routine of the own role, started anew.
    void PokreniKrug();
    engine::Routine Krug();
    engine::Routine ProvjeraOdgovora(int a);
    // The watcher applies a reported match / miss of row r; false for a report to drop.
    bool PrimijeniPogodak(int r, const std::string& sadrzaj);
    // Takes the handshake or an acknowledgement under its header; one with another payload is
    // dropped and the wait goes on.
    bool UzmiPotvrdu(const std::string& zaglavlje);
    // Row r is done here (matched or lost): the next row opens, or the round ends.
    void SljedeciRed();
    // The current row opens with a fresh clock, or, past row 8, the round ends.
    void OtvoriRed();
    // The round start of the own role.
    void PokreniPocetak();
};
