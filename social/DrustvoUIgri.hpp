#pragma once
// What the social screens add to every match game scene: the opponent options panel with its
// templates (from the layout "ProtivnikOpcije" when the scene does not hold them itself), under the
// scene's "Canvas".

class GameSceneFrame;

namespace drustvo {

void PostaviUIgri(GameSceneFrame& okvir);

}  // namespace drustvo
