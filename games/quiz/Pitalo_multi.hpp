#pragma once
// The quiz match, the fourth game of every match: both phones play the same ten questions.
// Player 1 draws each question and sends it; player 2 shows it with the question text from its
// own bank. A handshake starts both 11-second clocks; each side then sends its answer and answer
// time, scores its own answer (of two right answers only the faster scores, a tie scores both) and
// sends its new totals. After a 3 s pause the next question, after the tenth a 7 s countdown to
// the pairs match.

#include <cstdint>
#include <string>

#include "games/quiz/PitaloTabla.hpp"
#include "net/MatchRoomLayer.hpp"
#include "net/PanelIgraca.hpp"
#include "platform/engine/routine.hpp"

class Pitalo_multi : public PitaloTabla<MatchRoomLayer> {
public:
    static constexpr int kPitanja = 10;
    static constexpr float kVrijemePitanja = 11;
    static constexpr const char* kDugmeObicno = "dugme";
    static constexpr const char* kDugmeDupli = "dugme_dupli";

    // The scene "Pitalo_multi": its layout, this controller on "Main Camera", the label effect.
    static void Registruj();

    void start() override;
    void update() override;

    void popunjavanje_podataka();
    void popunjavanjePoena();
    engine::Routine PocetakServer();
    engine::Routine PocetakClient();
    engine::Routine KrugServer();
    engine::Routine KrugClient();
    void odgovor_button_click(int a) override;
    // The answer check of either role: the two are mirror images, sides swapped.
    engine::Routine ProvjeraOdgovora(int a);
    engine::Routine Timer();
    engine::Routine Pauza();
    engine::Routine LoadLevel();
    void LoadLevel2();

    int redni_broj = 0;
    // Real time since start when the current question's clock started.
    double pocetnoVrijeme = 0;
    // The own answer time of the current question, in whole hundredths.
    std::int64_t vrijemeOdgovora = 0;

    PanelIgraca paneli;
    engine::Object* vrijeme_txt = nullptr;
    engine::Object* rb_pitanja = nullptr;
    engine::Object* pozadina = nullptr;
    engine::Object* zatamni = nullptr;
    engine::Object* cekam = nullptr;
    engine::Object* SledecaIgra = nullptr;
    engine::Object* sledeciNivoTxt = nullptr;
    engine::Object* poenAnim = nullptr;
    engine::Object* canvas = nullptr;
    // Answer-time badges: [1] player 1's ("Vr<n>"), [2] player 2's ("VrP<n>"), answers 1 to 4.
    engine::Object* vrOdgovorImg[3][5]{};
    engine::Object* vrOdgovorTxt[3][5]{};

private:
    void inicijalizacija();
    // The common start of a round; false once the game is over.
    bool PocetakKruga();
    // The clock starts: the covers go, the buttons take presses.
    void PocniPitanje();
    // Player 2 takes its question, from player 1 or, alone, from its own draw; true once held.
    bool UzmiPrviDio(bool& vlastito);
    void PrikaziZnacku(int strana, int n, std::int64_t stotinke);
    void Labela(int strana, int poeni, int n);
    // Takes the question's handshake; one with another payload is dropped and the wait goes on.
    bool PrimiSinhronizaciju(const std::string& zaglavlje);
    // The opponent's totals from its "4po", which must add exactly what its answer earned.
    bool PrimijeniPoene(const std::string& sadrzaj, int ocekivano, int o);

    bool odgovoreno_ = true;
};
