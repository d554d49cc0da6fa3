/*
 * Adds the opponent options panel and its two templates to a scene whose frame is a
 * MatchRoomLayer; other frames are left untouched. The layout is loaded first if needed, and only
 * then are the objects looked up by name, so a missing asset or object leaves that part out
 * without stopping the rest.
 */
#include "social/DrustvoUIgri.hpp"

#include "net/MatchRoomLayer.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/scene.hpp"
#include "social/ProtivnikOpcije.hpp"

namespace drustvo {

namespace {

void ucitajOpcije() {
    if (engine::find("ProtivnikOpcije")) return;
    const auto tekst = engine::readAsset("scenes/ProtivnikOpcije.json");
    if (!tekst) return;
    if (auto greska = engine::loadLayout(*tekst)) engine::logError("opponent options layout: " + *greska);
    engine::Object* canvas = engine::find("Canvas");
    if (!canvas) return;
    // Only objects that came from the layout are moved under the canvas; a scene that already
    // holds the panel returned at the top and keeps its own hierarchy.
    for (const char* ime : {"ProtivnikOpcije", "PorukaDijalogMec", "BlokirajDijalog"}) {
        if (engine::Object* o = engine::find(ime)) o->setParent(canvas, true);
    }
}

}  // namespace

void PostaviUIgri(GameSceneFrame& okvir) {
    if (!dynamic_cast<MatchRoomLayer*>(&okvir)) return;
    ucitajOpcije();
    if (engine::Object* p = engine::find("ProtivnikOpcije"); p && !p->getBehaviour<ProtivnikOpcije>()) {
        // Hiding and attaching happen together, just while the controller is absent, so a repeated
        // call adds no second controller and does not close a panel in use.
        p->setActive(false);
        p->addBehaviour<ProtivnikOpcije>();
    }
    for (const char* sablon : {"PorukaDijalogMec", "BlokirajDijalog"}) {
        if (engine::Object* o = engine::find(sablon)) o->setActive(false);
    }
}

}  // namespace drustvo
