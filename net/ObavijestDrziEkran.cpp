#include "net/ObavijestDrziEkran.hpp"

#include "platform/engine/backend.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"

void ObavijestDrziEkran::Postavi(engine::Object* obavijest) {
    if (obavijest && !obavijest->getBehaviour<ObavijestDrziEkran>())
        obavijest->addBehaviour<ObavijestDrziEkran>();
}

void ObavijestDrziEkran::awake() {
    engine::Object* obavijest = gameObject();
    engine::Object* roditelj = obavijest->parent();
    engine::Object* zastor = engine::createObject(obavijest->name() + "Zastor", roditelj);
    // The whole canvas, whatever the parent's place and scale.
    const engine::Vec2 centar = roditelj ? roditelj->canvasCentre()
                                         : engine::Vec2{engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
    const engine::Vec2 mjera = roditelj ? roditelj->worldScale() : engine::Vec2{1, 1};
    zastor->setPosition((engine::kCanvasWidth / 2 - centar.x) / mjera.x,
                        (centar.y - engine::kCanvasHeight / 2) / mjera.y);
    zastor->setSize(engine::kCanvasWidth / mjera.x, engine::kCanvasHeight / mjera.y);
    zastor->image().color = engine::colorf(0, 0, 0, 0.45f);
    zastor->setActive(obavijest->activeSelf());
    // Cover and notice on top of everything their parent draws, the notice over its cover.
    const std::size_t kraj = roditelj ? roditelj->childCount() : engine::roots().size();
    zastor->setSiblingIndex(kraj);
    obavijest->setSiblingIndex(kraj);
    zastor_ = zastor->ref();
}

void ObavijestDrziEkran::onEnable() {
    if (engine::Object* z = zastor_.get()) z->setActive(true);
}

void ObavijestDrziEkran::onDisable() {
    if (engine::Object* z = zastor_.get()) z->setActive(false);
}
