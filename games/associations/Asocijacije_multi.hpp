#pragma once
// The two-player associations game, the last game of every match: two rounds, each on its own
// association that player 1 draws and sends to player 2. In each round the players take turns on
// the same board (round 1 begins with player 1, round 2 with player 2): open one clue, then answer
// or pass; a correct answer keeps the turn. Every move travels as a room message that the other
// phone applies and acknowledges, so both phones compute both players' points from the same
// moves. After round 2 the match moves on to the match result screen.

#include <optional>
#include <string>

#include "games/associations/AsocijacijeTabla.hpp"
#include "games/associations/PorukeAsocijacija.hpp"
#include "net/PanelIgraca.hpp"
#include "platform/engine/routine.hpp"

class Asocijacije_multi : public AsocijacijeTabla<MatchRoomLayer, MojeDugme2> {
public:
    static constexpr float kPotez = 26;

    // The scene "Asocijacije_multi": its layout, this controller on "Main Camera", the label effect.
    static void Registruj();

    void start() override;
    void update() override;

    void inicijalizacija();
    void popunjavanje_podataka();
    void popunjavanjePoena();
    void AktiviranjeDugmica();

    engine::Routine PocetakServer();
    engine::Routine PocetakClient();
    engine::Routine KrugServer();
    engine::Routine KrugClient();
    void dugme_click(int k) override;
    engine::Routine DugmePritisnuto2(int k);
    engine::Routine TastaturaClickEnter();
    void daljeClick();
    engine::Routine daljeClickCor();
    engine::Routine IstekloVrijeme();
    void kraj() override;
    engine::Routine NoviKrug();
    engine::Routine KrajIgre();

    int naRedu = 1;
    int krug = 1;
    int korak = 0;
    bool pritisnuto = false;
    bool dugmeVecPritisnuto = false;
    bool samostalnaIzabrana = false;
    bool pogodak = false;
    bool IgraJeZavrsena = false;
    engine::Color boja;

    engine::Object* vrijeme_txt = nullptr;
    engine::Object* Dalje = nullptr;
    engine::Object* SledecaIgra = nullptr;
    engine::Object* pozadina = nullptr;
    engine::Object* iskljuci = nullptr;
    engine::Object* iskljuciSve = nullptr;
    engine::Object* cekam = nullptr;
    engine::Object* igrac1_akt = nullptr;
    engine::Object* igrac2_akt = nullptr;
    // The two player panels with their totals.
    PanelIgraca panel;
    engine::Object* kaznaTxt = nullptr;
    engine::Object* kazna1Txt = nullptr;

    // Checks a typed answer against field k's answers without any effect; sets pogodak.
    void SamoProvjera(int k);

protected:
    int KapacitetMemorije() const override { return asocijacije::kMemorijaMulti; }
    void PrijeTastature() override;
    void TastaturaOtvorena() override;
    void Potvrdi() override;
    void Odustao() override;
    void Tacno() override { pogodak = true; }
    void Netacno() override;
    engine::Color BojaRjesavaca() const override;
    int BodoviKolone(int c) const override { return 1 + c; }
    int BodoviKonacnog(int C, int u) const override { return 5 + C + u; }
    void DodajBodove(int p) override;
    std::string OznakaBoje() const override { return naRedu == 1 ? "cr" : "pl"; }
    void KolonaRijesena() override;
    bool Pokriveno() const override;
    bool IgraGotova() const override { return IgraJeZavrsena; }
    bool IzlazakURed() const override { return true; }

private:
    // The own player's number: 1 on player 1's phone, 2 on player 2's.
    int Ja() const;
    bool NaPotezu() const { return naRedu == Ja(); }
    void Posalji(const std::string& zaglavlje, const std::string& sadrzaj) const;
    // Starts the own side's turn routine (which shows whose turn it is).
    void PokreniKrug();
    // The own turn: the cover lifted, the clock bright, the own marker shown.
    void PrikaziSvojPotez();
    void PrikaziTudjiPotez();
    void OkreniRed() { naRedu = naRedu == 1 ? 2 : 1; }
    void PokreniSat();
    void PostaviSat(float sekunde);
    // Every solution and the final that is not done gets its caption back on white; the
    // keyboard goes (an answer being typed is dropped).
    void OdbaciUnos();
    // The stand-alone opponent's turn: the next closed clue, then a pass, put in the inbox.
    void Simuliraj();
    // One board message of player 1 applied on player 2's phone; false for a malformed one.
    bool PrimijeniDioTable(int dio, const std::string& sadrzaj);
    // The opponent's moves, each checked before any index is used.
    bool PrimijeniOtvaranje(const std::string& sadrzaj);
    // The opponent's answer, read and then checked against the board: only a field that can be
    // answered now.
    std::optional<asocijacije::Odgovor> ProcitajOdgovor(const std::string& sadrzaj) const;
    // Takes the handshake or the acknowledgement under its header; one with another payload is
    // dropped and the wait goes on.
    bool UzmiPotvrdu(const char* zaglavlje);
    // The count of unsuccessful turns after a move on the board as it stands: 0 after a correct
    // answer, one more after a wrong answer or a pass once every clue is open.
    int SljedeciKorak(bool uspjesan) const;
    // This phone's own count `moj`; a different count `poslani` in the opponent's move is logged.
    int UzmiKorak(int poslani, int moj) const;
    // Waits for the acknowledgement of the own move (or until the player plays alone).
    engine::Wait Potvrda();
    engine::Routine Krug();
    engine::Routine Pocetak();

    // Set by the round end: the round ends, reveals and moves on once.
    bool rundaGotova_ = false;
};
