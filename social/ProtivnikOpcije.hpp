#pragma once
// The opponent options of a match scene: send the opponent a friend request, or block the opponent
// through a confirmation. Each can be used once per match (Main_menu::zahtjevKoriscen and
// Main_menu::blokiranjeKoristeno carry that across the games of a match); neither affects the
// match. Guests have no options, and none are offered about a guest.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/routine.hpp"

namespace engine {
class Object;
}

class ProtivnikOpcije : public engine::Behaviour {
public:
    void awake() override;
    void onEnable() override;

    void PosaljiZahtjevClick();
    void BlokirajClick();

    engine::Object* btnZahtjev = nullptr;
    engine::Object* btnBlokiraj = nullptr;
    engine::Object* protivnikOpcije = nullptr;
    engine::Object* porukaDijalog = nullptr;    // message box template
    engine::Object* blokirajDijalog = nullptr;  // block confirmation template

    // A copy of a template under the scene's "Canvas", keeping its own placement, shown.
    static engine::Object* KopijaPodCanvas(engine::Object* sablon);
    // A copy of the message box template with the text in its first text.
    static void Poruka(engine::Object* sablon, const std::string& tekst);

private:
    engine::Routine PosaljiZahtjev();
};
