#pragma once
// The block list panel of the statistics scene: one row per entry of Main_menu::listaBlokiranih
// with the player's picture and name and a button that lifts the block. A block is lifted locally
// only when the backend confirms it; a failed one keeps its row and says so. The panel is redrawn
// after every lifted block and closes itself when the list is empty.

#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/routine.hpp"

namespace engine {
class Object;
}

class ListaBlokiranih : public engine::Behaviour {
public:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void btnIzadjiClick();
    void BrisiBlokiranogClick(const std::string& ID);

    engine::Object* Blokirani = nullptr;
    engine::Object* parent = nullptr;
    engine::Object* porukaDijalog = nullptr;
    std::vector<engine::Object*> zahtjevLista;

    static constexpr float kKorak = 170.f;

private:
    void Prikazi();
    void Unisti();
    engine::Routine IzbrisiBlokiranog(std::string ID);
};
