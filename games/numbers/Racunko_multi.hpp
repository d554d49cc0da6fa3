#pragma once
// The two-player numbers game, the second game of every match: two rounds, each on one puzzle
// that player 1 draws and sends. Both play it against their own 71-second clock; player 1 takes
// both answers, decides who gets the round's points and sends the verdict, which player 2
// applies. Round 1's tie-break is player 1's, round 2's player 2's. After round 2 the match moves
// on to the code-breaking game.

#include <optional>
#include <string>

#include "games/numbers/PorukeRacunka.hpp"
#include "games/numbers/RacunkoTabla.hpp"
#include "net/MatchRoomLayer.hpp"
#include "net/PanelIgraca.hpp"
#include "platform/engine/routine.hpp"

class Racunko_multi : public RacunkoTabla<MatchRoomLayer> {
public:
    static constexpr float kVrijemeRunde = 71;

    using Presuda = racunko::Presuda;
    // Player 1's decision from the target, both answers (0: none) and the round.
    static Presuda Odluci(int cilj, long long a1, long long a2, int runda);
    // Player 2's own verdict once player 1 has gone: 15 exact, 10 for any other answer.
    static Presuda SamostalnaPresuda(double konacni, int cilj);

    // The scene "Racunko_multi": its layout, this controller on "Main Camera", the label and
    // blink effects.
    static void Registruj();

    Racunko_multi();

    void start() override;
    void update() override;
    void dugme_izracunaj(bool a) override;
    void popunjavanje_podataka();
    engine::Routine PocetakMP();
    engine::Routine RacunanjePoena();
    engine::Routine Timer();
    engine::Routine DrugiKrug();
    engine::Routine LoadNextLevel();
    void ProvjeraReda();

    int naRedu = 1;
    double konacni = 0;
    int igrac1_konacni = 0;
    int igrac2_konacni = 0;

    engine::Object* vrijeme_text = nullptr;
    engine::Object* rezultat_text = nullptr;
    engine::Object* rezultat_igrac1 = nullptr;
    engine::Object* rezultat_igrac2 = nullptr;
    engine::Object* pozadina = nullptr;
    engine::Object* cekam = nullptr;
    engine::Object* igrac1_akt = nullptr;
    engine::Object* igrac2_akt = nullptr;
    engine::Object* rezultat1_pozadina = nullptr;
    engine::Object* rezultat2_pozadina = nullptr;
    engine::Object* SledecaIgra = nullptr;
    engine::Object* poenAnim = nullptr;
    engine::Object* canvas = nullptr;
    PanelIgraca panel;

private:
    // A header of the round being played.
    std::string Zaglavlje(const char* zaglavlje) const { return racunko::ZaglavljeRunde(zaglavlje, naRedu); }
    // One frame's look for the opponent's "2rez" of this round: a usable one, or the substitute
    // once the player plays alone; past `rok` the opponent counts as gone.
    std::optional<racunko::Rezultat> UzmiRezultat(double rok);
    // Adds a verdict to the match record and shows it, as the phone of `jaSam` player sees it.
    void PrimijeniPresudu(const Presuda& p);
    void PocniRundu();
    // The countdown panel with its line, no turn mark, the clock green.
    void PokaziOdbrojavanje(const std::string& natpis);

    // The round being played was computed; the next compute of this round does nothing.
    bool izracunato_ = false;
};
