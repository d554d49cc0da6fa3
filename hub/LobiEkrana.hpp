#pragma once
// The lobby as the side screens (help, the two result screens) keep it: the keep-alive "OV"
// every 15 s while the lobby is ready, and the pause rule that closes the lobby when the app goes
// to the background and reconnects it on return. The relay client's own calls come through
// LobiVeza; the two it lacks are here, set by the relay client's module when it is linked in.

#include <functional>
#include <memory>
#include <string>

class NoobHub;

namespace engine {
class Behaviour;
}

struct LobiEkrana {
    // The client's TCP link is open (its socket_ready).
    static inline std::function<bool(const NoobHub&)> socketReady;
    // Queues a text on the client (its sendData).
    static inline std::function<void(NoobHub&, const std::string&)> sendData;

    // Main_menu::server exists and its socket is ready.
    static bool LobiSpreman();
    // Starts the timed repeat "OdrzavajVezu" on the screen: first after 1 s, then every 15 s, each
    // queuing "OV" on the lobby.
    static void PokreniOdrzavanje(engine::Behaviour& ekran);
    // The screen's on-pause handler. With odrzavanje the keep-alive is cancelled on the way out
    // and restarted after a reconnect.
    static void Pauza(engine::Behaviour& ekran, bool paused, bool odrzavanje);
};
