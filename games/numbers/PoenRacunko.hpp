#pragma once
// The blinking image of the numbers game: each time its image is shown it fades in from a faint
// start, pulses three times and stays fully visible. The scene's set-up attaches it to the images
// that should draw the eye.

#include "platform/engine/backend.hpp"
#include "platform/engine/behaviour.hpp"

class PoenRacunko : public engine::Behaviour {
public:
    engine::Object* slika = nullptr;
    float brojac = 0.1f;
    float broj = 0.05f;
    engine::Color c{};
    int ukupno = 0;

    void start() override;
    void update() override;
    void onEnable() override;

private:
    bool uzeta_ = false;
    void UzmiSliku();
};
