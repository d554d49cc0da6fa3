#pragma once
// The avatar choice after an account was created: one cell per built-in avatar from 1 to N-1
// (avatar 0 is never offered); a choice is stored on the backend and the player is logged in
// through the hub's login step.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/routine.hpp"
#include "util/Util.hpp"

namespace engine {
class Object;
}
class Main_menu;
class AvatariHolder;

class Logovanje_Avatar : public engine::Behaviour {
public:
    void awake() override;
    void onEnable() override;

    void AvatarClick(int broj);

    engine::Object* slike = nullptr;
    engine::Object* porukaDijalog = nullptr;
    engine::Object* parent = nullptr;
    engine::Object* porukaIzaberiSliku = nullptr;
    engine::Object* objLogovanje = nullptr;
    engine::Object* objOsnovni = nullptr;
    engine::Object* objAvatar = nullptr;
    ::AvatariHolder* AvatariHolder = nullptr;
    Main_menu* Main = nullptr;
    ::Util Util;

private:
    engine::Routine PostaviAvatar(int broj);
    void Zavrsi();
    bool mrezaNapravljena_ = false;
    bool zahtjevUToku_ = false;
};
