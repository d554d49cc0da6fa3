#include "hub/AnimacijaXP.hpp"

#include <string>

#include "hub/Main_menu.hpp"
#include "platform/engine/object.hpp"
#include "util/AnimacijaRast.hpp"

std::string AnimacijaXP::Natpis(int xp) {
    return (xp < 0 ? "XP " : "XP +") + std::to_string(xp);
}

void AnimacijaXP::awake() {
    poeni = gameObject();
}

// Hiding the label stops the routine with it; each showing runs it again.
void AnimacijaXP::onEnable() {
    auto& t = poeni->text();
    t.set(Natpis(Main_menu::osvojeniXP));
    t.fontSize = 8;
    if (prviPut_) {
        // The first run takes the label's colour from the scene, its alpha included.
        c = BojaF::Iz(t.color);
        prviPut_ = false;
    } else {
        c.a = 1;
        t.color = c.UBoju();
    }
    stopRoutine("Animacija");
    startRoutine("Animacija", Animacija());
}

engine::Routine AnimacijaXP::Animacija() {
    auto& t = poeni->text();
    for (int i = 0; i < 10; ++i) {
        t.fontSize += static_cast<float>(i);
        co_await animacija_rast::Korak();
        co_await animacija_rast::Korak();
    }
    co_await engine::seconds(2.0);
    for (int i = 0; i < 10; ++i) {
        c.a -= 0.1f;
        t.color = c.UBoju();
        co_await animacija_rast::Korak();
        co_await animacija_rast::Korak();
    }
    poeni->setActive(false);
}
