#pragma once
// The hub's panel of incoming friend requests: one row per entry of Main_menu::zahtjevi with the
// sender's picture and name, accept and decline. A choice is reported to the backend and the
// request leaves the list only when the backend confirms it; a failed one keeps its row and says
// so. The panel is redrawn after every choice and closes itself when no request is left.

#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/routine.hpp"

namespace engine {
class Object;
}

class ListaZahtjeva : public engine::Behaviour {
public:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void btnIzadjiClick();
    void PrihvatiClick(const std::string& ID);
    void OdbijClick(const std::string& ID);

    engine::Object* Zahtjev = nullptr;
    engine::Object* parent = nullptr;
    engine::Object* pozivZaPrijateljstvo = nullptr;
    engine::Object* porukaDijalog = nullptr;
    std::vector<engine::Object*> zahtjevLista;

    static constexpr float kKorak = 170.f;

private:
    void Prikazi();
    void Unisti();
    void Precrtaj();
    // Both choices: the request, and on the backend's "OK" the removal; `prihvati` also makes the
    // next friends opening download the list afresh.
    engine::Routine Odgovori(std::string ID, bool prihvati);
    // The row's buttons stay off while its answer is on the way.
    void DugmadReda(const std::string& ID, bool ukljuci);
    bool zatvaranjeBezPoziva_ = false;
    std::vector<std::string> idovi_;  // the sender of each row
};
