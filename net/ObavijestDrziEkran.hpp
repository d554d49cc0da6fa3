#pragma once
// A notice that holds the screen: while it shows, a dimmed cover over the whole canvas lies just
// under it, so no tap and no typed key reaches the board or any other control around the notice;
// only the notice's own buttons take input. The match notices (the opponent has left, the player
// broke off, the connection is lost) and the series' interruption notice carry it, so that a game
// left or waiting for the player's choice cannot be played on outside the notice.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace engine {
class Object;
}

class ObavijestDrziEkran : public engine::Behaviour {
public:
    // Gives the notice its cover, once; safe on a notice the layout lacks (null).
    static void Postavi(engine::Object* obavijest);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::Ref<engine::Object> zastor_;
};
