#pragma once
// The registration every game scene shares: its layout, its controller on "Main Camera", and the
// points-label effect on the label template "PoenAnim".

#include <string>

#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "util/AnimacijaPoena.hpp"

namespace scena {

template <class Kontroler>
void RegistrujIgru(const std::string& ime) {
    engine::registerScene(ime, [] {
        if (engine::Object* anim = engine::find("PoenAnim")) anim->addBehaviour<AnimacijaPoena>();
        engine::Object* kamera = engine::find("Main Camera");
        if (!kamera) kamera = engine::createObject("Main Camera");
        kamera->addBehaviour<Kontroler>();
    });
}

}  // namespace scena
