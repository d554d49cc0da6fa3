#include "services/Zvuk.hpp"

#include "platform/audio/audio.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/state_reset.hpp"
#include "state/Main_menu.hpp"

namespace {

// Stops a player's channel and forgets it.
void zaustavi(int& kanal) {
    if (kanal >= 0) platform::audio().stop(kanal);
    kanal = -1;
}

}  // namespace

void Zvuk::awake() {
    if (created && instance) {
        engine::destroy(gameObject());
        return;
    }
    instance = engine::refTo(this);
    engine::dontDestroyOnLoad(gameObject());
    created = true;
    // The click is loaded once here so that every button can afford to play it.
    tipka = platform::audio().loadLowLatency(kTipka);
}

void Zvuk::onDestroy() {
    if (instance.get() != this) return;
    zaustavi(zvukSat);
    zaustavi(zvukZvono);
    zaustavi(zvukWin);
    zaustavi(zvukLose);
    if (zvukMuzikaPoceo) platform::audio().stopMusic();
    zvukMuzikaPoceo = false;
    instance = nullptr;
}

void Zvuk::ZaustaviSat() {
    if (Zvuk* z = instance.get()) z->stopAllRoutines();
    zaustavi(zvukSat);
}

void Zvuk::ZaustaviZvono() {
    zaustavi(zvukZvono);
}

void Zvuk::Play(int a) {
    if (!Main_menu::efekti) return;
    Zvuk* z = instance.get();
    if (!z) return;
    auto& audio = platform::audio();
    switch (a) {
        case Tipka:
            if (tipka >= 0) audio.playLowLatency(tipka, 1.0f);
            break;
        case Sat:
            if (zvukSatPoceo) return;
            zvukSatPoceo = true;
            zaustavi(zvukSat);
            zvukSat = audio.play(kSat, true, 0.0f);
            // A ramp left over from an earlier run would stop this one early.
            z->stopRoutine("ZvukLoop");
            z->startRoutine("ZvukLoop", z->ZvukLoop());
            break;
        case Zvono:
            if (zvukZvonoPoceo) return;
            zvukZvonoPoceo = true;
            zaustavi(zvukZvono);
            zvukZvono = audio.play(kZvono, false, 1.0f);
            break;
        case Pobjeda:
        case Poraz:
            ZaustaviSat();
            ZaustaviZvono();
            if (a == Pobjeda) {
                zaustavi(zvukWin);
                zvukWin = audio.play(kWin, false, 1.0f);
            } else {
                zaustavi(zvukLose);
                zvukLose = audio.play(kLose, false, 1.0f);
            }
            break;
        default:
            break;
    }
}

void Zvuk::Stop(int a) {
    switch (a) {
        case Svi:
            ZaustaviSat();
            ZaustaviZvono();
            break;
        case Sat:
            ZaustaviSat();
            break;
        case Zvono:
            ZaustaviZvono();
            break;
        default:
            break;
    }
}

void Zvuk::Reset() {
    zvukSatPoceo = false;
    zvukZvonoPoceo = false;
}

void Zvuk::MuzikaPlay() {
    auto& audio = platform::audio();
    if (Main_menu::muzika) {
        if (zvukMuzikaPoceo || !instance) return;
        audio.playMusic(kMuzika, kMuzikaGlasnoca);
        zvukMuzikaPoceo = true;
    } else {
        audio.stopMusic();
        zvukMuzikaPoceo = false;
    }
}

// The tick fades in over about five seconds. The steps are counted in single precision, as the
// clock's length depends on it: fifty additions of 0.02 stay just below 1, so the ramp takes 51
// steps and stops the tick 5.1 s after it began.
engine::Routine Zvuk::ZvukLoop() {
    float v = 0.0f;
    do {
        v += 0.02f;
        if (zvukSat >= 0) platform::audio().setVolume(zvukSat, v);
        co_await engine::seconds(0.1);
    } while (v < 1.0f);
    zaustavi(zvukSat);
}

void Zvuk::ResetState() {
    if (Zvuk* z = instance.get()) z->stopAllRoutines();
    zvukSat = zvukZvono = zvukWin = zvukLose = tipka = -1;
    instance = nullptr;
    created = false;
    zvukSatPoceo = zvukZvonoPoceo = zvukMuzikaPoceo = false;
}

namespace {
const engine::StateReset kZvukReset("Zvuk", [] { Zvuk::ResetState(); });
}
