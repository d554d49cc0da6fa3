#pragma once
// Registers a game scene the way every game registers its two: the scene's layout, the points
// effect on its label template "PoenAnim", and the controller on "Main Camera".

#include <functional>
#include <string>

#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "util/AnimacijaPoena.hpp"

// `dodatno` attaches a scene's own effects to its layout's objects before the controller.
template <class Kontroler>
void RegistrujScenuIgre(const std::string& ime, std::function<void()> dodatno = {}) {
    engine::registerScene(ime, [dodatno] {
        if (engine::Object* anim = engine::find("PoenAnim")) anim->addBehaviour<AnimacijaPoena>();
        if (dodatno) dodatno();
        engine::Object* kamera = engine::find("Main Camera");
        if (!kamera) kamera = engine::createObject("Main Camera");
        kamera->addBehaviour<Kontroler>();
    });
}
