#pragma once
// The hub's friend-search result panel: one row per player of the last search reply, a
// confirmation for the row tapped, and the request itself. A request the backend records ("OK")
// removes its row and is announced to its target on the lobby ("DP|<own ID>|<target ID>"); a
// request already there ("IMA") removes the row silently; the daily limit and failures keep it.
// The panel closes itself when no row is left.

#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace engine {
class Object;
}

class ListaPretragePrijatelja : public engine::Behaviour {
public:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void btnIzadjiClick();
    void PotvrdaZahtjeva(const std::string& ID, engine::Object* red, const std::string& ime);
    void PotvrdaZahtjevaClick_DA(const std::string& ID, engine::Ref<engine::Object> red);

    engine::Object* Zahtjev = nullptr;
    engine::Object* parent = nullptr;
    engine::Object* porukaDijalog = nullptr;
    engine::Object* potvrdaZahtjeva = nullptr;
    std::vector<std::string> spisakKorisnika;
    std::vector<engine::Object*> zahtjevLista;

    static constexpr float kKorak = 170.f;
    // At most this many rows are drawn from one reply.
    static constexpr std::size_t kNajviseRedova = 50;

private:
    engine::Routine PosaljiZahtjev(std::string ID, engine::Ref<engine::Object> red);
    void UkloniRed(engine::Object* red);
};
