#pragma once
// The help scene "Pomoc": five pages shown one at a time, page buttons, two store links and the
// way back to the hub. While it is open it keeps the lobby across the app going to the background
// and back, without polling it.

#include "platform/engine/behaviour.hpp"

namespace engine {
class Object;
}

class Pomoc : public engine::Behaviour {
public:
    void start() override;
    void update() override;
    void onPause(bool paused) override;

    void IzadjiBtnClick();
    void NazadBtnClick();
    void MojeAPPBtnClick();
    void OceniBtnClick();
    void PravilaBtnClick();
    void BodovanjeBtnClick();
    void LevelXPBtnClick();
    void DodajPrijateljaBtnClick();

    engine::Object* GlavniMeni = nullptr;
    engine::Object* PravilaIgre = nullptr;
    engine::Object* Bodovanje = nullptr;
    engine::Object* LevelXP = nullptr;
    engine::Object* DodavanjePrijatelja = nullptr;
    engine::Object* IzadjiBtn = nullptr;
    engine::Object* NazadBtn = nullptr;
    engine::Object* MojeAPPBtn = nullptr;
    engine::Object* OceniBtn = nullptr;
    engine::Object* PravilaBtn = nullptr;
    engine::Object* BodovanjeBtn = nullptr;
    engine::Object* LevelXPBtn = nullptr;
    engine::Object* DodajPrijateljaBtn = nullptr;

private:
    void Prikazi(engine::Object* stranica);
    bool izlazim_ = false;
};
