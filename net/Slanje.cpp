/*
 * Drains the static queue Slanje::poruke in order and repeats game messages that are still
 * awaiting acknowledgement. Two routines started in awake share the work: Posalji stamps, writes
 * and reconnects, copying each tracked message to poslatePoruke, and ProvjeraZastarjelih writes
 * that list again after a quiet spell. They share vrijeme, the time of the last queue event, which
 * restarts the 2 s wait.
 */
#include "net/Slanje.hpp"

#include <array>
#include <charconv>

#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "net/Poruka.hpp"
#include "platform/config/config.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/state_reset.hpp"
#include "state/Main_menu.hpp"

namespace {

const engine::StateReset kReset("Slanje", [] {
    Slanje::poruke.clear();
    Slanje::poslatePoruke.clear();
    Slanje::created = false;
    Slanje::internetOdgovara = nullptr;
});

}  // namespace

bool Slanje::InternetDostupan() {
    if (internetOdgovara) return internetOdgovara();
    const std::string marker = platform::config().getString("probeMarker");
    // An empty marker must count as a failed probe, because find would match it in whatever text
    // came back.
    return !marker.empty() && Main_menu::CheckInternet().find(marker) != std::string::npos;
}

void Slanje::awake() {
    if (created) {
        engine::destroy(gameObject());
        return;
    }
    created = true;
    // Only the first instance becomes the owner. A duplicate destroyed above keeps vlasnik_ false,
    // so its onDestroy does not clear created for the surviving one.
    vlasnik_ = true;
    engine::dontDestroyOnLoad(gameObject());
    vrijeme = engine::time();
    startRoutine("Posalji", Posalji());
    startRoutine("ProvjeraZastarjelih", ProvjeraZastarjelih());
}

void Slanje::onDestroy() {
    if (vlasnik_) created = false;
}

// Tracked means the room connection, at least two '#' fields and a first field outside the three
// excluded ones: "V" is not tracked, "IZ#5" is not, "A#5" is.
bool Slanje::JePracena(const SaljiClass& s) {
    if (!s.server || !s.server->JeSoba()) return false;
    const auto polja = poruka::Podijeli(s.poruka, '#');
    if (polja.size() < 2) return false;
    return polja[0] != "IZ" && polja[0] != "Tu" && polja[0] != "JPr";
}

std::string Slanje::Pecat() {
    std::array<char, 32> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), engine::realtimeSinceStartup());
    return "#V-" + std::string(buf.data(), r.ptr);
}

engine::Routine Slanje::Posalji() {
    for (;;) {
        if (poruke.empty()) {
            // Without this wait an empty queue would spin here and never give the frame back.
            co_await engine::nextFrame();
            continue;
        }
        for (std::size_t i = 0; i < poruke.size(); ++i) {
            for (;;) {
                // A retry keeps its first stamp, so the text stays the same however many writes it
                // takes.
                if (JePracena(poruke[i]) && poruke[i].poruka.find("#V-") == std::string::npos) {
                    poruke[i].poruka += Pecat();
                }
                // The copy keeps the connection alive across the waits below, even if the queue is
                // cleared meanwhile.
                const auto server = poruke[i].server;
                // An entry without a connection counts as sent, so it cannot block those behind
                // it.
                if (!server || server->send(poruke[i].poruka)) {
                    ProvjeriPoslato(i);
                    // Sent entries are only marked here and erased after the pass, so index i
                    // keeps pointing at the right message.
                    poruke[i].poruka = "0";
                    break;
                }
                vrijeme = engine::time();
                // The write and the reconnect each hold the frame up to their own time-out, so
                // each gets a frame of its own. The reconnect is tried without asking the internet
                // probe first: the relay may answer when the probe's address does not.
                co_await engine::nextFrame();
                if (i >= poruke.size()) break;
                bool ponovo = false;
                if (server->setupSocket()) {
                    ponovo = true;
                    // The channel is subscribed again before the held message is retried on the
                    // new connection.
                    server->subscribe(server->kanal);
                    if (server->kanal2 == "Tvorka") server->sendData("V");
                }
                // While the relay stays unreachable a reconnect is tried once a second, not every
                // frame: each attempt holds the frame for up to the connect time-out.
                if (ponovo) {
                    co_await engine::nextFrame();
                } else {
                    co_await engine::seconds(1);
                }
                if (i >= poruke.size()) break;  // the queue was emptied meanwhile
            }
        }
        std::erase_if(poruke, [](const SaljiClass& s) { return s.poruka == "0"; });
        co_await engine::nextFrame();
    }
}

void Slanje::ProvjeriPoslato(std::size_t a) {
    const SaljiClass& s = poruke[a];
    if (!JePracena(s)) return;
    for (const auto& p : poslatePoruke) {
        // The comparison covers the stamp too, so the same move sent at two different times makes
        // two entries.
        if (p.poruka == s.poruka) return;
    }
    poslatePoruke.push_back(SaljiClass{s.server, s.poruka});
    vrijeme = engine::time();
}

engine::Routine Slanje::ProvjeraZastarjelih() {
    for (;;) {
        if (engine::time() - vrijeme > 2.0f) {
            // The loop runs on a copy, so it does not depend on poslatePoruke staying unchanged
            // during the writes. Entries stay listed whatever send returns, and a failed write
            // gets another try after the next quiet 2 s.
            const auto lista = poslatePoruke;
            for (const auto& p : lista) {
                if (p.server) (void)p.server->send(p.poruka);
            }
            vrijeme = engine::time();
        }
        co_await engine::nextFrame();
    }
}
