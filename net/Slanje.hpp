#pragma once
// The program-wide send queue, a persistent component of the hub's object "Slanje". Every frame it
// writes everything queued, for all connections in queue order; a failed write holds back every
// later message until it goes out. Game messages on the room connection are stamped, kept until
// the opponent's acknowledgement arrives and written again whenever 2 s of game time pass
// without a queue event.

#include <functional>
#include <string>
#include <vector>

#include "net/SaljiClass.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/routine.hpp"

class Slanje : public engine::Behaviour {
public:
    static inline std::vector<SaljiClass> poruke;
    static inline std::vector<SaljiClass> poslatePoruke;
    static inline bool created = false;

    // The internet probe as the room layer asks it when the relay falls silent: true when the internet
    // answers. Tests replace it.
    static inline std::function<bool()> internetOdgovara;

    // The probe's answer holds the probe marker.
    static bool InternetDostupan();

    float vrijeme = 0;

    void awake() override;
    void onDestroy() override;

    // A message on the room connection that the opponent acknowledges.
    static bool JePracena(const SaljiClass& s);
    // "#V-" and the real time since start.
    static std::string Pecat();

private:
    engine::Routine Posalji();
    engine::Routine ProvjeraZastarjelih();
    void ProvjeriPoslato(std::size_t a);
    bool vlasnik_ = false;
};
