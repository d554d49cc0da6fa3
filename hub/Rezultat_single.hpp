#pragma once
// The series result screen "Rezultat_single": the six games' points and the total of the series,
// the series end report for an account whose series start was accepted, the lobby keep-alive
// while the screen is open, and the way back to the hub. It awards no XP.

#include <string>

#include "hub/OcjenaPrefs.hpp"
#include "platform/engine/behaviour.hpp"
#include "services/Baza.hpp"

namespace engine {
class Object;
}

class Rezultat_single : public engine::Behaviour {
public:
    void start() override;
    void onPause(bool paused) override;

    void Nazad();

    engine::Object* tvorka = nullptr;
    engine::Object* racunko = nullptr;
    engine::Object* kombinacije = nullptr;
    engine::Object* pitalo = nullptr;
    engine::Object* parovi = nullptr;
    engine::Object* asocijacije = nullptr;
    engine::Object* ukupno = nullptr;
    engine::Object* dugme = nullptr;
    std::string poeni;
    Baza baza;
    OcjenaPrefs ocjenaPrefs;
};
