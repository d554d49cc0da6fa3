#pragma once
// The one sound service. Scenes play by number: 1 key click, 2 clock tick (looped, once per clock
// run), 3 bell (once per clock run), 4 win, 5 lose. The latches make the per-frame calls of a game
// clock start the tick and the bell once; Reset re-arms them. Effects are silent while
// Main_menu::efekti is off; the music follows Main_menu::muzika.
//
// The service is a persistent object of the hub scene: the first copy keeps itself across scene
// loads, a later copy destroys itself.

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

class Zvuk : public engine::Behaviour {
public:
    // The sounds by the numbers Play and Stop take; Stop(Svi) stops the tick and the bell.
    enum Broj : int { Svi = 0, Tipka = 1, Sat = 2, Zvono = 3, Pobjeda = 4, Poraz = 5 };

    static void Play(int a);
    static void Stop(int a);
    static void Reset();
    static void MuzikaPlay();

    void awake() override;
    void onDestroy() override;

    // Clip names under assets/sounds.
    static constexpr const char* kSat = "sat";
    static constexpr const char* kZvono = "zvono";
    static constexpr const char* kWin = "pobjeda";
    static constexpr const char* kLose = "poraz";
    static constexpr const char* kMuzika = "muzika";
    static constexpr const char* kTipka = "klik";
    static constexpr float kMuzikaGlasnoca = 0.3f;

    // Program-wide state. The players are the channels their last play returned (-1: none).
    static inline int zvukSat = -1;
    static inline int zvukZvono = -1;
    static inline int zvukWin = -1;
    static inline int zvukLose = -1;
    static inline int tipka = -1;
    static inline engine::Ref<Zvuk> instance;
    static inline bool created = false;
    static inline bool zvukSatPoceo = false;
    static inline bool zvukZvonoPoceo = false;
    static inline bool zvukMuzikaPoceo = false;

    // Back to the state of a fresh process (tests).
    static void ResetState();

private:
    engine::Routine ZvukLoop();
    static void ZaustaviSat();
    static void ZaustaviZvono();
};
