#pragma once
// What the two scenes of their own, "Tabela" and "Statistika", do alike: the controller on the
// layout's "Main Camera", and the lobby closed on the way to the background and made again on the
// way back (they poll no lobby themselves).

#include <functional>
#include <string>

#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"

namespace scena_drustva {

template <class Kontroler>
void Registruj(const std::string& scena, std::function<void()> pripremi = {}) {
    engine::registerScene(scena, [pripremi] {
        engine::Object* o = engine::find("Main Camera");
        if (!o) o = engine::createObject("Main Camera");
        if (pripremi) pripremi();
        o->addBehaviour<Kontroler>();
    });
}

void LobiUPauzi(bool paused);

}  // namespace scena_drustva
