#pragma once
// The match room layer every match game controller carries on top of the game-scene frame: the
// room poll that sorts the room connection's lines into liveness signs and game messages, the
// game inbox by header, the presence check, and the match-wide rules for an opponent who leaves,
// a player who leaves and a player whose app goes to the background.

#include <functional>
#include <string>

#include "net/GameSceneFrame.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/widgets.hpp"

class MatchRoomLayer : public GameSceneFrame {
public:
    std::string porukaTXT;
    bool jaOnline = false;
    bool protivnikOnline = false;

    engine::Object* Izasao = nullptr;
    engine::Object* GreskaUKonekciji = nullptr;
    engine::Object* GreskaTxt = nullptr;

    static constexpr int kTisinaSekundi = 20;
    static constexpr int kNajduzaOdsutnost = 12;
    // What every wait for the opponent allows on top of its step's own time: a peer back from
    // the longest absence that still counts as present, plus the relay's resends, fits in it.
    static constexpr float kRezervaSekundi = 20;
    static_assert(kRezervaSekundi > kNajduzaOdsutnost);

    void ReceiveData();
    bool PrimiPoruku(const std::string& zaglavlje);
    engine::Routine ProvjeraOnline();
    void NapustioIgru();
    void NastaviSam();
    void Samostalno_Click_NE();
    void IzlazakDaClick() override;
    void onPause(bool paused) override;

    // Sends a room message "<header>#<own ID>#<payload>" on the match connection.
    static void PosaljiUSobu(const std::string& zaglavlje, const std::string& sadrzaj);

protected:
    // The game time by which the opponent's move or result, due within `sekundi`, must be here.
    static double Rok(float sekundi);
    // A wait for the opponent calls it once a frame: past `rok` with nothing usable (no message,
    // or only malformed ones) the opponent counts as gone and the opponent-left notice shows.
    void ProvjeriRok(double rok);
    // Waits until `stiglo` holds or the player goes on alone; past the step's own time `sekundi`
    // plus the reserve the opponent counts as gone. `stiglo` should capture only pointers and
    // references (a routine's locals live in its frame): a capture with a destructor of its own,
    // in a temporary inside co_await, is destroyed twice by the compiler this code is built with.
    engine::Wait CekajProtivnika(float sekundi, std::function<bool()> stiglo);
    // What is left of the own clock of a step both phones started together: the most the other
    // player can still take for it.
    float OstatakSata() const { return vrijeme > 0 ? vrijeme : 0; }

    // The host's start step: the frame, then the four panels, their buttons, the room poll and the
    // presence routine.
    void PokreniSobu();
    // Starts the presence routine again after the host stopped all its routines.
    void PokreniProvjeru();
    // The back key shows the exit dialog; once the opponent has left, without the penalty line.
    void NazadUMecu();
    // The own remaining time runs on dimmed while the other player still plays.
    engine::Routine ZatamnjeniSat(engine::Object* vrijeme_text);
    // The clock's colour while it waits for the other player: yellow at opacity 0.3.
    static constexpr engine::Color kZatamnjenSat = engine::withAlpha(engine::kYellow, 0.3f);

    bool MecDomacin() const override { return true; }
    // The associations game queues its leave message after a long absence.
    virtual bool IzlazakURed() const { return false; }

private:
    void PokreniPoll();
    void PosaljiIzvjestajIzlaska();
};
