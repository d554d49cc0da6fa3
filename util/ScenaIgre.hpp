#pragma once
// Registers a game scene the way every game registers its two: the scene's layout, the points
// effect on its label template "PoenAnim", and the controller on "Main Camera".

#include <string>

#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "util/AnimacijaPoena.hpp"

template <class Kontroler>
void RegistrujScenuIgre(const std::string& ime) {
    engine::registerScene(ime, [] {
        if (engine::Object* anim = engine::find("PoenAnim")) anim->addBehaviour<AnimacijaPoena>();
        engine::Object* kamera = engine::find("Main Camera");
        if (!kamera) kamera = engine::createObject("Main Camera");
        kamera->addBehaviour<Kontroler>();
    });
}
