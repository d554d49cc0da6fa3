#pragma once
// The matchmaking scene "Multiplayer" and the statics of the current match. For now it holds what
// the match result screen reads and closes: the match record and the match connection. The scene
// controller and the rest of the match state are added here as the matchmaking scene is built.

#include <memory>

#include "hub/Igrac.hpp"
#include "platform/engine/state_reset.hpp"

class NoobHub;

class Multiplayer {
public:
    // The match record: one for the whole run, zeroed and filled at each match set-up.
    static inline Igrac igrac;
    // The match connection (matchmaking channel, then the room); none outside a match.
    static inline std::shared_ptr<NoobHub> server2;

private:
    static inline const engine::StateReset resetMeca_{"Multiplayer.mec", [] {
                                                          igrac = Igrac();
                                                          server2 = nullptr;
                                                      }};
};
