#pragma once
// The frame every game scene controller carries around its game: the lobby stays reachable during
// the game (invitation button for 8 s or until withdrawn, friend-request notice, keep-alive), and
// in the single-player games the exit dialog and the rule for coming back from the background. Hosts
// derive from it (the match hosts through MatchRoomLayer), call PokreniOkvir() in their start
// step and OkvirUpdate() in their per-frame step, and override the few hooks where they differ.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/routine.hpp"
#include "services/Baza.hpp"
#include "util/Slika.hpp"
#include "util/Util.hpp"

namespace engine {
class Object;
}

class GameSceneFrame : public engine::Behaviour {
public:
    GameSceneFrame() = default;

    // An invitation's button shows this long after each invitation.
    static constexpr double kPozivSekundi = 8.0;
    // Whole seconds a single-player game may spend in the background and still be reported.
    static constexpr int kNajduzaOdsutnostSerije = 8;

    // The host's game clock.
    float vrijeme = 0;
    bool vrijeme_akt = false;

    Util util;
    Baza baza;

    engine::Object* PozivZaIgru = nullptr;
    engine::Object* imgZahtjev = nullptr;
    engine::Object* imeZahtjev = nullptr;
    engine::Object* pozivZaPrijateljstvo = nullptr;
    engine::Object* Izlazak = nullptr;
    engine::Object* Prekinuo = nullptr;
    engine::Object* Slike = nullptr;
    engine::Object* AvatariHolder = nullptr;

    void ReceiveDataServer1();
    void UgasiPozivZaIgru();
    void SkiniSliku(const Slika& slika);
    virtual void PozivZaIgruClick();
    void OdrzavajVezu();
    virtual void NapustioIgruClick();
    virtual void IzlazakDaClick();
    void IzlazakNeClick();
    void onPause(bool paused) override;

    // Set by the social screens: gives a match scene just bound its opponent options. Unset, the
    // scene goes without.
    static inline std::function<void(GameSceneFrame&)> PostaviDrustvo;

protected:
    // Binds the frame's objects by name and starts the lobby repeats when the lobby is ready.
    void PokreniOkvir();
    // The back key shows the exit dialog.
    void OkvirUpdate();
    // Whole seconds as the clocks show them, cut toward zero.
    static std::string CijeleSekunde(float v);

    // One frame of the game clock: vrijeme goes down by the frame time and the label shows its whole
    // seconds; with sound the tick starts at 6 s and the bell rings below 1.2 s (once each until
    // Zvuk::Reset). True once the time is up.
    bool KorakSata(engine::Object* sat, bool zvuk = true);
    // The close of a single-player game: `sledecaIgra` shows while the clock label counts 4 s
    // down in green, then it hides and the scene `scena` loads.
    engine::Routine OdbrojiDoSledeceIgre(engine::Object* sat, engine::Object* sledecaIgra, std::string scena);

    // The notice holds the screen while it shows (a dialog of the engine's, marked so even where a
    // layout is not); the frame's back key opens no exit dialog behind it.
    void DrziEkran(engine::Object* obavijest);
    bool ObavijestNaEkranu() const;

    // The lobby half of the pause rule, shared with the match hosts.
    void LobiPauza(bool paused);
    void PokreniLobiPonavljanja();

    // Hooks for the differences between hosts.
    virtual bool MecDomacin() const { return false; }
    // Tvorka_single's interruption notice plays no tap sound.
    virtual bool ZvukNaNastavku() const { return true; }
    // The quiz stores its drawn-item list before leaving.
    virtual void SnimiBiranaPitanja() {}
    // The host's game is over: a long absence after that no longer counts against the player (a
    // finished series stays reportable; a finished match is not left).
    virtual bool IgraGotova() const { return false; }

private:
    std::vector<engine::Object*> obavijesti_;
};
