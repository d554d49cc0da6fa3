#pragma once
// The two-player letters game, the first game of every match: two rounds on the same twelve tiles
// on both phones. Player 1 draws both rounds and scores both words of each round; player 2 plays
// the letters and applies the scores he receives. Round 1's tie goes to player 1, round 2's to
// player 2. After round 2 the match moves on to the numbers game.

#include <array>
#include <optional>
#include <string>

#include "games/letters/PorukeTvorke.hpp"
#include "games/letters/TvorkaTabla.hpp"
#include "net/MatchRoomLayer.hpp"
#include "net/PanelIgraca.hpp"
#include "platform/engine/routine.hpp"

class Tvorka_multi : public TvorkaTabla<MatchRoomLayer> {
public:
    // The better-word code and both round points, bonuses included.
    struct Bodovanje {
        int kod = 0;
        int p1 = 0;
        int p2 = 0;
    };
    // Points of one word: 1 per letter when in the list, 5 more when at least as long as the
    // computer's word.
    static int BodoviRijeci(const std::string& rijec, bool tacna, int slovaRacunara);
    static constexpr float kVrijemeRunde = 61;
    static constexpr int kNajviseURundi = tvorka::kNajviseURundi;
    // Both words of a round with the better-word bonus and its tie rule.
    static Bodovanje Boduj(const std::string& rijec1, bool tacna1, const std::string& rijec2, bool tacna2,
                           int slovaRacunara, int runda);

    // The scene "Tvorka_multi": its layout, this controller on "Main Camera", the label effect.
    static void Registruj();

    Tvorka_multi();

    void start() override;
    void update() override;

    void inicijalizacija();
    void popunjavanje_slika();
    engine::Routine SacekajPocetak();
    void dugme_zavrsi(bool a);
    engine::Routine Timer();
    engine::Routine KrajPrveIgre();
    void provjera_rijeci();
    void obracun_poena();
    // Alone, player 2 applies his own scoring instead of waiting for player 1's.
    engine::Routine CekajPoene(std::optional<tvorka::Poeni> vlastiti);
    void popunjavanjePoena();
    engine::Routine ButtonGlow(int a, std::string boja);
    engine::Routine DrugiKrugStart();
    engine::Routine LoadNextLevel();
    void PrijaviPrepoznatuRijec();
    void PrijaviPrepoznatuRijecClick(int n);
    engine::Routine PosaljiPrepoznatuRijec(std::string word);

    int naRedu = 1;
    std::string rezultat_final2;
    bool tacanOdg = false;
    bool tacanOdg2 = false;

    engine::Object* zavrsi_button = nullptr;
    engine::Object* vrijeme_text = nullptr;
    engine::Object* nasa_rijec_text = nullptr;
    engine::Object* suparnik_rijec = nullptr;
    PanelIgraca panel;
    engine::Object* pozadina = nullptr;
    engine::Object* igrac1_akt = nullptr;
    engine::Object* igrac2_akt = nullptr;
    engine::Object* cekam = nullptr;
    engine::Object* JaPogodjen = nullptr;
    engine::Object* SuparnikPogodjen = nullptr;
    std::array<engine::Object*, 3> buttonGlow{};
    engine::Object* SledecaIgra = nullptr;
    engine::Object* kaznaTxt = nullptr;
    engine::Object* kazna1Txt = nullptr;
    engine::Object* poenAnim = nullptr;
    engine::Object* canvas = nullptr;
    engine::Object* prijaviRec1 = nullptr;
    engine::Object* prijaviRec2 = nullptr;
    engine::Object* prijaviRec3 = nullptr;

private:
    // Sends a room message "<header>#<own ID>#<payload>" on the match connection.
    static void Posalji(const std::string& zaglavlje, const std::string& sadrzaj);
    // The current draw as it travels.
    tvorka::Slova SlovaRunde() const;
    // Puts a round's letters on the board.
    void PrimijeniSlova(const tvorka::Slova& s);
    // One frame's look for the round's letters under this header: the opponent's (malformed ones
    // are dropped), or an own draw once the player plays alone. True once the board holds them.
    bool UzmiSlova(const std::string& zaglavlje);
    // A round's scoring applied on player 2's phone.
    void PrimijeniPoene(const tvorka::Poeni& p);
    void PocetakRunde();
    void PrikaziRezultatRunde(bool mojaBolja, int moji, int njegovi, const std::string& mojaBoja,
                              const std::string& njegovaBoja);

    // A round is in play: from its start (the board unlocked, the clock running) to its finish.
    // Before the start and after the finish the finish does nothing.
    bool rundaUIgri_ = false;
    // The points message of round 1 and 2 was applied (or given up on while playing alone).
    std::array<bool, 3> poeniGotovi_{};
};
