#pragma once
// The friend-request notice of the hub and of the game scenes: others show it when requests are
// waiting; it hides itself 5 s after it was shown. Showing it again while it is visible does not
// restart the 5 s; hiding it earlier cancels the pending close.

#include "platform/engine/behaviour.hpp"

namespace engine {
class Object;
}

class PozivZaPrijateljstvo : public engine::Behaviour {
public:
    static constexpr double kSekundi = 5.0;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void ZatvoriPoziv();

    // Part of the notice's layout; the notice's own steps use neither.
    engine::Object* pozivPoruka = nullptr;
    engine::Object* pozivBtn = nullptr;
};
