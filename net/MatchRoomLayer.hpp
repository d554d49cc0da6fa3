#pragma once
// The match room layer every match game controller carries on top of the game-scene frame: the
// room poll that sorts the room connection's lines into liveness signs and game messages, the
// game inbox by header, the presence check, and the match-wide rules for an opponent who leaves,
// a player who leaves and a player whose app goes to the background.

#include <string>

#include "net/GameSceneFrame.hpp"
#include "platform/engine/routine.hpp"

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
    // The host's start step: the frame, then the four panels, their buttons, the room poll and the
    // presence routine.
    void PokreniSobu();
    // Starts the presence routine again after the host stopped all its routines.
    void PokreniProvjeru();
    // The back key shows the exit dialog; once the opponent has left, without the penalty line.
    void NazadUMecu();
    // The own remaining time runs on dimmed while the other player still plays.
    engine::Routine ZatamnjeniSat(engine::Object* vrijeme_text);

    bool MecDomacin() const override { return true; }
    // The associations game queues its leave message after a long absence.
    virtual bool IzlazakURed() const { return false; }

private:
    void PokreniPoll();
    void PosaljiIzvjestajIzlaska();
};
